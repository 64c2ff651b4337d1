#pragma once
// Where the stand-in ad network puts its ads: full-screen pages over the game and banners at the
// bottom of the screen. The headless display only keeps the books (and watches every page to its
// end); the window's display draws them (AdPages.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// One full-screen ad on screen. It counts its watch time down in real time (the ad is not part of
// the game, so a paused game does not hold it) and reports each of the player's actions once.
class AdPage : public std::enable_shared_from_this<AdPage> {
public:
    static constexpr int WatchSeconds = 5;

    struct Callbacks {
        std::function<void()> clicked;
        // The countdown ran out; before the page closes.
        std::function<void()> watchedToEnd;
        std::function<void()> closed;
    };

    static std::shared_ptr<AdPage> Create(AdFormat format, Callbacks callbacks, int seconds = WatchSeconds);

    AdFormat format() const { return format_; }
    int seconds() const { return seconds_; }
    // Whole seconds still to watch, counting up a started second (5, 4, ... 1, then 0).
    int secondsLeft() const;
    bool watched() const { return watched_; }
    bool closed() const { return closed_; }

    void Click();
    // A second close does nothing; closing at or after the end counts as watched to the end.
    void Close();

private:
    AdPage(AdFormat format, Callbacks callbacks, int seconds);
    void Start();
    void ReachEnd();

    AdFormat format_;
    Callbacks callbacks_;
    int seconds_;
    double endTime_ = 0;
    bool watched_ = false;
    bool closed_ = false;
};

class AdDisplay {
public:
    struct Banner {
        std::uint64_t id;
        Vector2 size;
    };

    virtual ~AdDisplay() = default;

    // Puts the page over the game; false while another page is up.
    bool Open(std::shared_ptr<AdPage> page);
    // The page on screen, or null.
    AdPage* page() const;

    // A banner goes on screen at the bottom centre or leaves it; the newest is drawn on top.
    void AddBanner(std::uint64_t id, Vector2 size);
    void RemoveBanner(std::uint64_t id);
    const std::vector<Banner>& banners() const { return banners_; }

protected:
    virtual void OnPageOpened(const std::shared_ptr<AdPage>& /*page*/) {}

private:
    std::shared_ptr<AdPage> page_;
    std::vector<Banner> banners_;
};

// Without a window nobody can close a page, so this display plays the player who watches every
// ad to its end and closes it.
class HeadlessAdDisplay : public AdDisplay {
public:
    explicit HeadlessAdDisplay(bool watchesAds = true) : watchesAds_(watchesAds) {}

protected:
    void OnPageOpened(const std::shared_ptr<AdPage>& page) override;

private:
    bool watchesAds_;
};

}  // namespace engine
