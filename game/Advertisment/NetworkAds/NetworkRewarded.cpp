/*
 * Loads a rewarded ad, shows it on request and runs the caller's reward when the network reports
 * one. A finished load passes through OnRewardedLoaded into cachedRewarded, and SubscribeToLogs
 * then ties the ad's events to the handlers here. Show keeps the reward action in
 * onRewardedSuccessfulShown until HandleRewarded needs it, while closing the ad or failing to show
 * it raises onRewardedClosed.
 */
#include "Advertisment/NetworkAds/NetworkRewarded.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"

NetworkRewarded::NetworkRewarded(std::string adUnitId, bool logging, std::function<void()> onFailedToLoad)
    : AdObject(std::move(adUnitId), logging, std::move(onFailedToLoad)),
      adLoader(engine::RewardedAdLoader::Create()) {
    // The loader lives and dies with this unit, so its listeners may hold the unit itself.
    adLoader->OnAdLoaded.AddListener(
        [this](std::shared_ptr<engine::RewardedAd> ad) { OnRewardedLoaded(ad); });
    adLoader->OnAdFailedToLoad.AddListener(
        [this](const engine::AdError& error) { HandleAdFailedToLoad(error); });
    RequestAd();
}

void NetworkRewarded::CreateAndCache() {
    adLoader->LoadAd(CreateAdRequestConfiguration());
}

void NetworkRewarded::SubscribeToLogs() {
    if (!cachedRewarded) return;
    SubscribeToAd(*cachedRewarded);
    cachedRewarded->OnUserEarnedReward.AddListener(
        Listener([](AdObject& self, const engine::AdReward& reward) {
            static_cast<NetworkRewarded&>(self).HandleRewarded(reward);
        }));
}

void NetworkRewarded::OnRewardedLoaded(std::shared_ptr<engine::RewardedAd> ad) {
    HandleAdLoaded();
    cachedRewarded = std::move(ad);
    // Needs cachedRewarded set first: with no ad held it returns without subscribing.
    SubscribeToLogs();
    onRewardedLoaded();
}

bool NetworkRewarded::Show(std::function<void()> action, bool /*useActionOnFailedLoad*/) {
    // Set before the ad is shown, so that a reward finds this call's action.
    onRewardedSuccessfulShown = std::move(action);
    if (cachedRewarded) {
        cachedRewarded->Show();
        return true;
    }
    HandleNullAdOnShow();
    // With nothing held the action does not run; the request is made for a later Show.
    RequestAd();
    return false;
}

void NetworkRewarded::HandleRewarded(const engine::AdReward& reward) {
    Log(engine::Format("Recieved Reward. Amount: {0}; Type: {1}", reward.amount, reward.type));
    // Kept after the ad closes: a reward the network reports late is still paid.
    if (onRewardedSuccessfulShown) onRewardedSuccessfulShown();
}

void NetworkRewarded::HandleAdClicked() {
    lastShowTime = engine::Time::realtimeSinceStartup();
    AdObject::HandleAdClicked();
}

void NetworkRewarded::HandleAdShown() {
    // The show time is recorded here because this override does not go on to
    // AdObject::HandleAdShown; code added there does not run for rewarded ads.
    lastShowTime = engine::Time::realtimeSinceStartup();
    onRewardedShown();
}

void NetworkRewarded::HandleAdFailedToShow(const engine::AdError& error) {
    if (onRewardedClosed) onRewardedClosed();
    AdObject::HandleAdFailedToShow(error);
}

void NetworkRewarded::HandleAdDismissed() {
    if (onRewardedClosed) onRewardedClosed();
    AdObject::HandleAdDismissed();
}

void NetworkRewarded::Destroy() {
    if (cachedRewarded) cachedRewarded->Destroy();
    cachedRewarded = nullptr;
}
