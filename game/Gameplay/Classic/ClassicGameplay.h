#pragma once
// The Classic mode: the level's words are found in any order and coloured in the word list; from
// level 10 on every fifth level hides letters of two words behind coins, which fly to the coin
// counter when the word is found. A level start checks the banner, offers the button tutorial and
// asks for a rating at its levels; a level end reports the level and moves the Classic progress on.
#include <string>

#include "Gameplay/Classic/WordList.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/GameplayHintTutorial.h"
#include "UIOther/DataCounter.h"

class ClassicGameplay : public Gameplay {
public:
    // Words hidden on a hiding level.
    static constexpr int hiddenWords = 2;
    // The button tutorial is offered this long after the level starts.
    static constexpr float HintTutorialDelay = 0.5f;
    // The word list is redrawn this long after the found word's letters have landed.
    static constexpr float RedrawDelay = 0.1f;

    // Designer values.
    engine::Handle<WordList> wordList;
    // The level label, a counter of the Classic record.
    engine::Handle<DataCounter> levelCounter;
    engine::Handle<GameplayHintTutorial> gameplayHintTutorial;

    void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                    GameplayPanel* newGameplayPanel) override;
    void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) override;
    void LevelEnd() override;
    void UseHint() override;
    bool CanUseHint() override;

private:
    // Levels 10, 15, 20, ...
    static bool NeedToHideWords(int levelNum);
    // Two distinct words of a fresh level, every pair equally likely; all of them when the level
    // has fewer.
    void HideWords();
    static int ClassicRecord();

    std::string levelName;
};
