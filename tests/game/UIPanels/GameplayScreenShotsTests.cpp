// The gameplay screen and the win panel drawn headless at 9:16, 3:4 and 9:21: the top bar in play,
// the win stripe across the screen and the win panel with its count done. Each frame is written
// into the screenshot folder (the tests' build folder unless FENDRA_SCREENSHOT_DIR names one) and checked for
// what must be visible: nothing of the top bar, the stripe or the win card cut off, the stripe across the
// whole width, the card over the blur.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameplayScreenFixture.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace {

struct Shape {
    const char* name;
    engine::Vector2Int screen;
};

class GameplayScreenShotsTest : public GameplayScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    engine::Image Shot(const std::string& name) {
        const auto size = GetParam().screen;
        auto renderer = engine::MakeHeadlessRenderer(size.x, size.y);
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, Backdrop);
        auto frame = renderer->Capture();
        EXPECT_TRUE(frame.has_value());
        const char* dir = std::getenv("FENDRA_SCREENSHOT_DIR");
        // Run by ctest, the working folder is the tests' build folder.
        const std::filesystem::path folder =
            dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame->WritePng(folder / (name + "-" + GetParam().name + ".png")));
        return *frame;
    }
    // The screen rectangle of a component's object, in pixels.
    static engine::Rect OnScreen(const engine::Component& component) {
        const auto corners = engine::GetRectTransform(component.gameObject())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    void ExpectInside(const engine::Component& component, const char* what) const {
        const engine::Rect r = OnScreen(component);
        const auto size = GetParam().screen;
        EXPECT_GE(r.x, 0) << what;
        EXPECT_GE(r.y, 0) << what;
        EXPECT_LE(r.x + r.width, size.x + 0.5f) << what;
        EXPECT_LE(r.y + r.height, size.y + 0.5f) << what;
    }
    static engine::Color Pixel(const engine::Image& frame, engine::Vector2 at) {
        return frame.GetPixel(static_cast<int>(at.x), frame.height() - 1 - static_cast<int>(at.y));
    }

    static constexpr engine::Color Backdrop{0.36f, 0.62f, 0.96f, 1};
};

TEST_P(GameplayScreenShotsTest, TopBarStripeAndWinPanelShowWhole) {
    engine::UI::SetScreenSize(GetParam().screen);
    ShowGameplay();
    FindWords(3);
    Shot("gameplay-top-bar");
    ExpectInside(*screen->backButton, "back button");
    ExpectInside(*screen->coinIconTarget->parent(), "coin counter");
    EXPECT_GE(OnScreen(*screen->backButton).width, 144 * MainCanvas::scaleFactor() - 0.5f);

    mode()->EndLevel();
    Advance(2.2);
    const engine::Image stripe = Shot("gameplay-win-stripe");
    const engine::Rect band = OnScreen(*win().winStripe);
    EXPECT_NEAR(band.x, 0, 0.5f);
    EXPECT_NEAR(band.width, GetParam().screen.x, 0.5f) << "the stripe spans the screen";
    ExpectInside(*win().winStripe, "win stripe");
    // Its gold at both ends of the band, beside the text.
    for (float x : {8.0f, GetParam().screen.x - 8.0f}) {
        const engine::Color c = Pixel(stripe, {x, band.y + band.height * 0.3f});
        EXPECT_GT(c.r, 0.9f);
        EXPECT_LT(c.b, 0.4f);
    }

    Advance(6);
    ASSERT_TRUE(winPanel->uiPanelState());
    const engine::Image panel = Shot("win-panel");
    auto* card = winPanel->currentWinPanel()->buttonAnimationsTransform->parent();
    ExpectInside(*card, "win card");
    ExpectInside(*winPanel->currentWinPanel()->nextLevelButton, "next button");
    EXPECT_GE(OnScreen(*winPanel->currentWinPanel()->nextLevelButton).height,
              144 * MainCanvas::scaleFactor() - 0.5f);
    const engine::Color middle =
        Pixel(panel, {OnScreen(*card).x + 30, OnScreen(*card).y + OnScreen(*card).height / 2});
    EXPECT_GT(middle.r + middle.g + middle.b, 2.7f) << "the card is drawn light over the blur";
    EXPECT_EQ(winPanel->currentWinPanel()->masteryPoints->textInfo().lineCount, 1);
}

TEST_P(GameplayScreenShotsTest, TheBlitzWinPanelShowsWhole) {
    engine::UI::SetScreenSize(GetParam().screen);
    BlitzWinPanelContent::SetCurrentLevel(12);
    SaveSystem::SaveData().blitzGameplayLevelInfo.SetGameplayRecord(12);
    PlayLevel(GameplayType::Blitz, 2, {.showStars = false, .wordsOfEarlierStages = 27});
    mode()->EndLevel();
    Advance(9);
    ASSERT_TRUE(winPanel->uiPanelState());
    Shot("win-panel-blitz");
    auto* blitz = dynamic_cast<BlitzWinPanelContent*>(winPanel->currentWinPanel());
    ASSERT_NE(blitz, nullptr);
    ExpectInside(*blitz->buttonAnimationsTransform->parent(), "win card");
    EXPECT_EQ(blitz->currentLevelNum->textInfo().lineCount, 1) << "the stage fits one line";
    EXPECT_EQ(blitz->personalBest->textInfo().lineCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameplayScreenShotsTest,
                         ::testing::Values(Shape{"9x16", {1080, 1920}}, Shape{"3x4", {1440, 1920}},
                                           Shape{"9x21", {1080, 2520}}),
                         [](const auto& info) { return std::string("Ratio") + info.param.name; });

}  // namespace
