#pragma once
// A runtime with the ad service on the stand-in network: loads answer after 1 s of real time, the
// network is reachable, and full-screen pages stay up until the test closes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Advertisment/BannerBackground.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkReachability.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 0.0});
        engine::AdNetwork::SetDisplay(display);
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    NetworkAds* CreateService(bool logging = true) {
        return engine::Instantiate([&] {
            auto* service = engine::GameObject::Create("NetworkAds")->AddComponent<NetworkAds>();
            auto* backdrop = engine::CreateUIObject("BannerBackground");
            backdrop->SetSizeDelta({0, 0});
            auto* image = backdrop->gameObject()->AddComponent<engine::UIImage>();
            image->SetEnabled(false);
            auto* background = backdrop->gameObject()->AddComponent<BannerBackground>();
            background->image = image;
            service->bannerBackground = background;
            service->bannerId = "banner-id";
            service->interstitialId = "interstitial-id";
            service->rewardedId = "rewarded-id";
            service->logging = logging;
            return service;
        });
    }

    static void SetClassicRecord(int record) {
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(record);
    }

    // Game and real time pass together, frame by frame.
    void Play(double seconds, double dt = 0.1) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    // Real time passes with the game paused; a short frame then delivers what is due.
    void Paused(double seconds) {
        runtime.AdvanceRealTime(seconds);
        runtime.Step(0.001);
    }
    // The page on screen is closed by the player, and the network's answer arrives.
    void ClosePage() {
        ASSERT_NE(display->page(), nullptr);
        display->page()->Close();
        runtime.Step(0.001);
    }
    void WatchAndClosePage() {
        ASSERT_NE(display->page(), nullptr);
        Paused(engine::AdPage::WatchSeconds);
        ClosePage();
    }

    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 7}};
    std::shared_ptr<engine::HeadlessAdDisplay> display = std::make_shared<engine::HeadlessAdDisplay>(false);
    LogCapture log;
};

// The service made and both of its first ads loaded, 2 s after start-up.
class LoadedAdsFixture : public AdsFixture {
protected:
    void SetUp() override {
        ads = CreateService();
        Play(2);
    }
    NetworkAds* ads = nullptr;
};
