// The hint row at a level end, in every mode through the real scenes: it goes away with the board,
// and a tap where its buttons stood reaches none of them under the win panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/Blitz/BlitzWordsTimer.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/QuizGameplay/QuestionField.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "playthrough/ModePlaythrough.h"

namespace {

using modeplay::ModeGame;

// Into the mode from the menu; whether its board takes words.
bool Enter(ModeGame& g, GameplayType mode) {
    // The wait runs 0.1 past the panel animation, so the panels have settled before onGameplay()
    // is asked.
    if (mode == GameplayType::Classic) {
        g.game.tap(*g.game.get<MainMenuPanel>().playButton);
        g.game.advance(UIPanel::AnimationTime + 0.1);
        return g.onGameplay();
    }
    g.playFromCard(mode);
    // Quiz is done here at once. Blitz must also see its words timer stop animating within 12
    // seconds, otherwise the test's ASSERT on Enter fails.
    return mode != GameplayType::Blitz ||
           g.game.run_until([&] { return !g.mode<BlitzGameplay>().wordsTimer->isInAnimation(); }, 12);
}

// Classic and Quiz end with their last word found, Blitz when its clock runs out; whether the
// level ended.
bool EndLevel(ModeGame& g, GameplayType mode) {
    if (mode == GameplayType::Classic) {
        // The save holds the cells of each word, so a drag from the first index to the last finds
        // it without searching the board.
        for (const Word& word : *g.save().clasicGameplayLevelInfo.words) {
            g.game.dragCells(word.indexes->front(), word.indexes->back());
            g.game.advance(1.0);
        }
    } else if (mode == GameplayType::Quiz) {
        QuestionField& field = *g.mode<QuizGameplay>().questionField;
        for (const std::u16string& word : modeplay::ShippedWords("Quiz", 0)) {
            // Waits until the field's last answer is the word about to be dragged, so no drag runs
            // ahead of its question.
            if (!g.game.run_until([&] { return field.lastAnswer() == word; }, 4)) return false;
            g.game.dragWord(word);
        }
    }
    // Blitz takes neither branch above, so this limit has to cover its whole clock.
    return g.levelEnds(40);
}

}  // namespace

TEST(HintRowLevelEndTest, TheRowGoesWithTheBoardAndNoTapReachesItUnderTheWinPanelInAnyMode) {
    const struct {
        GameplayType mode;
        const char* name;
    } modes[] = {
        {GameplayType::Classic, "classic"}, {GameplayType::Quiz, "quiz"}, {GameplayType::Blitz, "blitz"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        PlayerSaveData save = modeplay::PlayerWithOpenCards();
        save.SetMoney(500);
        ModeGame g(save);
        ASSERT_TRUE(Enter(g, mode));
        const HintButtonsProvider& row = *g.game.liveBoard().HintButtonsProvider();
        const std::vector<engine::Button*> buttons{row.fieldRotate.get(), row.watchAd.get(),
                                                   row.MagicWand().button.get(), row.Hint().button.get()};
        std::vector<engine::Vector2> spots;
        int presses = 0;
        for (engine::Button* button : buttons) {
            // Without this check, the zero width expected later could also mean a button that was
            // never shown.
            ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "the record shows every button";
            // The centres are taken while the row still stands; after the level end the rectangles
            // have no width to aim at.
            spots.push_back(GameHarness::CanvasCenter(*button));
            button->onClick.AddListener([&presses] { ++presses; });
        }

        ASSERT_TRUE(EndLevel(g, mode));
        ASSERT_TRUE(g.waitForWinPanelButtons(15));
        g.game.advance(1);
        g.game.screenshot(std::string("win-panel-over-the-board-") + name + ".png");
        // Right equal to left means that nothing of the button is left on the screen, wherever its
        // rectangle lies.
        for (engine::Button* button : buttons)
            EXPECT_EQ(g.game.ScreenRectOf(*button).right - g.game.ScreenRectOf(*button).left, 0)
                << "the row has gone with the board";

        // Read after the level end, so a reward paid for the win is not mistaken for the effect of
        // a tap.
        const int coins = g.save().Money();
        const int wands = g.save().magicWandHintAmount, letters = g.save().letterFindHintAmount;
        for (const engine::Vector2 spot : spots) g.game.tap(spot);
        g.game.advance(1);
        EXPECT_EQ(presses, 0) << "no tap reaches a hint button";
        EXPECT_EQ(g.save().Money(), coins);
        EXPECT_EQ(g.save().magicWandHintAmount, wands);
        EXPECT_EQ(g.save().letterFindHintAmount, letters);
        // The taps must not have closed the win panel either.
        EXPECT_TRUE(g.winPanel().uiPanelState());
    }
}
