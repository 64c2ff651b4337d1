/*
 * Runs the life of a full-screen ad and records which page and banners are showing. Creating a
 * page starts its real-time countdown; reaching the end reports watchedToEnd, and Close reports
 * closed, once each. The display has room for one page and counts a closed one as gone, so the
 * next Open can replace it. The headless display schedules the Close itself.
 */
#include "engine/services/AdDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------- page

std::shared_ptr<AdPage> AdPage::Create(AdFormat format, Callbacks callbacks, int seconds) {
    std::shared_ptr<AdPage> page(new AdPage(format, std::move(callbacks), seconds));
    // Start needs weak_from_this, which is empty until a shared_ptr owns the page, so it cannot
    // run in the constructor.
    page->Start();
    return page;
}

AdPage::AdPage(AdFormat format, Callbacks callbacks, int seconds)
    : format_(format), callbacks_(std::move(callbacks)), seconds_(std::max(0, seconds)) {}

void AdPage::Start() {
    endTime_ = Time::realtimeSinceStartupAsDouble() + seconds_;
    // The weak pointer keeps the timer from extending the page's life, and the closed_ test keeps
    // a page closed early from being reported as watched.
    Runtime::Current().PostDelayed(seconds_, Clock::Real, [weak = weak_from_this()] {
        if (auto page = weak.lock(); page && !page->closed_) page->ReachEnd();
    });
}

int AdPage::secondsLeft() const {
    if (watched_) return 0;
    const double left = endTime_ - Time::realtimeSinceStartupAsDouble();
    // With 3.8 seconds left this shows 4; the clamp holds a late reading at 0.
    return std::clamp(static_cast<int>(std::ceil(left)), 0, seconds_);
}

void AdPage::ReachEnd() {
    if (watched_) return;
    watched_ = true;
    if (callbacks_.watchedToEnd) callbacks_.watchedToEnd();
}

void AdPage::Click() {
    if (!closed_ && callbacks_.clicked) callbacks_.clicked();
}

void AdPage::Close() {
    if (closed_) return;
    // The end timer may not have had its frame yet.
    if (Time::realtimeSinceStartupAsDouble() >= endTime_) ReachEnd();
    // Set before the callback, so a handler that opens another page finds the display free.
    closed_ = true;
    if (callbacks_.closed) callbacks_.closed();
}

// ---------------------------------------------------------------- display

bool AdDisplay::Open(std::shared_ptr<AdPage> page) {
    if (this->page()) return false;
    page_ = std::move(page);
    OnPageOpened(page_);
    return true;
}

AdPage* AdDisplay::page() const {
    return page_ && !page_->closed() ? page_.get() : nullptr;
}

void AdDisplay::AddBanner(std::uint64_t id, Vector2 size) {
    // Removing first keeps an id from appearing twice and moves a repeated one to the end.
    RemoveBanner(id);
    banners_.push_back(Banner{id, size});
}

void AdDisplay::RemoveBanner(std::uint64_t id) {
    std::erase_if(banners_, [id](const Banner& banner) { return banner.id == id; });
}

void HeadlessAdDisplay::OnPageOpened(const std::shared_ptr<AdPage>& page) {
    if (!watchesAds_) return;
    Runtime::Current().PostDelayed(page->seconds(), Clock::Real, [weak = std::weak_ptr<AdPage>(page)] {
        if (auto open = weak.lock()) open->Close();
    });
}

}  // namespace engine
