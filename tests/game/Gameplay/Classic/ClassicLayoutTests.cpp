// The Classic screens on a phone, a tablet and a tall phone: the top bar band holds only the level
// label, the banner band stays free, nothing overlaps or leaves the screen. Each screen is also
// written as a screenshot for a look.
#include <gtest/gtest.h>

#include <string>

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Utils/Extensions.h"
#include "game/Gameplay/Classic/ClassicFixture.h"
#include "scenes/GameplayLayout.h"

namespace {

namespace Layout = Scenes::GameplayLayout;

// A rectangle in canvas units.
engine::Rect CanvasRect(const engine::Component& component) {
    const engine::Rect r = Extensions::GetScreenRect(engine::GetRectTransform(component.gameObject()));
    const float s = MainCanvas::scaleFactor();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}
float Top(const engine::Rect& r) { return r.y + r.height; }
float Right(const engine::Rect& r) { return r.x + r.width; }

std::string Tag(engine::Vector2Int size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

class LayoutTest : public ::testing::TestWithParam<engine::Vector2Int> {
protected:
    LayoutTest() : game(GetParam()) {
        GameplayHarness::data().completedLevelTutorials = std::vector<bool>{false, false, false};
    }

    // Inside the canvas, clear of its side margins, below the top bar band and above the hint row.
    void ExpectInMiddle(const engine::Rect& r, const char* what) {
        const engine::Vector2 canvas = MainCanvas::canvasSize();
        EXPECT_GE(r.x, Layout::SideMargin - 0.5f) << what;
        EXPECT_LE(Right(r), canvas.x - Layout::SideMargin + 0.5f) << what;
        EXPECT_LE(Top(r), canvas.y - Layout::TopBarHeight + 0.5f) << what;
        EXPECT_GE(r.y, HintRowTop() - 0.5f) << what;
    }
    float HintRowTop() {
        float top = 0;
        for (const engine::Component* b : {static_cast<engine::Component*>(&Buttons().Hint()),
                                           static_cast<engine::Component*>(&Buttons().MagicWand()),
                                           static_cast<engine::Component*>(Buttons().fieldRotate.get())})
            top = std::max(top, Top(CanvasRect(*b)));
        return top;
    }
    HintButtonsProvider& Buttons() { return *game.field().HintButtonsProvider(); }
    const engine::Component& BoardPanel() { return *game.field().FieldGrid()->backgroundImage; }
    const engine::Component& ListPanel() { return *game.mode->AnimationReferences().wordList; }

    GameplayHarness game;
};

TEST_P(LayoutTest, TheClassicLevelKeepsTheBandsFreeAndItsPartsApart) {
    // The shipped level with the most words, at a record that shows every button.
    GameplayHarness::SetClassicRecord(6);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/240.json"));
    game.advance(0.6);
    game.screenshot("classic-" + Tag(GetParam()) + ".png");

    const engine::Vector2 canvas = MainCanvas::canvasSize();
    const engine::Rect label = CanvasRect(*game.mode->AnimationReferences().levelLabel);
    EXPECT_GE(label.y, canvas.y - Layout::TopBarHeight) << "the label stays in the top bar band";
    EXPECT_LE(Top(label), canvas.y);
    EXPECT_NEAR(label.x + label.width / 2, canvas.x / 2, 0.5f) << "centred";

    const engine::Rect list = CanvasRect(ListPanel());
    const engine::Rect board = CanvasRect(BoardPanel());
    ExpectInMiddle(list, "word list");
    ExpectInMiddle(board, "board");
    EXPECT_GE(list.y, Top(board)) << "the list sits above the board";
    for (const engine::Component* b : {static_cast<engine::Component*>(&Buttons().Hint()),
                                       static_cast<engine::Component*>(Buttons().watchAd.get())}) {
        EXPECT_GE(CanvasRect(*b).y, Layout::BannerHeight) << "the hint row stays out of the banner band";
        EXPECT_LE(Top(CanvasRect(*b)), board.y) << "and below the board";
    }
}

// The find-letter tutorial: the bubble covers no letter of the board, and the darkening leaves a
// round hole over the round button: its middle as bright as before, the corners of its square dark.
TEST_P(LayoutTest, TheButtonTutorialsBubbleLeavesTheBoardFreeAndTheHoleIsRound) {
    GameplayHarness::SetClassicRecord(1);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/002.json"));
    game.advance(0.3);
    const engine::Image before = game.screenshot("button-tutorial-before-" + Tag(GetParam()) + ".png");
    game.advance(0.7);
    const engine::Image during = game.screenshot("button-tutorial-" + Tag(GetParam()) + ".png");

    auto* classic = dynamic_cast<ClassicGameplay*>(game.mode);
    const engine::Rect bubble = CanvasRect(*classic->gameplayHintTutorial->classicTutorialDialogue);
    ExpectInMiddle(bubble, "bubble");
    EXPECT_GE(bubble.y, Top(CanvasRect(BoardPanel()))) << "the bubble lies above the board";

    const engine::Rect button = Extensions::GetScreenRect(engine::GetRectTransform(Buttons().Hint().gameObject()));
    const auto brightness = [&](const engine::Image& image, float x, float y) {
        const engine::Color c = image.GetPixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
        return c.r + c.g + c.b;
    };
    const float cx = button.x + button.width / 2, cy = button.y + button.height / 2;
    EXPECT_NEAR(brightness(during, cx, cy), brightness(before, cx, cy), 0.05f) << "the button shows";
    for (const float dx : {-1.0f, 1.0f})
        for (const float dy : {-1.0f, 1.0f}) {
            // Past the disc, within the square the hole takes.
            const float x = cx + dx * button.width * 0.65f, y = cy + dy * button.height * 0.65f;
            EXPECT_LT(brightness(during, x, y), brightness(before, x, y) * 0.6f) << "a corner of the hole";
        }
}

TEST_P(LayoutTest, TheTutorialLevelsBubbleTakesTheEmptyHintRow) {
    GameplayHarness::SetClassicRecord(0);
    game.spawn(Scenes::CreateClassicTutorialGameplay, game.CurrentLevel(GameplayType::Classic));
    game.advance(1.2);
    game.screenshot("tutorial-" + Tag(GetParam()) + ".png");

    const engine::Rect board = CanvasRect(BoardPanel());
    ExpectInMiddle(CanvasRect(ListPanel()), "word list");
    ExpectInMiddle(board, "board");
    auto* bubbles = game.mode->gameObject()->GetComponentsInChildren<ClassicTutorialDialogue>().front();
    const engine::Rect bubble = CanvasRect(*bubbles);
    EXPECT_GE(bubble.y, Layout::BannerHeight);
    EXPECT_LE(Top(bubble), board.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(GameplayHarness::Portrait, GameplayHarness::Tablet,
                                           GameplayHarness::TallPhone),
                         [](const auto& info) { return Tag(info.param); });

}  // namespace
