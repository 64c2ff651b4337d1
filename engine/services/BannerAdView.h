#pragma once
// A banner of the stand-in ad network: made for one unit, size and position, loaded with a
// request, shown and destroyed. Its events are raised on the main thread from the task queue.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {

class BannerAdView : public std::enable_shared_from_this<BannerAdView> {
public:
    static std::shared_ptr<BannerAdView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerAdView();
    BannerAdView(const BannerAdView&) = delete;
    BannerAdView& operator=(const BannerAdView&) = delete;

    // A new load replaces one still running.
    void LoadAd(const AdRequest& request);
    // On screen now when loaded, else as soon as its load succeeds; a failed banner shows nothing.
    void Show();
    // Off screen for good; no event follows.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    bool loaded() const { return state_ == State::Loaded; }
    bool onScreen() const { return onScreen_; }

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<ImpressionData> OnAdImpressionRecorded;

private:
    enum class State { Idle, Loading, Loaded, Failed };

    BannerAdView(std::string adUnitId, AdSize size);
    void FinishLoad(int load);
    void PutOnScreen();

    std::string adUnitId_;
    AdSize size_;
    std::uint64_t id_;
    std::uint64_t generation_;
    State state_ = State::Idle;
    int loads_ = 0;
    bool wanted_ = false;
    bool onScreen_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
