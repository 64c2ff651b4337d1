/*
 * Plays out the end of a Classic level. The record read from the save decides whether the progress
 * bar ticks, whether the gift view opens and whether the double claim is offered. PlayAnimations
 * builds one sequence that ends with either the next button or the claim buttons; after a claim,
 * AnimateCoins runs a second sequence that brings the next button. The shared giftCredited_ flag
 * lets one claim through, and a preference remembers an earned gift from KeepEarnedGift until
 * CreditGift pays it.
 */
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"

#include "Advertisment/AdManager.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Shortcuts.h"

namespace {

constexpr int GiftEvery = 5;
constexpr float BeforeTick = 0.75f;
constexpr float BeforeButtons = 0.5f;
constexpr float SlideTime = 0.5f;
constexpr float GiftFadeTime = 0.25f;
constexpr float GiftShownAlone = 3.0f;
constexpr float ClaimGrowTime = 0.25f;
constexpr float CoinFlightTime = 0.75f;
constexpr float CoinCountTime = 0.5f;

int ClassicRecord() {
    return SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord();
}

// The tutorial level (record 1) is no regular level: no bar, no tick. A record below it cannot
// follow a Classic level end and is treated alike.
bool AfterTheTutorial(int classicRecord) {
    return classicRecord <= 1;
}

void PlaySound(const engine::AudioClipPtr& clip) {
    AudioManager::Instance().PlayOneShot(clip, 1);
}

void AddMoney(int amount) {
    auto& data = SaveSystem::SaveData();
    data.SetMoney(data.Money() + amount);
}

// The Classic record of the gift that was earned and not yet credited. It goes to the disk with
// the save document, which changes with it: the record at the level end, the coins at a credit.
constexpr const char* UnclaimedGiftKey = "UnclaimedClassicGift";

// Both claims and the start-up credit pay through here, so the preference goes together with the
// coins; if it stayed, CreditUnclaimedGift would pay the same gift again at the next start.
void CreditGift(int amount) {
    AddMoney(amount);
    engine::PlayerPrefs::DeleteKey(UnclaimedGiftKey);
}

}  // namespace

bool ClassicWinPanelContent::IsGiftLevel(int classicRecord) {
    // Record 6 gives (6 - 2) % 5 = 4 and matches, record 7 gives 0 and does not. Records 0 and 1
    // give a negative remainder, which never equals 4.
    return (classicRecord - 2) % GiftEvery == GiftEvery - 1;
}

void ClassicWinPanelContent::KeepEarnedGift(int classicRecord) {
    // Other levels leave the key alone, so they do not drop a gift that is still waiting.
    if (IsGiftLevel(classicRecord)) engine::PlayerPrefs::SetInt(UnclaimedGiftKey, classicRecord);
}

void ClassicWinPanelContent::CreditUnclaimedGift() {
    if (!engine::PlayerPrefs::HasKey(UnclaimedGiftKey)) return;
    // Read before CreditGift deletes the key; the record serves the log line and has no say in the
    // amount.
    const int record = engine::PlayerPrefs::GetInt(UnclaimedGiftKey);
    CreditGift(GiftCoins);
    engine::Log::Info(engine::Format(
        "The gift of Classic record {0} was not claimed before the game closed; its {1} coins are "
        "credited now",
        record, GiftCoins));
}

void ClassicWinPanelContent::Start() {
    if (AfterTheTutorial(ClassicRecord())) progressBar->gameObject()->SetActive(false);
}

void ClassicWinPanelContent::OnEnable() {
    progressBar->InitProgressBar();
    ListenToNextButton(&OnNextLevelButtonClick);
    claimListener_ = claimButton->onClick.AddListener([this] { OnClaimButtonClick(); });
    claimDoubleListener_ = claimDoubleButton->onClick.AddListener([this] { OnClaimDoubleButtonClick(); });
    animationListener_ = giftAnimationCallback->AnimationCallbackEvent.AddListener([this] { OnAnimationCallback(); });
}

void ClassicWinPanelContent::OnDisable() {
    StopListeningToNextButton();
    if (claimButton) claimButton->onClick.RemoveListener(claimListener_);
    if (claimDoubleButton) claimDoubleButton->onClick.RemoveListener(claimDoubleListener_);
    if (giftAnimationCallback) giftAnimationCallback->AnimationCallbackEvent.RemoveListener(animationListener_);
}

