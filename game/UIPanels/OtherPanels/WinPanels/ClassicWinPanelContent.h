#pragma once
// The win panel's content after a Classic level and after the tutorial level: the mastery count,
// the five-cell progress bar that ticks once per regular level, and after every fifth regular
// level a coin gift (75 coins, from the second gift on also 150 through a rewarded ad). The next
// button goes straight into the next Classic level.
#include <memory>

#include "UIOther/DataCounter.h"
#include "UIOther/ProgressBar.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "Utils/AnimationCallback.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

class ClassicWinPanelContent : public WinPanelContent {
public:
    static constexpr int GiftCoins = 75;
    static constexpr int DoubleGiftCoins = 150;

    // Designer values.
    engine::Handle<ProgressBar> progressBar;
    // Slides one canvas width to the left for the gift and back after a claim.
    engine::Handle<engine::RectTransform> mainContentParent;
    // Inactive until a gift level.
    engine::Handle<engine::RectTransform> giftContentParent;
    engine::Handle<engine::RectTransform> giftRays;
    engine::Handle<engine::CanvasGroup> giftCanvasGroup;
    engine::Handle<engine::Animator> giftAnimation;
    // Relays the event placed in the gift's clip.
    engine::Handle<AnimationCallback> giftAnimationCallback;
    engine::Handle<engine::RectTransform> coinAmount;
    engine::Handle<DataCounter> coinCounter;
    // The coin picture that flies into the counter, at the target's place and size.
    engine::Handle<engine::RectTransform> coins;
    engine::Handle<engine::RectTransform> coinsTarget;
    engine::Handle<engine::RectTransform> giftButtons;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> claimDoubleButton;

    // A gift comes at Classic records 6, 11, 16, ...
    static bool IsGiftLevel(int classicRecord);
    // At the Classic level end: a gift this level earned is kept under a preference of its own
    // until it is credited, so a close or a kill before its claim does not lose it.
    static void KeepEarnedGift(int classicRecord);
    // At start-up: a gift the last run earned and never credited is credited now (the plain 75).
    static void CreditUnclaimedGift();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Mastery count, then the bar's tick; then the next button, or at a gift level the gift view
    // with its claim buttons.
    void PlayAnimations(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo) override;

    bool giftCredited() const { return *giftCredited_; }

private:
    void OnAnimationCallback();
    void OnClaimButtonClick();
    void OnClaimDoubleButtonClick();
    // The coins fly into the counter, which counts up; the gift view leaves, the main view comes
    // back and the next button grows in (2 s).
    void AnimateCoins(int prevAmount, int targetAmount);
    // The gameplay screen, still the shown main panel, is shown again without a slide, which
    // spawns the level that is now current; then the win panel closes.
    static void OnNextLevelButtonClick();

    // Shared with a pending ad reward, which may arrive after the content is gone.
    std::shared_ptr<bool> giftCredited_ = std::make_shared<bool>(false);
    engine::ListenerId claimListener_ = 0;
    engine::ListenerId claimDoubleListener_ = 0;
    engine::ListenerId animationListener_ = 0;
};
