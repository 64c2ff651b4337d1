#pragma once
// The ad service: owns the three ad units, decides when an interstitial may show, starts and
// swaps the banner, retries failed loads, waits for the network when they keep failing, and
// publishes whether an ad can be offered. One per process, kept across scenes.
#include <functional>
#include <memory>
#include <string>

#include "Advertisment/NetworkAds/NetworkBanner.h"
#include "Advertisment/NetworkAds/NetworkInterstitial.h"
#include "Advertisment/NetworkAds/NetworkRewarded.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Task.h"

class BannerBackground;

class NetworkAds : public engine::Component {
public:
    static constexpr float InterstitialInterval = 75.0f;
    static constexpr float RewardInterstitialDelay = 30.0f;
    static constexpr float BannerUpdateInterval = 10.0f;
    static constexpr const char* DebugBannerId = "demo-banner-network";
    static constexpr const char* DebugInterstitialId = "demo-interstitial-network";
    static constexpr const char* DebugRewardedId = "demo-rewarded-network";

    // Designer values.
    engine::Handle<BannerBackground> bannerBackground;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool debugMode = false;
    bool logging = false;

    std::shared_ptr<NetworkBanner> banner;
    std::shared_ptr<NetworkInterstitial> interstitial;
    std::shared_ptr<NetworkRewarded> rewarded;
    engine::Event<bool> OnRewardedAdStateChange;
    // The value last published on OnRewardedAdStateChange.
    bool rewardedOrInterstitialState = false;
    // Failed loads since the last successful one or the last check that found the network.
    int countToCheckInternetConnection = 0;
    int maxCountToCheckConnection = 10;
    bool isCheckingConnection = false;

    // The live ad service; set when it is created and never cleared.
    static engine::Handle<NetworkAds>& Instance() { return instance.Get(); }
    // Set once when the banner starts.
    static bool& CanShowBanner() { return canShowBanner.Get(); }

    void Awake() override;

    void ShowInterstitial(std::function<void()> action);
    void ShowRewarded(std::function<void()> action);
    void CheckBannerRequirements();

private:
    bool CanShowInterstitial() const;
    void ShowBanner();
    void OnBannerFailedToLoad();
    void OnInterstitialFailedToLoad();
    void OnRewardedFailedToLoad();
    // Counts the failure; true when retrying is still the answer.
    bool CountFailure();
    void StartConnectionCheck();
    void IsConnectedToInternet();
    engine::Task<> WaitForConnection();
    void DelayRealTime(float seconds, std::function<void()> action);
    void Publish(bool state);
    void PublishAvailable() { Publish(true); }
    void PublishUnavailable() { Publish(false); }
    void OnRewardedShown();
    void OnRewardedClosed();
    void WireUnits();
    std::function<void()> Bound(void (NetworkAds::*step)());
    static int ClassicRecord();

    static inline engine::PerRuntime<engine::Handle<NetworkAds>> instance;
    static inline engine::PerRuntime<bool> canShowBanner;
};
