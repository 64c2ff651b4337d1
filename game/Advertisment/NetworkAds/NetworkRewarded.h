#pragma once
// The rewarded unit: starts loading when made; the caller's action is the reward.
#include "Advertisment/NetworkAds/AdObject.h"
#include "engine/services/FullScreenAds.h"

class NetworkRewarded : public AdObject {
public:
    NetworkRewarded(std::string adUnitId, bool logging, std::function<void()> onFailedToLoad);

    void Destroy() override;
    void CreateAndCache() override;
    void SubscribeToLogs() override;
    // The action runs when the network reports the reward; the second argument is not used.
    bool Show(std::function<void()> action, bool useActionOnFailedLoad) override;
    void HandleAdClicked() override;
    void HandleAdShown() override;
    void HandleAdFailedToShow(const engine::AdError& error) override;
    void HandleAdDismissed() override;

    bool holdsAd() const { return cachedRewarded != nullptr; }

    std::function<void()> onRewardedSuccessfulShown;
    std::function<void()> onRewardedShown;
    std::function<void()> onRewardedClosed;
    std::function<void()> onRewardedLoaded;

private:
    void OnRewardedLoaded(std::shared_ptr<engine::RewardedAd> ad);
    void HandleRewarded(const engine::AdReward& reward);

    std::shared_ptr<engine::RewardedAdLoader> adLoader;
    std::shared_ptr<engine::RewardedAd> cachedRewarded;
};
