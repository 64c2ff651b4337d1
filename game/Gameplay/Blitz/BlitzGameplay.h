#pragma once
// Blitz: a timed run of stages, one board each. The words of a board are found one at a time in
// the level's order, each against a time allowance that shrinks as the stages advance; a cleared
// board makes way in place for the next one, and the run ends when the time for a word runs out.
// The best stage ever started is the Blitz record.
#include <array>

#include "Gameplay/Blitz/BlitzWordsTimer.h"
#include "Gameplay/Gameplay.h"

class BlitzGameplay : public Gameplay {
public:
    // Seconds per word by stage, from stage 1.
    static constexpr std::array<int, 14> TimePerWord{30, 22, 20, 18, 16, 14, 12, 10, 9, 8, 8, 8, 8, 7};

    // Designer value.
    engine::Handle<BlitzWordsTimer> wordsTimer;

    // The allowance of stage index + 1; every stage past the table gets the last entry, and an
    // index below 0 the first.
    static int GetTimePerWord(int index);

    // The first call starts or resumes the run; later calls (from the stage chaining) start the
    // next stage on the same board object.
    void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                    GameplayPanel* newGameplayPanel) override;
    void OnEnable() override;
    void OnDisable() override;
    // Only the current word is accepted; after the run has ended nothing is.
    void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) override;
    // The run's end, heard from the timer.
    void LevelEnd() override;
    // Beside the board and the words: the time left, the stage and the run's word total.
    void SaveLevel() override;
    void ResetLevelSave() override;
    void UseHint() override;
    bool CanUseHint() override;

private:
    void StartNextLevel();
    // The time a resumed stage goes on with: the saved time when it lies within the allowance,
    // else the whole allowance (-1).
    static float ResumedTime(float saved, int allowance);
    // A saved stage below 1 reads as 1.
    static int SavedStage(int saved);
    int CurrentAllowance() const { return GetTimePerWord(levelNum - 1); }
    int WordCount() const { return static_cast<int>(words->size()); }
    void FlyToWordLabel(const GameField::SelectionInfo& selectionInfo);

    int wordIndex = 0;
    int levelNum = 1;
    int totalWordsAmount = 0;
    bool initedOnce = false;
    // The stage in play has no word to find.
    bool onBoardWithoutWords = false;

    engine::Handle<BlitzWordsTimer> subscribedTimer;
    engine::ListenerId timerEndedListener = 0;
};
