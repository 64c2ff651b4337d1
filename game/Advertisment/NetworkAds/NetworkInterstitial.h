#pragma once
// The interstitial unit: starts loading when made, and after a show runs the caller's action when
// the ad is dismissed or fails to show.
#include "Advertisment/NetworkAds/AdObject.h"
#include "engine/services/FullScreenAds.h"

class NetworkInterstitial : public AdObject {
public:
    NetworkInterstitial(std::string adUnitId, bool logging, std::function<void()> onFailedToLoad);

    void Destroy() override;
    void CreateAndCache() override;
    void SubscribeToLogs() override;
    // With nothing held, `useActionOnFailedLoad` runs the action at once.
    bool Show(std::function<void()> action, bool useActionOnFailedLoad) override;
    void HandleAdClicked() override;
    void HandleAdShown() override;
    void HandleAdFailedToShow(const engine::AdError& error) override;
    void HandleAdDismissed() override;

    bool holdsAd() const { return cachedInterstitial != nullptr; }

    std::function<void()> onInterstitialShown;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onInterstitialLoaded;
    // Set by the ad service while a rewarded ad is on screen.
    bool blockedByRewarded = false;

private:
    void HandleInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad);

    std::shared_ptr<engine::InterstitialAdLoader> adLoader;
    std::shared_ptr<engine::InterstitialAd> cachedInterstitial;
};
