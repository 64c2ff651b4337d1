/*
 * Shows or hides the four buttons by the Classic record and listens to them while the row is
 * enabled. Rotate clicks and paid hint uses all end in one shared event, while the ad button leads
 * to a rewarded ad and does not raise that event.
 */
#include "Gameplay/GameField/HintButtonsProvider.h"

#include "Advertisment/AdManager.h"
#include "Gameplay/GameplayHintTutorial.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "engine/core/GameObject.h"

namespace {

// The watch-ad button comes after every hint button: above record 5.
constexpr int WatchAdLevelNum = 6;

void Show(engine::Component& button, bool shown) {
    button.gameObject()->SetActive(shown);
}

}  // namespace

bool HintButtonsProvider::IsButtonUncloked(int levelNum) {
    // The bound is inclusive: with a record of 5 the ad button, which needs 6, stays hidden, and
    // at 6 it appears.
    return SaveSystem::SaveData().GetGameplayLevelInfo(GameplayType::Classic).GameplayRecord() >= levelNum;
}

void HintButtonsProvider::OnEnable() {
    // The entries are read by position: find letter, rotate, magic wand. Reordering the table
    // would swap the buttons' unlock levels.
    const auto& levels = GameplayHintTutorial::hintLevelNums;
    Show(*hint, IsButtonUncloked(levels[0]));
    Show(*fieldRotate, IsButtonUncloked(levels[1]));
    Show(*magicWand, IsButtonUncloked(levels[2]));
    Show(*watchAd, IsButtonUncloked(WatchAdLevelNum));

    const auto raiseAnyHint = [self = engine::Handle<HintButtonsProvider>(this)] {
        if (self) self->OnUseAnyHint.Invoke();
    };
    // Hidden buttons are subscribed too, so OnDisable can remove all four without checking which
    // are shown. The ids must be kept, or each new enable would add another listener and report
    // one use several times.
    rotateListener = fieldRotate->onClick.AddListener(raiseAnyHint);
    magicWandListener = magicWand->OnHintButtonClick.AddListener(raiseAnyHint);
    hintListener = hint->OnHintButtonClick.AddListener(raiseAnyHint);
    watchAdListener = watchAd->onClick.AddListener([self = engine::Handle<HintButtonsProvider>(this)] {
        if (self) self->OnWatchAdButtonClick();
    });
}

void HintButtonsProvider::OnDisable() {
    // Any of the buttons may go first when the whole row is destroyed.
    if (auto* button = fieldRotate.get()) button->onClick.RemoveListener(rotateListener);
    if (auto* button = magicWand.get()) button->OnHintButtonClick.RemoveListener(magicWandListener);
    if (auto* button = hint.get()) button->OnHintButtonClick.RemoveListener(hintListener);
    if (auto* button = watchAd.get()) button->onClick.RemoveListener(watchAdListener);
}

void HintButtonsProvider::OnWatchAdButtonClick() {
    // The reward refers to nothing on screen: the ad may report it after the screen has closed.
    AdManager::ShowRewarded([] {
        // The balance is read when the reward arrives, not at the click, so coins earned or spent
        // meanwhile count: 250 becomes 350.
        PlayerSaveData& data = SaveSystem::SaveData();
        data.SetMoney(data.Money() + WatchAdReward);
        auto& audio = AudioManager::Instance();
        audio.PlayOneShot(audio.BonusSound(), 1);
    });
}
