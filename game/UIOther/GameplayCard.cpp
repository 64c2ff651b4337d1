/*
 * Decides between three looks: locked, playable and resting. The Classic record and the level
 * manager settle locked or open on enabling and on each level change; the clock settles resting or
 * playable in every Update. Taps and the timer rely on the isPanelOpen_ that UpdateVisuals keeps,
 * so that runs first on enabling.
 */
#include "UIOther/GameplayCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "Utils/RussianPlural.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// The answer to a tap on a card that cannot be played: a short shake that settles.
constexpr float ShakeTime = 0.3f;
constexpr float ShakeDistance = 14;
constexpr int ShakeSwings = 3;

// The forms for 1, 2 and 5 levels, in that order.
constexpr NounForms LevelNoun{"уровень", "уровня", "уровней"};

// Expects no negative value: 5 gives "05", 100 stays "100".
std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

const char* ModeName(GameplayType type) {
    switch (type) {
        case GameplayType::Classic:
            return "Classic";
        case GameplayType::Quiz:
            return "Quiz";
        case GameplayType::Blitz:
            return "Blitz";
    }
    return "unknown";
}

}  // namespace

void GameplayCard::OnEnable() {
    UpdateVisuals();
    levelListener_ = PlayerSaveData::OnAnyLevelNumChange.AddListener([this] { UpdateVisuals(); });
    playListener_ = playButton->onClick.AddListener([this] { OnPlayButtonClick(); });
}

void GameplayCard::OnDisable() {
    PlayerSaveData::OnAnyLevelNumChange.RemoveListener(levelListener_);
    // The button may already be destroyed when the card is disabled.
    if (auto* button = playButton.get()) button->onClick.RemoveListener(playListener_);
}

bool GameplayCard::IsGameModeOpen() const {
    return SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord() >= levelsToOpen;
}

engine::DateTime GameplayCard::CurrentGameplayCompletedTime() const {
    return SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType).lastCompleteTime;
}

bool GameplayCard::IsTimerDone() const {
    // At exactly 12 hours the mode still rests, with the timer at zero; it opens just after.
    return engine::Time::Now() - CurrentGameplayCompletedTime() > gameModeCooldown;
}

// A mode whose level did not arrive at start-up shows the locked look and says so.
void GameplayCard::UpdateVisuals() {
    const bool hasLevel = HasLevel();
    isPanelOpen_ = hasLevel && IsGameModeOpen();
    open->SetActive(isPanelOpen_);
    closed->SetActive(!isPanelOpen_);
    levelsToOpenText->SetText(
        hasLevel ? engine::Format("Пройдите {0} {1}", levelsToOpen, PluralForm(levelsToOpen, LevelNoun))
                 : NoLevelsText);
}

bool GameplayCard::HasLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return !levels || levels->HasLevel(gameplayType);
}

void GameplayCard::Update() {
    // Comes first, so the checks below already use the corrected time: an end 5 hours ahead would
    // otherwise make a rest of 17.
    KeepCompletionTimeInThePast();
    // A locked card never shows the timer; its play button is switched on here but stays hidden
    // inside the inactive open look.
    const bool cooling = isPanelOpen_ && !IsTimerDone();
    timer->SetActive(cooling);
    playButton->gameObject()->SetActive(!cooling);
    if (cooling)
        timerText->SetText(
            FormatTime(gameModeCooldown - (engine::Time::Now() - CurrentGameplayCompletedTime())));
}

void GameplayCard::KeepCompletionTimeInThePast() {
    const engine::DateTime now = engine::Time::Now();
    if (CurrentGameplayCompletedTime() <= now) return;
    engine::Log::Warning(engine::Format("The last {0} level end lies in the future; its rest starts now",
                                        ModeName(gameplayType)));
    SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType).lastCompleteTime = now;
}

std::string GameplayCard::FormatTime(engine::TimeSpan span) {
    span = std::max(span, engine::TimeSpan::zero());
    // Each cast drops the fraction, and the next unit is taken from what is left: 11109 seconds
    // give "03 : 05 : 09".
    const auto hours = duration_cast<std::chrono::hours>(span);
    const auto minutes = duration_cast<std::chrono::minutes>(span - hours);
    const auto seconds = duration_cast<std::chrono::seconds>(span - hours - minutes);
    return engine::Format("{0} : {1} : {2}", TwoDigits(hours.count()), TwoDigits(minutes.count()),
                          TwoDigits(seconds.count()));
}

// The play button takes its own presses; this hears the rest of the card.
void GameplayCard::OnPointerDown(const engine::PointerEventData&) {
    if (!engine::CanvasGroup::InteractableAt(gameObject())) return;
    // The lock wins over the timer; a playable card gives neither shake nor sound.
    engine::GameObject* look = !isPanelOpen_ ? closed.get() : timer->activeSelf() ? timer.get() : nullptr;
    if (!look) return;
    Shake(look);
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.ButtonClickSound(), 1);
}

void GameplayCard::Shake(engine::GameObject* look) {
    // A shake still running ends first, so taps in a row never carry the look away.
    shake_.Kill(true);
    engine::RectTransform* rect = engine::GetRectTransform(look);
    // Read after the kill above, which has put the look back at its resting place.
    const engine::Vector2 rest = rect->anchoredPosition();
    const auto place = [rect, rest](float p) {
        // Three full sine swings that shrink to nothing: at p = 1/12 the shift is 14 * 11/12,
        // about 12.8 units, and at p = 1 it is zero, so the look ends at rest.
        const float swing = std::sin(p * ShakeSwings * 2 * std::numbers::pi_v<float>) * (1 - p);
        rect->SetAnchoredPosition(rest + engine::Vector2{ShakeDistance * swing, 0});
    };
    shake_ = engine::Tweens::To([] { return 0.0f; }, place, 1.0f, ShakeTime)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(rect);
}

// The mode is set before a panel is shown, since the show calls name only the panel. Until the
// tutorial has been shown, play leads there instead of to the game.
void GameplayCard::OnPlayButtonClick() {
    GameplayPanel::SetGameplayType(gameplayType);
    auto& panels = UIPanelsController::Instance();
    if (SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType).showedTutorial)
        panels.ShowMainPanel(MainPanelType::Gameplay, true, true);
    else
        panels.ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true);
}