void ClassicWinPanelContent::PlayAnimations(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo) {
    // Only the gift branch at the end grows these back to 1; after any other level they stay at
    // scale zero.
    for (auto* hidden : {giftRays.get(), giftButtons.get(), coinAmount.get()})
        hidden->SetLocalScale(engine::Vector3::Zero());
    auto sequence = NewContentSequence();
    sequence.Append(DoStarsAndMasteryAnimations(flyingStars, levelEndInfo));
    const int record = ClassicRecord();
    if (AfterTheTutorial(record)) {
        sequence.AppendInterval(BeforeButtons);
        sequence.Append(DoButtonAnimation());
        return;
    }
    sequence.AppendInterval(BeforeTick);
    sequence.Append(progressBar->AddProgress());
    if (!IsGiftLevel(record)) {
        sequence.AppendInterval(BeforeButtons);
        sequence.Append(DoButtonAnimation());
        return;
    }
    // The double claim from the second gift on.
    claimDoubleButton->gameObject()->SetActive(record - 1 > GiftEvery);
    giftContentParent->gameObject()->SetActive(true);
    const float width = MainCanvas::canvasSize().x;
    sequence.Append(engine::DOAnchorPosX(mainContentParent.get(), -width, SlideTime));
    // The rays grow for 0.5 s while the canvas group fades in over 0.25 s beside them. The clip is
    // started by the fade's OnStart, because a direct call here would play it while the sequence
    // is still being built.
    sequence.Append(DoLightRaysAnimation(giftRays.get()));
    sequence.Join(engine::DOFade(giftCanvasGroup.get(), 1, GiftFadeTime).OnStart([this] { giftAnimation->Play(); }));
    sequence.AppendInterval(GiftShownAlone);
    // The next button stays hidden until a claim.
    sequence.Append(engine::DOScale(giftButtons.get(), 1, ClaimGrowTime));
    sequence.Join(engine::DOScale(coinAmount.get(), 1, ClaimGrowTime));
}

void ClassicWinPanelContent::OnAnimationCallback() {
    PlaySound(AudioManager::Instance().CoinsSound());
}

void ClassicWinPanelContent::OnClaimButtonClick() {
    if (*giftCredited_) return;
    *giftCredited_ = true;
    const int prev = SaveSystem::SaveData().Money();
    // The animation is set up before the credit, since it first takes the counter off the money
    // event. With 200 coins the counter runs from 200 to 275, and the save holds 275 as soon as
    // this handler returns.
    AnimateCoins(prev, prev + GiftCoins);
    CreditGift(GiftCoins);
}

void ClassicWinPanelContent::OnClaimDoubleButtonClick() {
    // The flag is only read here and is set when the reward arrives, so the plain claim stays
    // usable meanwhile. The callback therefore tests it again: a gift already claimed for 75 is
    // not paid a second time as 150.
    if (*giftCredited_) return;
    // The player who watched the ad is paid even should the panel be gone by then.
    AdManager::ShowRewarded([self = engine::Handle<ClassicWinPanelContent>(this), credited = giftCredited_] {
        if (*credited) return;
        *credited = true;
        const int prev = SaveSystem::SaveData().Money();
        if (self) self->AnimateCoins(prev, prev + DoubleGiftCoins);
        PlaySound(AudioManager::Instance().BonusSound());
        CreditGift(DoubleGiftCoins);
    });
}

void ClassicWinPanelContent::AnimateCoins(int prevAmount, int targetAmount) {
    // Off the money event, so the new amount does not jump onto the counter while it counts.
    coinCounter->SetEnabled(false);
    // The steps last 0.75 s for the flight, 0.5 s for the count, 0.5 s for the change of views and
    // 0.25 s for the button. Joined tweens run beside the step before them and add no time.
    auto sequence = NewContentSequence();
    sequence.Append(engine::DOMove(coins.get(), coinsTarget->position(), CoinFlightTime));
    sequence.Join(engine::DOSizeDelta(coins.get(), coinsTarget->rect().size(), CoinFlightTime)
                      .OnComplete([coin = coins] {
                          if (coin) coin->gameObject()->SetActive(false);
                      }));
    sequence.Append(coinCounter->AnimateData(prevAmount, targetAmount, CoinCountTime));
    const float width = MainCanvas::canvasSize().x;
    sequence.Append(engine::DOAnchorPosX(giftContentParent.get(), width, SlideTime));
    sequence.Join(engine::DOAnchorPosX(mainContentParent.get(), 0, SlideTime));
    sequence.Join(engine::DOScale(giftContentParent.get(), 0, SlideTime));
    sequence.Append(DoButtonAnimation());
}

void ClassicWinPanelContent::OnNextLevelButtonClick() {
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
    WinPanel::HideWinPanel.Invoke();
}
