/*
 * Logs each request and forwards its action to the live ad service, so NetworkAds::Awake must have
 * run before either call.
 */
#include "Advertisment/AdManager.h"

#include "Advertisment/NetworkAds/NetworkAds.h"
#include "engine/core/Log.h"

void AdManager::ShowInterstitial(std::function<void()> onClose, std::function<void()> /*onError*/) {
    engine::Log::Info("Try to show Interstitial");
    NetworkAds::Instance()->ShowInterstitial(std::move(onClose));
}

void AdManager::ShowRewarded(std::function<void()> onRewarded, std::function<void()> /*onError*/) {
    engine::Log::Info("Try to show Rewarded");
    NetworkAds::Instance()->ShowRewarded(std::move(onRewarded));
}
