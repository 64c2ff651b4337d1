#pragma once
// One mode card of the main menu: locked until the Classic record reaches its level, open with a
// play button, and cooling down with a running timer for a while after each level end of its mode.
// A tap on a locked or resting card shakes its lock or its timer, and opens nothing.
#include <string>

#include "Gameplay/GameplayType.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

class GameplayCard : public engine::Component, public engine::IPointerDownHandler {
public:
    // Designer values.
    // The open look; it holds the play button, so a locked card cannot be played.
    engine::Handle<engine::GameObject> open;
    // The locked look, with levelsToOpenText.
    engine::Handle<engine::GameObject> closed;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::GameObject> timer;
    engine::Handle<engine::Text> timerText;
    GameplayType gameplayType = GameplayType::Quiz;
    // The Classic record at which the card opens.
    int levelsToOpen = 0;
    engine::Handle<engine::Text> levelsToOpenText;

    // The locked look's text for a mode whose levels could not be loaded.
    static constexpr const char* NoLevelsText = "Уровни недоступны";

    // How long a mode rests after each of its level ends.
    static constexpr engine::TimeSpan gameModeCooldown = std::chrono::hours(12);

    // The open or locked look by the Classic record.
    void UpdateVisuals();
    void OnPlayButtonClick();
    // "hh : mm : ss"; the hours are the span's whole hours, so no day is lost. Below zero shows
    // zero.
    static std::string FormatTime(engine::TimeSpan span);

    bool isPanelOpen() const { return isPanelOpen_; }

    void OnEnable() override;
    void OnDisable() override;
    // The timer or the play button, by the clock.
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;

private:
    bool IsGameModeOpen() const;
    // The mode's current level arrived at start-up (always, without a level manager).
    bool HasLevel() const;
    engine::DateTime CurrentGameplayCompletedTime() const;
    bool IsTimerDone() const;
    // A completion time later than now means the clock was set back: the rest starts now instead,
    // so it never lasts longer than gameModeCooldown.
    void KeepCompletionTimeInThePast();
    // Side to side and back to exactly where it was.
    void Shake(engine::GameObject* look);

    bool isPanelOpen_ = false;
    engine::ListenerId levelListener_ = 0;
    engine::ListenerId playListener_ = 0;
    engine::Tween shake_;
};
