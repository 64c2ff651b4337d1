/*
 * Drives a Blitz run from its first board to the moment the clock runs out. A selection that
 * matches the current word moves wordIndex on; the last word of a board leads to StartNextLevel,
 * which writes the new stage to the save and calls Initialize again on the same object. Initialize
 * reads the stage back from that save, so the write must come first. The clock is wordsTimer's: it
 * is refilled from here for each new word, and its OnTimerEnded leads to LevelEnd.
 */
#include "Gameplay/Blitz/BlitzGameplay.h"

#include <algorithm>
#include <cmath>

#include "Gameplay/WordsInOrder.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

constexpr float FirstIntroDelay = 0.5f;
constexpr float LaterIntroDelay = 1.0f;
// Later than LaterIntroDelay plus the timer's 0.25 s label fade (1.0 + 0.25 = 1.25 s), so the new
// stage's first word replaces the old one while the label is faded out.
constexpr float LaterFirstWordDelay = 1.5f;
constexpr float NextWordDelay = 1.25f;

// Turns a missing level manager into an exception with a message instead of a null dereference.
LevelManager& Levels() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) throw engine::NullReferenceError("There is no level manager to move Blitz on");
    return *levels;
}

}  // namespace

// The clamp keeps the lookup inside the table: index 1 gives 22, index 20 is cut to 13 and gives
// 7, index -1 gives 30.
int BlitzGameplay::GetTimePerWord(int index) {
    return TimePerWord[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(TimePerWord.size()) - 1))];
}

// With an allowance of 20, a saved 12.5 is kept, while 0 or 25 is logged and becomes -1. A saved
// -1 passes without a warning, since it already means the whole allowance.
float BlitzGameplay::ResumedTime(float saved, int allowance) {
    if (saved == -1 || (saved > 0 && saved <= static_cast<float>(allowance))) return saved;
    engine::Log::Warning(
        engine::Format("The saved Blitz time {0} is outside the word's {1} s; the word gets its whole time",
                       saved, allowance));
    return -1;
}

int BlitzGameplay::SavedStage(int saved) {
    if (saved >= 1) return saved;
    engine::Log::Warning(
        engine::Format("The saved Blitz stage {0} is no stage; the run goes on at stage 1", saved));
    return 1;
}

void BlitzGameplay::Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                               GameplayPanel* newGameplayPanel) {
    Gameplay::Initialize(level, flyingLettersParent, newGameplayPanel);
    wordIndex = WordsInOrder::FirstUnfound(words);
    PlayerSaveData& save = SaveSystem::SaveData();
    levelNum = SavedStage(save.blitzLevelNum);
    const int allowance = CurrentAllowance();

    // initedOnce forces a fresh board for a chained stage even if the save still holds a field. A
    // saved field is restored only by the first call, together with its time and the run's word
    // total; a chained stage keeps the total it has counted so far.
    if (!save.blitzGameplayLevelInfo.fieldSave || initedOnce) {
        wordsTimer->ResetTimer(static_cast<float>(allowance), -1);
        gameField->InitializeField(level.LetterField);
        OnLevelChanged.Invoke();
    } else {
        gameField->InitiailizeField(*save.blitzGameplayLevelInfo.fieldSave);
        wordsTimer->ResetTimer(static_cast<float>(allowance), ResumedTime(save.blitzLevelTimer, allowance));
        totalWordsAmount = save.blitzTotalWords;
    }

    if (wordIndex >= WordCount()) {
        // Nothing to find on this board: its time is up at once, and the run ends as it always does.
        engine::Log::Error(
            engine::Format("Blitz level {0} has no word left to find; the run ends at stage {1}",
                           save.blitzGameplayLevelInfo.levelId + 1, levelNum));
        // 0 is taken as a real time, unlike -1, so the timer's next running Update finds nothing
        // left and raises OnTimerEnded.
        wordsTimer->ResetTimer(static_cast<float>(allowance), 0);
        onBoardWithoutWords = true;
        initedOnce = true;
        return;
    }
    // Must come before SetNewWordProgress: it cancels the word changes still waiting, and would
    // cancel this stage's first word too.
    wordsTimer->UpdateAndAnimateLevelNum(levelNum, allowance, !initedOnce,
                                         initedOnce ? LaterIntroDelay : FirstIntroDelay);
    wordsTimer->SetNewWordProgress((*words)[static_cast<std::size_t>(wordIndex)].word, wordIndex, WordCount(),
                                   initedOnce ? LaterFirstWordDelay : 0);
    initedOnce = true;
}

void BlitzGameplay::OnEnable() {
    Gameplay::OnEnable();
    // Remembered apart from wordsTimer, so that OnDisable takes the listener off the same timer
    // that issued its id, even if wordsTimer has been set to another.
    subscribedTimer = wordsTimer;
    timerEndedListener = wordsTimer->OnTimerEnded.AddListener([this] { LevelEnd(); });
}

void BlitzGameplay::OnDisable() {
    Gameplay::OnDisable();
    // The timer removes itself when the time runs out.
    if (BlitzWordsTimer* timer = subscribedTimer.get())
        timer->OnTimerEnded.RemoveListener(timerEndedListener);
}

