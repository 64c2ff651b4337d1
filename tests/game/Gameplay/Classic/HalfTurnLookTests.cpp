// The board's half-turn seen on screen in the Classic layout: while the letters swing round,
// nothing outside the board's panel changes, so nothing is drawn over the word list or the hint
// row. Frames of the turn are written as screenshots on each window shape.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Utils/Extensions.h"
#include "game/Gameplay/Classic/ClassicFixture.h"

namespace {

// Pixels outside the rectangle (screen pixels, y up) that differ between the two frames.
int ChangedOutside(const engine::Image& a, const engine::Image& b, const engine::Rect& keep) {
    int changed = 0;
    for (int row = 0; row < a.height(); row += 2) {
        const float y = static_cast<float>(a.height() - 1 - row);
        for (int x = 0; x < a.width(); x += 2) {
            if (keep.Contains({static_cast<float>(x), y})) continue;
            const std::size_t at = (static_cast<std::size_t>(row) * a.width() + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.pixels()[at + c] - b.pixels()[at + c]) > 2) {
                    ++changed;
                    break;
                }
        }
    }
    return changed;
}

class HalfTurnLookTest : public ::testing::TestWithParam<engine::Vector2Int> {
protected:
    HalfTurnLookTest() : game(GetParam()) {
        GameplayHarness::data().completedLevelTutorials = std::vector<bool>{true, true, true};
    }
    GameplayHarness game;
};

TEST_P(HalfTurnLookTest, NothingOutsideTheBoardsPanelChangesDuringTheTurn) {
    // A wide board: turned a quarter, it stands taller than its panel.
    GameplayHarness::SetClassicRecord(4);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::LevelFrom(boardlevels::FiveBySeven()));
    auto& words = *GameplayHarness::data().clasicGameplayLevelInfo.words;
    game.dragCells(*words[0].indexes);
    game.advance(2.0);
    const engine::Image before = game.capture();
    engine::Rect panel = Extensions::GetScreenRect(game.field().FieldGrid()->backgroundImage.get());
    panel = {panel.x - 3, panel.y - 3, panel.width + 6, panel.height + 6};

    game.click(*game.field().HintButtonsProvider()->fieldRotate);
    const std::string tag = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    for (int frame = 0; frame < 5; ++frame) {
        game.advance(0.08);
        ASSERT_TRUE(game.field().FieldGrid()->IsAnimating());
        const engine::Image during = game.screenshot("half-turn-" + tag + "-" + std::to_string(frame) + ".png");
        EXPECT_EQ(ChangedOutside(before, during, panel), 0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HalfTurnLookTest,
                         ::testing::Values(GameplayHarness::Portrait, GameplayHarness::Tablet,
                                           GameplayHarness::TallPhone),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
