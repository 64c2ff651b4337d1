/*
 * Showing the overlay starts a coroutine that rewrites the label every second, then requests the
 * ad.
 */
#include "Advertisment/AdOverlay.h"

#include "Advertisment/AdManager.h"

namespace {

std::string ReplaceSeconds(std::string text, int seconds) {
    const std::string placeholder = "{n}";
    const std::string value = std::to_string(seconds);
    // The search resumes behind the inserted number, so replaced text is not scanned again.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

void AdOverlay::OnShow() {
    StartCoroutine(Countdown());
}

engine::Routine AdOverlay::Countdown() {
    // Zero is shown too: a timer of 3 shows 3, 2, 1, 0 and takes four seconds.
    for (int i = timer; i >= 0; --i) {
        timerText->SetText(ReplaceSeconds(timerString, i));
        co_await engine::WaitForSeconds{1};
    }
    // The handle covers an overlay destroyed before the ad closes.
    const auto hide = [self = engine::Handle<AdOverlay>(this)] {
        if (self) self->HideOverlay();
    };
    AdManager::ShowInterstitial(hide, hide);
}

void AdOverlay::HideOverlay() {
    Hide(false, false);
}
