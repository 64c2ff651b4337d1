/*
 * Takes a banner through loading, showing and removal on the ad network's display. LoadAd posts a
 * delayed FinishLoad, which draws whether the load is filled; Show notes the wish, and whichever
 * of the two comes last calls PutOnScreen. Posted work holds weak pointers, so it does not keep a
 * banner alive that its owner has dropped.
 */
#include "engine/services/BannerAdView.h"

#include "engine/core/Runtime.h"
#include "engine/services/AdNetwork.h"

namespace engine {
namespace {
std::uint64_t lastBannerId = 0;
}

std::shared_ptr<BannerAdView> BannerAdView::Create(std::string adUnitId, AdSize size,
                                                   AdPosition /*position*/) {
    // Bottom centre is the one position the stand-in draws.
    return std::shared_ptr<BannerAdView>(new BannerAdView(std::move(adUnitId), size));
}

// The generation is kept so that the destructor can tell this banner's runtime from a later one.
BannerAdView::BannerAdView(std::string adUnitId, AdSize size)
    : adUnitId_(std::move(adUnitId)), size_(size), id_(++lastBannerId), generation_(Runtime::Generation()) {}

BannerAdView::~BannerAdView() {
    // A banner of an ended runtime has no display left to leave.
    if (onScreen_ && Runtime::Exists() && Runtime::Generation() == generation_)
        if (auto* display = AdNetwork::ExistingDisplay()) display->RemoveBanner(id_);
}

void BannerAdView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) return;
    state_ = State::Loading;
    const int load = ++loads_;
    Runtime::Current().PostDelayed(AdNetwork::Settings().latency, Clock::Real,
                                   [weak = weak_from_this(), load] {
                                       if (auto banner = weak.lock()) banner->FinishLoad(load);
                                   });
}

void BannerAdView::FinishLoad(int load) {
    // Two quick calls of LoadAd post loads 1 and 2; when load 1 finishes, loads_ is already 2, so
    // only the second raises an event.
    if (destroyed_ || load != loads_) return;
    if (!AdNetwork::Chance(AdNetwork::Settings().fill)) {
        state_ = State::Failed;
        OnBannerAdLoadFailed.Invoke(AdError{"No fill"});
        return;
    }
    // Set before the event, so a handler calling Show puts the banner up at once; the call below
    // then finds it on screen.
    state_ = State::Loaded;
    OnBannerAdLoaded.Invoke();
    if (wanted_) PutOnScreen();
}

void BannerAdView::Show() {
    if (destroyed_) return;
    wanted_ = true;
    if (state_ == State::Loaded) PutOnScreen();
}

void BannerAdView::PutOnScreen() {
    // A reload of a banner already up ends here, without a second impression.
    if (onScreen_) return;
    onScreen_ = true;
    AdNetwork::Display().AddBanner(
        id_, Vector2(static_cast<float>(size_.width), static_cast<float>(size_.height)));
    ads::Post([weak = weak_from_this()] {
        auto banner = weak.lock();
        if (banner && !banner->destroyed_)
            banner->OnAdImpressionRecorded.Invoke(ads::MakeImpression(AdFormat::Banner, banner->adUnitId_));
    });
}

void BannerAdView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (onScreen_) AdNetwork::Display().RemoveBanner(id_);
    // Keeps the destructor from removing the banner again.
    onScreen_ = false;
}

}  // namespace engine
