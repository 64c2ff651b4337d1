// A shipped Classic level played headless: two words dragged out, the frame drawn and looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/Renderer.h"
#include "engine/storage/TextAsset.h"
#include "engine/text/Culture.h"
#include "engine/ui/UI.h"
#include "support/BoardHarness.h"

namespace {

Level ShippedLevel(const std::string& address) {
    std::ifstream in(std::filesystem::path(FENDRA_ASSETS_DIR) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const engine::TextAsset asset{address, text.str()};
    return Level(&asset);
}

struct Rgb {
    int r, g, b;
    int Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The colour a short way below a point, where a capsule shows and a letter's ink does not.
Rgb Below(const engine::Image& frame, engine::Vector2 screen, float offset) {
    const int x = static_cast<int>(screen.x);
    const int row = frame.height() - 1 - static_cast<int>(screen.y - offset);
    const auto c = frame.GetPixel(x, row);
    return {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
}

}  // namespace

TEST(BoardScreenshotTest, TwoFoundWordsShowTheirCapsulesInTwoColours) {
    engine::Culture::SetCurrent("ru_RU");
    BoardHarness board;
    const Level level = ShippedLevel("Levels/Classic/001.json");
    board.build(level);
    const auto& first = *level.Words[0].letterIndexes;
    const auto& second = *level.Words[1].letterIndexes;
    board.drag(first.front(), first.back());
    board.drag(second.front(), second.back());
    board.advance(1.0);
    ASSERT_EQ(board.keptCapsules().size(), 2u);

    auto renderer = engine::MakeHeadlessRenderer(1080, 1920);
    engine::DrawList list;
    engine::UI::BuildDrawList(list);
    renderer->Draw(list, {0.93f, 0.95f, 0.98f, 1});
    const auto frame = renderer->Capture();
    ASSERT_TRUE(frame.has_value());
    const auto folder = std::getenv("FENDRA_SCREENSHOT_DIR") ? std::filesystem::path(std::getenv("FENDRA_SCREENSHOT_DIR"))
                                                             : board.folder.path();
    EXPECT_TRUE(frame->WritePng(folder / "board-two-words.png"));

    // Between the first two letters of each word, a little below the letters' middle.
    const float offset = board.field->FieldGrid()->CellSize().x * MainCanvas::scaleFactor() * 0.3f;
    const auto between = [&](const std::vector<engine::Vector2Int>& cells) {
        return (board.CellCenter(cells[0]) + board.CellCenter(cells[1])) * 0.5f;
    };
    const Rgb firstCapsule = Below(*frame, between(first), offset);
    const Rgb secondCapsule = Below(*frame, between(second), offset);
    // A cell no word runs over shows the board's own panel there.
    engine::Vector2Int free{0, 0};
    for (const auto* letter : board.letters())
        if (!letter->OqupiedByWord()) free = letter->BoardIndex();
    const Rgb panel = Below(*frame, board.CellCenter(free), offset);

    EXPECT_GT(firstCapsule.Distance(panel), 60) << "the first word's capsule shows";
    EXPECT_GT(secondCapsule.Distance(panel), 60) << "the second word's capsule shows";
    EXPECT_GT(firstCapsule.Distance(secondCapsule), 40) << "the two capsules have their own colours";
}
