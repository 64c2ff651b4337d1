/*
 * Loads a banner, ties its events to this unit and swaps it onto the screen. CreateAndCache has to
 * run before SubscribeToLogs, which uses cachedBanner without a check. A successful Show moves the
 * view from cachedBanner to previousBanner, so another CreateAndCache is needed before Show can
 * succeed again.
 */
#include "Advertisment/NetworkAds/NetworkBanner.h"

#include "engine/core/Format.h"

void NetworkBanner::CreateAndCache() {
    const auto size = engine::AdSize::Banner();
    bannerSize_ = engine::Vector2(static_cast<float>(size.width), static_cast<float>(size.height));
    cachedBanner = engine::BannerAdView::Create(AdUnitId, size, engine::AdPosition::BottomCenter);
    cachedBanner->LoadAd(engine::AdRequest{});
}

void NetworkBanner::SubscribeToLogs() {
    cachedBanner->OnBannerAdLoaded.AddListener(Listener([](AdObject& self) { self.HandleAdLoaded(); }));
    cachedBanner->OnBannerAdLoadFailed.AddListener(Listener([](AdObject& self, const engine::AdError& error) {
        static_cast<NetworkBanner&>(self).HandleBannerFailedToLoad(error);
    }));
    cachedBanner->OnAdImpressionRecorded.AddListener(
        Listener([](AdObject& self, const engine::ImpressionData& data) {
            static_cast<NetworkBanner&>(self).HandleImpression(data);
        }));
}

void NetworkBanner::HandleBannerFailedToLoad(const engine::AdError& /*error*/) {
    Log(engine::Format("{0} failed To Load", Name()));
    if (onAdFailedToLoad) onAdFailedToLoad();
}

bool NetworkBanner::Show(std::function<void()> action, bool /*useAction*/) {
    if (!cachedBanner) {
        HandleNullAdOnShow();
        return false;
    }
    cachedBanner->Show();
    if (action) action();
    // The old banner goes only after the new one has been told to show; on the first Show there is
    // none to remove.
    if (previousBanner) previousBanner->Destroy();
    previousBanner = std::move(cachedBanner);
    cachedBanner = nullptr;
    return true;
}

// Drops the waiting banner only. One already moved to previousBanner goes at the next successful
// Show.
void NetworkBanner::Destroy() {
    if (cachedBanner) cachedBanner->Destroy();
    cachedBanner = nullptr;
}
