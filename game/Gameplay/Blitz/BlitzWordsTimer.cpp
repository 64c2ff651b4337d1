/*
 * Counts down the time for the current Blitz word and draws it, and plays the intro between
 * stages. UpdateAndAnimateLevelNum raises isInAnimation_ and the last step of the sequence from
 * BuildIntro lowers it; in between, Update does nothing. ResetTimer has to supply a non-zero
 * allowance before the clock is first drawn, because the bar divides by it. Word changes run as
 * delayed coroutines whose ids are kept, so that a new stage can cancel them.
 */
#include "Gameplay/Blitz/BlitzWordsTimer.h"

#include <algorithm>
#include <cmath>

#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "Utils/Extensions.h"
#include "Utils/RussianPlural.h"
#include "Utils/Utils.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float TextFade = 0.25f;
constexpr float BoardFadeOut = 0.5f;
constexpr float BoardFadeIn = 0.25f;
constexpr float CelebrationWait = 1.7f;
constexpr float GoodJobHold = 1.0f;
constexpr float LevelNumAndTimeHold = 3.5f;
constexpr float LetsGoHold = 1.0f;
// The forms for 1, for 2 to 4 and for 5 or more: a 22 second allowance reads "22 секунды", a 30
// second one "30 секунд".
constexpr NounForms SecondNoun{"секунда", "секунды", "секунд"};

// Fades in, stays, fades out.
void AppendFlash(engine::Sequence& sequence, engine::Text* text, float hold) {
    sequence.Append(engine::DOFade(text, 1, TextFade))
        .AppendInterval(hold)
        .Append(engine::DOFade(text, 0, TextFade));
}

}  // namespace

void BlitzWordsTimer::ResetTimer(float timeToCompleteWord, float currentTime) {
    // Exactly -1 means no saved time: (30, -1) starts at 30 of 30, while (30, 12) resumes at 12 of
    // 30 with the bar 40% full.
    timer_ = currentTime == -1 ? timeToCompleteWord : currentTime;
    maxTime_ = timeToCompleteWord;
}

void BlitzWordsTimer::UpdateAndAnimateLevelNum(int currentLevelNum, int timeToCompleteWord, bool firstLaunch,
                                               float delay) {
    isInAnimation_ = true;
    // A stage cleared while its next word was still to be shown: that word belongs to the old stage.
    for (const engine::RoutineId id : pendingWordChanges) StopCoroutine(id);
    pendingWordChanges.clear();

    goodJobText->SetAlpha(0);
    levelNumAndTimeText->SetText(
        engine::Format("{0} {1} на ответ", timeToCompleteWord, PluralForm(timeToCompleteWord, SecondNoun)));
    levelNum->SetText(engine::Format("Уровень {0}", currentLevelNum));
    auto& blitz = SaveSystem::SaveData().blitzGameplayLevelInfo;
    // The record is raised before its label is written, so a stage that beats it shows its own
    // number at once.
    if (blitz.GameplayRecord() < currentLevelNum) blitz.SetGameplayRecord(currentLevelNum);
    levelRecord->SetText(engine::Format("Рекорд уровень: {0}", blitz.GameplayRecord()));
    // The first launch has no earlier board to fade away, so everything is hidden at once instead
    // of showing during the delay.
    if (firstLaunch) {
        wordAndTimerCanvasGroup->SetAlpha(0);
        Extensions::Hide(gridCanvasGroup.get());
        Extensions::Hide(selectionsCanvasGroup.get());
    }
    BuildIntro(firstLaunch, delay);
}

// After the opening delay and board fade, a first launch takes 4 s for the level line, 1.5 s for
// the go line and 0.25 s to fade the board in, 5.75 s together. A later stage puts 0.25 + 1.7 +
// 1.5 = 3.45 s of label fade, celebration and praise before that.
void BlitzWordsTimer::BuildIntro(bool firstLaunch, float delay) {
    engine::CanvasGroup* grid = gridCanvasGroup.get();
    engine::CanvasGroup* selections = selectionsCanvasGroup.get();
    auto intro = engine::Tweens::NewSequence();
    intro.AppendInterval(delay)
        .Join(engine::DOFade(grid, 0, BoardFadeOut).OnComplete([grid] { Extensions::Hide(grid); }))
        .Join(engine::DOFade(selections, 0, BoardFadeOut).OnComplete([selections] {
            Extensions::Hide(selections);
        }));
    if (!firstLaunch) {
        intro.Append(engine::DOFade(wordAndTimerCanvasGroup.get(), 0, TextFade))
            .AppendCallback([this] { ClearedStageCelebration(); })
            .AppendInterval(CelebrationWait);
        AppendFlash(intro, goodJobText.get(), GoodJobHold);
    }
    AppendFlash(intro, levelNumAndTimeText.get(), LevelNumAndTimeHold);
    AppendFlash(intro, letsGoText.get(), LetsGoHold);
    // Update draws nothing during the intro, so the clock is redrawn here while still transparent;
    // otherwise the old stage's time would fade in. The flag drops only after the fade, so the
    // player loses no time to it.
    intro.AppendCallback([this] { UpdateTimer(); })
        .Append(engine::DOFade(wordAndTimerCanvasGroup.get(), 1, BoardFadeIn))
        .Join(engine::DOFade(grid, 1, BoardFadeIn).OnComplete([grid] { Extensions::Show(grid); }))
        .Join(engine::DOFade(selections, 1, BoardFadeIn).OnComplete([selections] {
            Extensions::Show(selections);
        }))
        .AppendCallback([this] { isInAnimation_ = false; })
        .SetTarget(this);
}

