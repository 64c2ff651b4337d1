#pragma once
// Classic levels played through the real template in the gameplay harness. Every button tutorial
// counts as seen unless a test says otherwise, so none holds the touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gameplay/Classic/ClassicGameplay.h"
#include "game/Gameplay/GameField/BoardLevels.h"
#include "scenes/ClassicTemplates.h"
#include "support/GameplayHarness.h"

class ClassicFixture : public ::testing::Test {
protected:
    ClassicFixture() { GameplayHarness::data().completedLevelTutorials = std::vector<bool>{true, true, true}; }

    // A level started at the given Classic record.
    ClassicGameplay* Start(const Level& level, int record) {
        GameplayHarness::SetClassicRecord(record);
        return game.spawnAs<ClassicGameplay>(Scenes::CreateClassicGameplay, level);
    }
    ClassicGameplay* Start(const std::string& levelText, int record) {
        return Start(GameplayHarness::LevelFrom(levelText), record);
    }

    static PlayerSaveData::GameplayLevelInfo& Saved() { return GameplayHarness::data().clasicGameplayLevelInfo; }
    // The mode's words, which are the save record's once the level has been stored.
    static std::vector<Word>& Words() { return *Saved().words; }
    // Drags word i from its first cell to its last, where the board has it now.
    void Find(int i) { game.dragCells(*Words().at(static_cast<std::size_t>(i)).indexes); }
    // Lets every letter land and the list redraw.
    void Settle() { game.advance(1.0); }

    WordList& List() { return *mode()->wordList; }
    ClassicGameplay* mode() { return dynamic_cast<ClassicGameplay*>(game.mode); }
    HintButtonsProvider& Buttons() { return *game.field().HintButtonsProvider(); }

    GameplayHarness game;
};
