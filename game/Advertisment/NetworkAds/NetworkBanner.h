#pragma once
// The banner unit: at most the banner on screen and the one loading or waiting to be shown.
#include "Advertisment/NetworkAds/AdObject.h"
#include "engine/core/Math.h"
#include "engine/services/BannerAdView.h"

class NetworkBanner : public AdObject {
public:
    using AdObject::AdObject;

    // (320, 50) from the first request on; (0, 0) before.
    engine::Vector2 bannerSize() const { return bannerSize_; }

    void Destroy() override;
    void CreateAndCache() override;
    void SubscribeToLogs() override;
    // Puts the held banner on screen in place of the previous one; `useAction` is not used.
    bool Show(std::function<void()> action, bool useAction) override;

private:
    void HandleBannerFailedToLoad(const engine::AdError& error);

    engine::Vector2 bannerSize_;
    std::shared_ptr<engine::BannerAdView> cachedBanner;
    std::shared_ptr<engine::BannerAdView> previousBanner;
};