void BlitzWordsTimer::ClearedStageCelebration() {
    for (const auto& effect : confetti)
        if (effect) effect->gameObject()->SetActive(true);
    AudioManager::Instance().PlayOneShot(AudioManager::Instance().LevelWinSound(), 1);
}

// The texts are built now and only shown after the delay. The index counts from 0, so index 0 of 5
// shows "1/5". If a new stage stops the routine first, neither the labels change nor does
// onComplete run.
void BlitzWordsTimer::SetNewWordProgress(const std::u16string& word, int currentWordIndex, int maxWord,
                                         float delay, std::function<void()> onComplete) {
    const std::string shown = engine::ToUtf8(engine::Culture::Current().ToUpper(word));
    const std::string progress = engine::Format("{0}/{1}", currentWordIndex + 1, maxWord);
    // Drops the ids of finished routines, which keeps the list from growing with every word of a
    // stage.
    std::erase_if(pendingWordChanges, [this](engine::RoutineId id) { return !IsRunning(id); });
    pendingWordChanges.push_back(StartCoroutine(Utils::Delay(delay, [this, shown, progress, onComplete] {
        currentWord->SetText(shown);
        wordsProgress->SetText(progress);
        if (onComplete) onComplete();
    })));
}

void BlitzWordsTimer::Update() {
    if (isInAnimation_) return;
    timer_ -= engine::Time::deltaTime();
    // Listeners run before the timer is destroyed, so they can still read its values. Returning
    // here skips the redraw: a timer at -0.01 would be floored to "-1".
    if (timer_ <= 0) {
        OnTimerEnded.Invoke();
        engine::Object::Destroy(this);
        return;
    }
    UpdateTimer();
}

void BlitzWordsTimer::UpdateTimer() {
    time->SetText(FormatTime(timer_));
    engine::RectMask2D& mask = *timerFillMask;
    engine::RectOffset padding = mask.padding();
    // The bar is cut from the right by the share of time used: with 12 of 30 s left, 60% of the
    // width is masked.
    padding.right = (1 - timer_ / maxTime_) * engine::GetRectTransform(mask.gameObject())->rect().width;
    mask.SetPadding(padding);
    // The test is strict, so at exactly 6 s the default colours still show.
    const bool danger = timer_ < DangerTime;
    backgroundTimerImage->SetColor(danger ? dangerTimerBackgroundColor : defaultTimerBackgroundColor);
    foregroundTimerImage->SetColor(danger ? dangerTimerColor : defaultTimerColor);
    time->SetColor(foregroundTimerImage->color());
}

// Rounds down, so 5.9 s reads "5" and the whole last second reads "0".
std::string BlitzWordsTimer::FormatTime(float value) {
    return engine::Format("{0}", static_cast<long long>(std::floor(value)));
}

engine::Vector3 BlitzWordsTimer::GetLetterWorldPosition(int letterIndex) {
    auto* rect = engine::GetRectTransform(currentWord->gameObject());
    const engine::TextInfo& info = currentWord->textInfo();
    // Without any laid-out character there is no letter to aim at, so the label's own position
    // serves.
    if (info.characterInfo.empty()) return rect->position();
    // Clamping keeps the lookup in range: for a label of 5 characters, index 7 gives character 4.
    const auto& c = info.characterInfo[static_cast<std::size_t>(
        std::clamp(letterIndex, 0, static_cast<int>(info.characterInfo.size()) - 1))];
    return rect->TransformPoint({c.bottomLeft.x, c.baseLine, 0});
}

float BlitzWordsTimer::GetFontSize() const {
    return currentWord->fontSize();
}

engine::Color BlitzWordsTimer::GetColor() const {
    return currentWord->color();
}
