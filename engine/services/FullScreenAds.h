#pragma once
// Interstitial and rewarded ads of the stand-in ad network and their loaders. A loader delivers
// the loaded ad or a failure; a loaded ad is shown once on a full-screen page and reports what
// happens to it. Every event is raised on the main thread from the task queue.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Opens the ad's page, which pauses the application until it closes; a second show, a
    // destroyed ad or a page already up fails to show.
    void Show();
    // Takes the ad off screen if it is up; nothing of its page is reported after this.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }

    Event<> OnAdClicked;
    Event<> OnAdShown;
    Event<AdError> OnAdFailedToShow;
    Event<> OnAdDismissed;
    Event<ImpressionData> OnAdImpressionRecorded;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
    // The page's countdown ran out.
    virtual void OnWatchedToEnd() {}
    // Raises an event of this ad at the next turn of the task queue, unless it is destroyed by then.
    template <class Raise>
    void Later(Raise raise) {
        ads::Post([self = shared_from_this(), raise] {
            if (!self->destroyed_) raise(*self);
        });
    }

private:
    void FailToShow(std::string why);

    AdFormat format_;
    std::string adUnitId_;
    std::weak_ptr<AdPage> page_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd : public FullScreenAd {
public:
    // What the player earns by watching to the end.
    static AdReward Reward() { return AdReward{1, "coins"}; }

    explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}

    Event<AdReward> OnUserEarnedReward;

protected:
    void OnWatchedToEnd() override;
};

// Loads one ad per call; loads started together finish independently.
template <class Ad>
class AdLoader : public std::enable_shared_from_this<AdLoader<Ad>> {
public:
    static std::shared_ptr<AdLoader> Create() { return std::shared_ptr<AdLoader>(new AdLoader()); }

    void LoadAd(const AdRequestConfiguration& configuration);

    Event<std::shared_ptr<Ad>> OnAdLoaded;
    Event<AdError> OnAdFailedToLoad;

private:
    AdLoader() = default;
};

using InterstitialAdLoader = AdLoader<InterstitialAd>;
using RewardedAdLoader = AdLoader<RewardedAd>;

namespace ads {
// After the configured latency: true with the configured fill, on the main thread.
void ScheduleLoad(std::function<void(bool filled)> done);
}  // namespace ads

template <class Ad>
void AdLoader<Ad>::LoadAd(const AdRequestConfiguration& configuration) {
    ads::ScheduleLoad([weak = this->weak_from_this(), id = configuration.adUnitId](bool filled) {
        auto loader = weak.lock();
        if (!loader) return;
        if (filled)
            loader->OnAdLoaded.Invoke(std::make_shared<Ad>(id));
        else
            loader->OnAdFailedToLoad.Invoke(AdError{"No fill"});
    });
}

}  // namespace engine
