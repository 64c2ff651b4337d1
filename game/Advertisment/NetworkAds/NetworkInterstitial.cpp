/*
 * Holds at most one loaded interstitial and reports its life to the owner's callbacks. The
 * constructor hooks up the loader and requests an ad; a finished load reaches
 * HandleInterstitialLoaded, which fills cachedInterstitial, the field Show decides by. Show parks
 * the caller's action in afterShow before anything else, so the handlers find it when the ad
 * reports back.
 */
#include "Advertisment/NetworkAds/NetworkInterstitial.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"

NetworkInterstitial::NetworkInterstitial(std::string adUnitId, bool logging,
                                         std::function<void()> onFailedToLoad)
    : AdObject(std::move(adUnitId), logging, std::move(onFailedToLoad)),
      adLoader(engine::InterstitialAdLoader::Create()) {
    // The loader lives and dies with this unit, so its listeners may hold the unit itself.
    adLoader->OnAdLoaded.AddListener(
        [this](std::shared_ptr<engine::InterstitialAd> ad) { HandleInterstitialLoaded(ad); });
    adLoader->OnAdFailedToLoad.AddListener(
        [this](const engine::AdError& error) { HandleAdFailedToLoad(error); });
    // Requested last, so the listeners are in place before a load can finish.
    RequestAd();
}

void NetworkInterstitial::CreateAndCache() {
    adLoader->LoadAd(CreateAdRequestConfiguration());
}

void NetworkInterstitial::SubscribeToLogs() {
    if (cachedInterstitial) SubscribeToAd(*cachedInterstitial);
}

void NetworkInterstitial::HandleInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad) {
    HandleAdLoaded();
    // Stored before SubscribeToLogs, which does nothing while cachedInterstitial is empty.
    cachedInterstitial = std::move(ad);
    SubscribeToLogs();
    onInterstitialLoaded();
}

bool NetworkInterstitial::Show(std::function<void()> action, bool useActionOnFailedLoad) {
    afterShow = std::move(action);
    if (cachedInterstitial && !blockedByRewarded) {
        cachedInterstitial->Show();
        return true;
    }
    // A held but blocked ad is kept for a later Show: nothing new is requested, and the action
    // does not run here even with useActionOnFailedLoad.
    if (cachedInterstitial) {
        Log(engine::Format("Interstitial will not show. BlockedByRewarded: {0}", blockedByRewarded));
        return false;
    }
    HandleNullAdOnShow();
    RequestAd();
    if (useActionOnFailedLoad) RunOnce(afterShow);
    return false;
}

void NetworkInterstitial::HandleAdClicked() {
    lastShowTime = engine::Time::realtimeSinceStartup();
    AdObject::HandleAdClicked();
}

void NetworkInterstitial::HandleAdShown() {
    onInterstitialShown();
    AdObject::HandleAdShown();
}

void NetworkInterstitial::HandleAdFailedToShow(const engine::AdError& error) {
    // The caller waiting for the interstitial to close goes on first.
    RunOnce(afterShow);
    RequestAd();
    onInterstitialClosed();
    AdObject::HandleAdFailedToShow(error);
}

void NetworkInterstitial::HandleAdDismissed() {
    onInterstitialClosed();
    AdObject::HandleAdDismissed();
}

void NetworkInterstitial::Destroy() {
    Log(engine::Format("{0} destroyed", Name()));
    if (cachedInterstitial) cachedInterstitial->Destroy();
    cachedInterstitial = nullptr;
    // Clearing the action keeps a late event from running it after the unit was destroyed.
    afterShow = nullptr;
}
