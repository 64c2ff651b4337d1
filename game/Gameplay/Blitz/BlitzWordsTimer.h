#pragma once
// The Blitz clock and its labels: the time left for the current word, with the bar emptying from
// the right and turning to the danger colours near the end, the word to find and the stage's
// progress, the stage and record labels, and the stage intro, which pauses the clock and keeps
// the board hidden while it plays.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class BlitzWordsTimer : public engine::Component {
public:
    // Below this many seconds left the bar shows the danger colours.
    static constexpr float DangerTime = 6.0f;

    // Designer values.
    engine::Handle<engine::Text> levelNum;
    engine::Handle<engine::Text> levelRecord;
    engine::Handle<engine::Text> time;
    engine::Handle<engine::RectMask2D> timerFillMask;
    engine::Handle<engine::UIImage> backgroundTimerImage;
    engine::Handle<engine::UIImage> foregroundTimerImage;
    engine::Color defaultTimerColor;
    engine::Color defaultTimerBackgroundColor;
    engine::Color dangerTimerColor;
    engine::Color dangerTimerBackgroundColor;
    engine::Handle<engine::Text> currentWord;
    engine::Handle<engine::Text> wordsProgress;
    engine::Handle<engine::CanvasGroup> wordAndTimerCanvasGroup;
    // The intro lines; all three start transparent.
    engine::Handle<engine::Text> levelNumAndTimeText;
    engine::Handle<engine::Text> letsGoText;
    engine::Handle<engine::Text> goodJobText;
    // The board's letters and its capsules.
    engine::Handle<engine::CanvasGroup> gridCanvasGroup;
    engine::Handle<engine::CanvasGroup> selectionsCanvasGroup;
    // Switched on when a stage is cleared; they switch themselves off when done.
    std::vector<engine::Handle<engine::ParticleSystem>> confetti;

    // The time has run out; the timer removes itself right after.
    engine::Event<> OnTimerEnded;

    // Seconds left for the current word, and its whole allowance.
    float timer() const { return timer_; }
    float maxTime() const { return maxTime_; }
    // An intro is playing: the clock stands still.
    bool isInAnimation() const { return isInAnimation_; }

    // `currentTime` -1 gives the whole allowance.
    void ResetTimer(float timeToCompleteWord, float currentTime);
    // The stage and record labels (the record rises to the stage) and the stage intro; a later
    // stage's intro first celebrates the stage just cleared.
    void UpdateAndAnimateLevelNum(int currentLevelNum, int timeToCompleteWord, bool firstLaunch, float delay);
    // After `delay` seconds the word label shows `word` upper-cased and the progress its number,
    // then `onComplete` runs.
    void SetNewWordProgress(const std::u16string& word, int currentWordIndex, int maxWord, float delay,
                            std::function<void()> onComplete = {});

    // Where a letter flying to the word label lands: the left edge of its character on the
    // baseline, in world space. A letter past the label's end lands on its last character.
    engine::Vector3 GetLetterWorldPosition(int letterIndex);
    float GetFontSize() const;
    engine::Color GetColor() const;

    void Update() override;

private:
    static std::string FormatTime(float value);
    void UpdateTimer();
    void BuildIntro(bool firstLaunch, float delay);
    void ClearedStageCelebration();

    float timer_ = 0;
    float maxTime_ = 0;
    bool isInAnimation_ = false;
    // Word changes still waiting; a new stage drops those of the stage before.
    std::vector<engine::RoutineId> pendingWordChanges;
};
