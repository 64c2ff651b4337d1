#include "engine/services/FullScreenAds.h"

#include "engine/core/Runtime.h"
#include "engine/services/AdNetwork.h"

namespace engine {

void ads::ScheduleLoad(std::function<void(bool filled)> done) {
    Runtime::Current().PostDelayed(AdNetwork::Settings().latency, Clock::Real, [done = std::move(done)] {
        done(AdNetwork::Chance(AdNetwork::Settings().fill));
    });
}

void FullScreenAd::Show() {
    if (destroyed_) return FailToShow("The ad has been destroyed");
    if (shown_) return FailToShow("The ad has already been shown");
    if (AdNetwork::Chance(AdNetwork::Settings().showFailure)) return FailToShow("The ad could not be shown");

    const auto self = shared_from_this();
    const std::weak_ptr<FullScreenAd> weak = self;
    AdPage::Callbacks callbacks;
    callbacks.clicked = [weak] {
        if (auto ad = weak.lock()) ad->Later([](FullScreenAd& a) { a.OnAdClicked.Invoke(); });
    };
    callbacks.watchedToEnd = [weak] {
        if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->OnWatchedToEnd();
    };
    // The page keeps its ad alive until the player has closed it. The game resumes before it hears
    // of the dismissal, as an app on a phone comes back first.
    callbacks.closed = [self] {
        Runtime::Current().SetCovered(false);
        self->Later([](FullScreenAd& a) { a.OnAdDismissed.Invoke(); });
    };
    auto page = AdPage::Create(format_, std::move(callbacks));
    if (!AdNetwork::Display().Open(page)) return FailToShow("Another full-screen ad is on screen");
    // The page covers the game as another app's screen would: the game is paused until it closes.
    Runtime::Current().SetCovered(true);

    shown_ = true;
    page_ = page;
    Later([](FullScreenAd& a) {
        a.OnAdShown.Invoke();
        a.OnAdImpressionRecorded.Invoke(ads::MakeImpression(a.format_, a.adUnitId_));
    });
}

void FullScreenAd::FailToShow(std::string why) {
    ads::Post(
        [self = shared_from_this(), why = std::move(why)] { self->OnAdFailedToShow.Invoke(AdError{why}); });
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    // Set before closing, so that Later drops any dismissal the closing page reports.
    destroyed_ = true;
    if (auto page = page_.lock()) page->Close();
}

void RewardedAd::OnWatchedToEnd() {
    Later([](FullScreenAd& a) { static_cast<RewardedAd&>(a).OnUserEarnedReward.Invoke(Reward()); });
}

}  // namespace engine
