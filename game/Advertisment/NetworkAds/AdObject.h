#pragma once
// One ad format of one ad unit: requests an ad, holds what loaded, shows it on demand, answers the
// network's events and passes every impression's revenue on to analytics. Owned by the ad service,
// which sets its callbacks and decides when it requests and shows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/services/AdTypes.h"
#include "engine/services/FullScreenAds.h"

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(std::string adUnitId, bool logging, std::function<void()> onFailedToLoad);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    // Request a fresh ad now; nothing while the ad service checks the connection.
    virtual void RequestAd();
    // The delayed retry after a failed load: returns at once, loads 15 s of game time later.
    virtual void RequestAdAsync();
    virtual void Destroy() = 0;
    virtual void CreateAndCache() = 0;
    virtual void SubscribeToLogs() = 0;
    // True when an ad went on screen; what the two arguments mean differs by format.
    virtual bool Show(std::function<void()> action, bool flag) = 0;
    virtual void HandleAdLoaded();
    virtual void HandleAdFailedToLoad(const engine::AdError& error);
    virtual void HandleAdClicked();
    virtual void HandleAdShown();
    virtual void HandleAdFailedToShow(const engine::AdError& error);
    virtual void HandleAdDismissed();
    virtual void HandleNullAdOnShow();

    std::function<void()> afterShow;
    std::function<void()> AdLoaded;
    std::function<void()> onAdFailedToLoad;
    // Seconds of real time since start-up at this unit's last show.
    float lastShowTime = 0;

protected:
    engine::AdRequestConfiguration CreateAdRequestConfiguration() const;
    // Written only when the unit's logging switch is on.
    void Log(std::string_view message) const;
    void HandleImpression(const engine::ImpressionData& impressionData);
    // "{0}" of the log lines: the unit's class name.
    std::string Name() const;
    // The events of a loaded interstitial or rewarded ad, routed to this unit's handlers.
    void SubscribeToAd(engine::FullScreenAd& ad);
    // Runs the action and forgets it, so that no later event can run it a second time.
    static void RunOnce(std::function<void()>& action);
    // A listener that reaches this unit only while it lives: the network's ads can outlive it.
    template <class Handler>
    auto Listener(Handler handler) {
        return [weak = weak_from_this(), handler](auto&&... args) {
            if (auto self = weak.lock()) handler(*self, args...);
        };
    }

    std::string AdUnitId;

private:
    engine::Task<> RetryAfterDelay();

    bool DebugLogging;
};
