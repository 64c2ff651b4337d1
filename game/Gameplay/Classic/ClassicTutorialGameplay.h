#pragma once
// The guided first Classic level: its own built-in level, whose words are found in list order,
// the first three shown by a preview capsule with a sliding hand while the speech bubble moves on
// word by word. It saves nothing, pays nothing and offers no hints; finishing it marks the Classic
// tutorial shown and counts as the first Classic level.
#include <string>

#include "Gameplay/Classic/ClassicTutorialSelection.h"
#include "Gameplay/Classic/WordList.h"
#include "Gameplay/Gameplay.h"
#include "engine/core/Event.h"
#include "engine/storage/TextAsset.h"

class ClassicTutorialGameplay : public Gameplay {
public:
    // The letters of an accepted word have landed; carries the index of the word to show next.
    static inline engine::Event<int> OnSelectWordAnimationComplete;
    // Raised right after each accepted word.
    static inline engine::Event<> OnSelectionEnd;

    // Designer values.
    engine::Handle<WordList> wordList;
    // A level file with at least three words, each on its grid.
    engine::TextAssetPtr tutorialLevelTextAsset;
    engine::Handle<ClassicTutorialSelection> classicTutorialSelection;

    // Plays the built-in level; the given level and screen are not used.
    void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                    GameplayPanel* newGameplayPanel) override;
    void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) override;
    void LevelEnd() override;
    void SaveLevel() override {}
    void ResetLevelSave() override {}
    void UseHint() override {}
    bool CanUseHint() override { return false; }

private:
    std::string levelName;
    // Words found so far: the index of the word to find next.
    int wordIndex = 0;
};
