/*
 * Holds the behaviour the ad formats share: requesting, delayed retries, event handling, logging
 * and revenue reports. Derived units supply loading and showing; the network's events come back
 * through SubscribeToAd to the virtual handlers. A finished or failed show drops the ad and
 * requests the next, while load failures go to the service's callback, which decides on a retry.
 */
#include "Advertisment/NetworkAds/AdObject.h"

#include "Advertisment/AnalyticsProvider.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/Json.h"

AdObject::AdObject(std::string adUnitId, bool logging, std::function<void()> onFailedToLoad)
    : onAdFailedToLoad(std::move(onFailedToLoad)), AdUnitId(std::move(adUnitId)), DebugLogging(logging) {}

void AdObject::RequestAd() {
    if (NetworkAds::Instance()->isCheckingConnection) return;
    Log(engine::Format("{0} requested", Name()));
    CreateAndCache();
    SubscribeToLogs();
}

void AdObject::RequestAdAsync() {
    RetryAfterDelay().Forget();
}

engine::Task<> AdObject::RetryAfterDelay() {
    // Tested only before the wait: a retry already under way still loads if a connection check
    // starts meanwhile.
    if (NetworkAds::Instance()->isCheckingConnection) co_return;
    // Keeps the unit alive through both delays, even if its owner lets go of it.
    const auto self = shared_from_this();
    co_await engine::Delay(5000, engine::Clock::Game);
    self->Destroy();
    co_await engine::Delay(10000, engine::Clock::Game);
    self->CreateAndCache();
    self->SubscribeToLogs();
}

void AdObject::HandleAdLoaded() {
    // The counter is shared by all units, so one successful load of any format clears the failures
    // of the others.
    NetworkAds::Instance()->countToCheckInternetConnection = 0;
    Log(engine::Format("{0} loaded", Name()));
    if (AdLoaded) AdLoaded();
}

void AdObject::HandleAdFailedToLoad(const engine::AdError& /*error*/) {
    Log(engine::Format("{0} failed to load", Name()));
    if (onAdFailedToLoad) onAdFailedToLoad();
}

void AdObject::HandleAdClicked() {
    Log(engine::Format("{0} clicked", Name()));
}

void AdObject::HandleAdShown() {
    Log(engine::Format("{0} shown", Name()));
}

// Leaves afterShow alone; a format that still owes its caller the action has to run it in its
// override.
void AdObject::HandleAdFailedToShow(const engine::AdError& /*error*/) {
    Log(engine::Format("{0} failedToShow", Name()));
    Destroy();
    RequestAd();
}

void AdObject::HandleAdDismissed() {
    Log(engine::Format("{0} dismissed", Name()));
    // Taken out first and run last, so the action may start another show and set afterShow anew
    // without this method wiping it.
    auto action = std::move(afterShow);
    afterShow = nullptr;
    Destroy();
    RequestAd();
    // Stamped before the action, so an action that reads lastShowTime sees this show's time.
    lastShowTime = engine::Time::realtimeSinceStartup();
    if (action) action();
}

void AdObject::HandleNullAdOnShow() {
    if (!NetworkAds::Instance()->isCheckingConnection) Log(engine::Format("{0} is not loaded", Name()));
}

engine::AdRequestConfiguration AdObject::CreateAdRequestConfiguration() const {
    return engine::AdRequestConfiguration{AdUnitId};
}

void AdObject::Log(std::string_view message) const {
    if (DebugLogging) engine::Log::Info(message);
}

void AdObject::HandleImpression(const engine::ImpressionData& impressionData) {
    // A broken report from the network must not take the game down; that impression goes unpaid.
    try {
        AnalyticsProvider::ReportAdRevenue(impressionData.rawJson);
    } catch (const engine::JsonReadError& e) {
        if (DebugLogging) engine::Log::Warning(engine::Format("{0} impression not reported: {1}", Name(), e.what()));
    }
}

void AdObject::SubscribeToAd(engine::FullScreenAd& ad) {
    // Handlers are called through the unit, so a derived class's override gets the event.
    ad.OnAdClicked.AddListener(Listener([](AdObject& self) { self.HandleAdClicked(); }));
    ad.OnAdShown.AddListener(Listener([](AdObject& self) { self.HandleAdShown(); }));
    ad.OnAdFailedToShow.AddListener(
        Listener([](AdObject& self, const engine::AdError& error) { self.HandleAdFailedToShow(error); }));
    ad.OnAdDismissed.AddListener(Listener([](AdObject& self) { self.HandleAdDismissed(); }));
    ad.OnAdImpressionRecorded.AddListener(
        Listener([](AdObject& self, const engine::ImpressionData& data) { self.HandleImpression(data); }));
}

std::string AdObject::Name() const {
    // typeid on a polymorphic object yields its derived class, which tells the formats apart in
    // the log.
    return engine::TypeName(typeid(*this));
}

void AdObject::RunOnce(std::function<void()>& action) {
    auto taken = std::move(action);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing so
    // before the call means an action that stores a new one keeps it.
    action = nullptr;
    if (taken) taken();
}