void BlitzGameplay::OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) {
    // The input of a frame is judged before that frame's time is taken off, so a word found in
    // the frame in which the time runs out still counts; once the run is over nothing does.
    if (!WordsInOrder::Take(*gameField, words, wordIndex, !levelEnded(), selectionInfo)) return;
    ++wordIndex;
    ++totalWordsAmount;
    // The label still shows the found word here, because its change is delayed, so the letters can
    // be aimed at their own characters.
    FlyToWordLabel(selectionInfo);

    // With 5 words, finding the last one moves wordIndex from 4 to 5. The return is needed because
    // Initialize has by then replaced the words and the index, and the new stage has set its own
    // word.
    if (wordIndex == WordCount()) {
        StartNextLevel();
        return;
    }
    const float allowance = static_cast<float>(CurrentAllowance());
    // The clock is refilled in the callback, so the next word appears and gets its whole allowance
    // at the same moment.
    wordsTimer->SetNewWordProgress((*words)[static_cast<std::size_t>(wordIndex)].word, wordIndex, WordCount(),
                                   NextWordDelay,
                                   [timer = wordsTimer, allowance] { timer->ResetTimer(allowance, -1); });
    OnLevelChanged.Invoke();
}

void BlitzGameplay::FlyToWordLabel(const GameField::SelectionInfo& selectionInfo) {
    const std::u16string& selected = selectionInfo.selectedWord;
    // Stops at the shorter of the two lists, so every letter has both a start cell and a
    // character. Each is upper-cased on its own to match the upper-cased label.
    for (std::size_t i = 0; i < selectionInfo.fieldLetters.size() && i < selected.size(); ++i) {
        const FlyingLetter::FlyingLetterData landing{
            .letter = engine::ToUtf8(std::u16string(1, engine::Culture::Current().ToUpper(selected[i]))),
            .initialFontSize = selectionInfo.letterFontSize,
            .endFontSize = wordsTimer->GetFontSize(),
            .endPos = wordsTimer->GetLetterWorldPosition(static_cast<int>(i)),
            .endColor = wordsTimer->GetColor()};
        SpawnFlier(flyingLetterTemplate, flyingLetterParent.get(),
                   selectionInfo.fieldLetters[i]->BottomLeftPos())
            ->DoFlyToLetter(landing);
    }
}

// The stage number, the level id and the cleared word list go into the save before the next level
// is fetched and Initialize reads the save. The run's word total is left as it is.
void BlitzGameplay::StartNextLevel() {
    PlayerSaveData& save = SaveSystem::SaveData();
    ++levelNum;
    save.blitzLevelNum = levelNum;
    save.blitzGameplayLevelInfo.levelId += 1;
    gameField->ResetField();
    save.blitzGameplayLevelInfo.words.reset();
    Levels().ReplaceCurrentAndLoadNext(GameplayType::Blitz);
    Initialize(Levels().GetLevel(GameplayType::Blitz), flyingLetterParent.get(), gameplayPanel.get());
    OnLevelChanged.Invoke();
}

// The level id moves on although the board was not cleared, so the next run starts on another
// board. OnLevelEnd comes last, when the save and the next level are already in place for its
// listeners.
void BlitzGameplay::LevelEnd() {
    Gameplay::LevelEnd();
    BlitzWinPanelContent::SetCurrentLevel(levelNum);
    auto& info = SaveSystem::SaveData().blitzGameplayLevelInfo;
    info.levelId += 1;
    // A run that found nothing and ended on a board without words was never played: the card
    // does not rest for a broken level.
    if (totalWordsAmount > 0 || !onBoardWithoutWords) info.lastCompleteTime = engine::Time::Now();
    Levels().ReplaceCurrentAndLoadNext(GameplayType::Blitz);
    OnLevelEnd.Invoke(
        LevelEndInfo{.CompletedWords = totalWordsAmount, .StarMultiplier = 1, .ShowStars = false});
}

void BlitzGameplay::SaveLevel() {
    Gameplay::SaveLevel();
    // After the end there is no run to resume, and the timer read below removes itself once its
    // time is up.
    if (levelEnded()) return;
    PlayerSaveData& save = SaveSystem::SaveData();
    save.blitzLevelTimer = wordsTimer->timer();
    save.blitzLevelNum = levelNum;
    save.blitzTotalWords = totalWordsAmount;
}

void BlitzGameplay::ResetLevelSave() {
    Gameplay::ResetLevelSave();
    PlayerSaveData& save = SaveSystem::SaveData();
    // These are the values Initialize takes as a new run: -1 for the whole allowance, stage 1 and
    // no words found.
    save.blitzLevelTimer = -1;
    save.blitzLevelNum = 1;
    save.blitzTotalWords = 0;
}

void BlitzGameplay::UseHint() {
    if (CanUseHint()) UseHintOnWord((*words)[static_cast<std::size_t>(wordIndex)], false);
}

bool BlitzGameplay::CanUseHint() {
    // The bounds test has to precede the lookup: on a board without words left wordIndex equals
    // WordCount(), and the short circuit keeps it from being used as an index.
    return !levelEnded() && wordIndex < WordCount() &&
           !(*words)[static_cast<std::size_t>(wordIndex)].isHighlighted;
}
