/*
 * Takes one star tap through a chain of timed steps: the rating is saved, the stars are painted,
 * the thank-you text fades in, and a coroutine then hides the panel. The rated flag guards the
 * chain against further taps, and the hide hook cancels whatever part is still pending.
 */
#include "UIPanels/OtherPanels/RateUsPanel.h"

#include <algorithm>

#include "Levels/SaveSystem.h"
#include "engine/services/UrlOpener.h"
#include "engine/tween/Shortcuts.h"

namespace {
// The third star and above open the store page.
constexpr int LowestStoreStar = 2;
}  // namespace

bool RateUsPanel::CanAskForRate() {
    auto& data = SaveSystem::SaveData();
    const int record = data.clasicGameplayLevelInfo.GameplayRecord();
    // The record must match exactly: 11 qualifies, while 12 does not, so the chance passes once
    // the player moves on.
    return !data.gotRate &&
           std::find(RateLevelIndexes.begin(), RateLevelIndexes.end(), record) != RateLevelIndexes.end();
}

std::string RateUsPanel::StorePageUrl() {
    return std::string("https://") + FENDRA_STORE_HOST + "/store/apps/details?id=com.zorvek.fendra.lintor";
}

void RateUsPanel::OnEnable() {
    // Starting from an empty list keeps each id at the same index as its button, which OnDisable
    // relies on to pair them.
    closeListeners_.clear();
    for (auto& button : closeButtons)
        closeListeners_.push_back(button->onClick.AddListener([this] { OnCloseButtonClick(); }));
    starListeners_.clear();
    for (auto& star : stars)
        starListeners_.push_back(star->OnClick.AddListener([this](int index) { OnStarClick(index); }));
}

void RateUsPanel::OnDisable() {
    for (std::size_t i = 0; i < closeButtons.size() && i < closeListeners_.size(); ++i)
        if (auto* button = closeButtons[i].get()) button->onClick.RemoveListener(closeListeners_[i]);
    for (std::size_t i = 0; i < stars.size() && i < starListeners_.size(); ++i)
        if (auto* star = stars[i].get()) star->OnClick.RemoveListener(starListeners_[i]);
    closeListeners_.clear();
    starListeners_.clear();
}

void RateUsPanel::OnShow() {
    for (auto& image : starImages) image->SetSprite(offStar);
    auto colour = thankYouText->color();
    // The fade runs up to full alpha, so each showing must begin with the text transparent.
    colour.a = 0;
    thankYouText->SetColor(colour);
}

void RateUsPanel::OnEscapeClick() {
    Hide(true, true);
}

void RateUsPanel::OnCloseButtonClick() {
    Hide(true, true);
}

void RateUsPanel::OnStarClick(int starIndex) {
    if (rated) return;
    rated = true;
    // Any star counts as a rating, even a low one that opens no store page, and ends
    // CanAskForRate.
    SaveSystem::SaveData().gotRate = true;
    // An index of 2 lights images 0, 1 and 2 and turns the rest off.
    for (int i = 0; i < static_cast<int>(starImages.size()); ++i)
        starImages[static_cast<std::size_t>(i)]->SetSprite(i <= starIndex ? onStar : offStar);
    if (starIndex >= LowestStoreStar) engine::UrlOpener::OpenURL(StorePageUrl());
    // With the default values the text waits 0.25 seconds, fades for 0.5 and stays for 1 before
    // the panel starts to leave.
    thankYouFade_ =
        engine::DOFade(thankYouText.get(), 1, animationTime).SetDelay(animationDelay).OnComplete([this] {
            hideRoutine_ = StartCoroutine(HideDelay());
        });
}

engine::Routine RateUsPanel::HideDelay() {
    co_await engine::WaitForSeconds{hideDelay};
    Hide(true, true);
    rated = false;
}

void RateUsPanel::OnHide() {
    EndThankYou();
}

void RateUsPanel::EndThankYou() {
    // Killed without completing, so a fade cut short does not start the hide coroutine.
    thankYouFade_.Kill(false);
    StopCoroutine(hideRoutine_);
    rated = false;
}
