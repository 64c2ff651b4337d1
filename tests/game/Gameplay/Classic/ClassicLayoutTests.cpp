// The Classic screens on a phone, a tablet and a tall phone: the top bar band holds only the level
// label, the banner band stays free, nothing overlaps or leaves the screen, a taller screen leaves
// no one empty band, and the hint row stands evenly whichever buttons it shows. Each screen is
// also written as a screenshot for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/GameplayHintTutorial.h"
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
float Top(const engine::Rect& r) {
    return r.y + r.height;
}
float Right(const engine::Rect& r) {
    return r.x + r.width;
}
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && Right(inner) <= Right(outer) + 0.5f &&
           Top(inner) <= Top(outer) + 0.5f;
}

std::string Tag(engine::Vector2Int size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

bool IsBackdrop(const engine::Image& image, int x, int row) {
    const engine::Color c = image.GetPixel(x, row);
    const engine::Color b = GameplayHarness::Backdrop;
    return std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b) < 0.06f;
}

// The share of a screen rectangle's pixels (y up) near a colour.
double ShareOfColor(const engine::Image& image, const engine::Rect& r, engine::Color color) {
    int near = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(Top(r)); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(Right(r)); ++x, ++total) {
            const engine::Color c = image.GetPixel(x, image.height() - 1 - y);
            near += std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) < 0.2f;
        }
    return total ? static_cast<double>(near) / total : 0;
}

// The tallest run of screen rows between the top bar and the banner bands that shows nothing
// but the backdrop inside the side margins, in pixels.
int TallestEmptyBand(const engine::Image& image) {
    const float s = MainCanvas::scaleFactor();
    const int left = static_cast<int>(Layout::SideMargin * s), right = image.width() - left;
    const int first = static_cast<int>(Layout::TopBarHeight * s);
    const int last = image.height() - static_cast<int>(Layout::BannerHeight * s);
    int tallest = 0, run = 0;
    for (int row = first; row < last; ++row) {
        bool empty = true;
        for (int x = left; x < right && empty; ++x) empty = IsBackdrop(image, x, row);
        run = empty ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// The middles of the stretches of a screen row where something other than the backdrop shows;
// stretches closer than targets may stand are one.
std::vector<float> ShapesAlong(const engine::Image& image, int row) {
    const int closest = static_cast<int>(24 * MainCanvas::scaleFactor());
    std::vector<std::pair<int, int>> stretches;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool backdrop = x == image.width() || IsBackdrop(image, x, row);
        if (!backdrop && start < 0) start = x;
        if (!backdrop || start < 0) continue;
        if (!stretches.empty() && start - stretches.back().second < closest)
            stretches.back().second = x;
        else
            stretches.emplace_back(start, x);
        start = -1;
    }
    std::vector<float> middles;
    for (const auto& [from, to] : stretches) middles.push_back(static_cast<float>(from + to) / 2);
    return middles;
}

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
    std::vector<engine::Component*> RowButtons() {
        return {Buttons().fieldRotate.get(), Buttons().watchAd.get(), &Buttons().MagicWand(),
                &Buttons().Hint()};
    }
    float HintRowTop() {
        float top = 0;
        for (const engine::Component* b : RowButtons()) top = std::max(top, Top(CanvasRect(*b)));
        return top;
    }
    HintButtonsProvider& Buttons() { return *game.field().HintButtonsProvider(); }
    const engine::Component& BoardPanel() { return *game.field().FieldGrid()->backgroundImage; }
    const engine::Component& ListPanel() { return *game.mode->AnimationReferences().wordList; }

    GameplayHarness game;
};

TEST_P(LayoutTest, TheClassicLevelKeepsTheBandsFreeAndItsPartsApartAndLeavesNoEmptyBand) {
    // The shipped level with the most words, at a record that shows every button.
    GameplayHarness::SetClassicRecord(6);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/240.json"));
    game.advance(0.6);
    const engine::Image image = game.screenshot("classic-" + Tag(GetParam()) + ".png");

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
    for (const engine::Component* b : RowButtons()) {
        EXPECT_GE(CanvasRect(*b).y, Layout::BannerHeight) << "the hint row stays out of the banner band";
        EXPECT_LE(Top(CanvasRect(*b)), board.y) << "and below the board";
    }
    // A taller screen shares its height between the gaps: none is a hole in the screen.
    EXPECT_LT(TallestEmptyBand(image), image.height() / 10);
}

// Records 1, 4, 5 and 6 show one, two, three and four buttons: in equal shares of the row,
// centred on the screen, the watch-ad button in its place also while no ad is loaded.
TEST_P(LayoutTest, TheHintRowStandsItsShownButtonsEvenly) {
    const struct { int record, shown; } cases[] = {{1, 1}, {4, 2}, {5, 3}, {6, 4}};
    for (const auto& [record, shown] : cases) {
        SCOPED_TRACE("record " + std::to_string(record));
        GameplayHarness::SetClassicRecord(record);
        GameplayHarness::data().completedLevelTutorials = std::vector<bool>{true, true, true};
        game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/002.json"));
        game.advance(0.3);
        const engine::Image image =
            game.screenshot("hint-row-" + std::to_string(shown) + "-" + Tag(GetParam()) + ".png");

        const engine::Rect hint =
            Extensions::GetScreenRect(engine::GetRectTransform(Buttons().Hint().gameObject()));
        const int row = image.height() - 1 - static_cast<int>(hint.y + hint.height / 2);
        const std::vector<float> middles = ShapesAlong(image, row);
        ASSERT_EQ(middles.size(), static_cast<std::size_t>(shown)) << "a button a share";
        EXPECT_NEAR((middles.front() + middles.back()) / 2, image.width() / 2.0f, 2) << "centred";
        for (std::size_t i = 2; i < middles.size(); ++i)
            EXPECT_NEAR(middles[i] - middles[i - 1], middles[1] - middles[0], 2) << "evenly";
        if (shown > 1) {
            const float apart = (middles[1] - middles[0]) / MainCanvas::scaleFactor() -
                                hint.width / MainCanvas::scaleFactor();
            EXPECT_GE(apart, 24) << "touch targets keep apart";
        }
    }
}

// Each button tutorial in turn: the bubble covers the whole word list, so no line of it shows
// cut, its own text stands whole inside it with no word alone on its last line, and the darkening
// leaves a round hole over the round button: its middle as bright as before, the corners of its
// square dark.
TEST_P(LayoutTest, EachButtonTutorialsBubbleCoversTheWordListAndTheHoleIsRound) {
    const char* names[] = {"find-letter", "rotate", "magic-wand"};
    for (std::size_t k = 0; k < GameplayHintTutorial::hintLevelNums.size(); ++k) {
        SCOPED_TRACE(names[k]);
        GameplayHarness::SetClassicRecord(GameplayHintTutorial::hintLevelNums[k]);
        game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/002.json"));
        game.advance(0.3);
        const engine::Image before = game.screenshot("button-tutorial-before-" + Tag(GetParam()) + ".png");
        game.advance(0.7);
        const engine::Image during =
            game.screenshot(std::string("button-tutorial-") + names[k] + "-" + Tag(GetParam()) + ".png");

        auto* classic = dynamic_cast<ClassicGameplay*>(game.mode);
        ClassicTutorialDialogue& dialogue = *classic->gameplayHintTutorial->classicTutorialDialogue;
        const engine::Rect bubble = CanvasRect(dialogue);
        ExpectInMiddle(bubble, "bubble");
        EXPECT_GE(bubble.y, Top(CanvasRect(BoardPanel()))) << "the bubble lies above the board";
        EXPECT_TRUE(Contains(bubble, CanvasRect(ListPanel()))) << "the bubble covers the whole list";

        engine::Text& text = *dialogue.tutorialText;
        EXPECT_EQ(text.text(), dialogue.tutorialStepTexts[k]);
        const auto* textRect = engine::GetRectTransform(text.gameObject());
        int words = 0;
        for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
            if (!c.isVisible) continue;
            const engine::Vector3 low = textRect->TransformPoint(c.bottomLeft);
            const engine::Vector3 high = textRect->TransformPoint(c.topRight);
            const float s = MainCanvas::scaleFactor();
            EXPECT_TRUE(Contains(bubble, {low.x / s, low.y / s, (high.x - low.x) / s, (high.y - low.y) / s}))
                << "a letter sticks out of the bubble";
        }
        bool inWord = false;
        for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
            if (c.lineNumber != text.textInfo().lineCount - 1) continue;
            const bool letter = c.character != U' ';
            if (letter && !inWord) ++words;
            inWord = letter;
        }
        EXPECT_GE(words, 2) << "the last line holds more than one word";

        const engine::Rect button = Extensions::GetScreenRect(engine::GetRectTransform(
            classic->gameplayHintTutorial->tutorialMasks[k].maskedRectTransform->gameObject()));
        const auto brightness = [&](const engine::Image& image, float x, float y) {
            const engine::Color c =
                image.GetPixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
            return c.r + c.g + c.b;
        };
        const float cx = button.x + button.width / 2, cy = button.y + button.height / 2;
        EXPECT_NEAR(brightness(during, cx, cy), brightness(before, cx, cy), 0.05f) << "the button shows";
        for (const float dx : {-1.0f, 1.0f})
            for (const float dy : {-1.0f, 1.0f}) {
                // Past the disc, within the square the hole takes.
                const float x = cx + dx * button.width * 0.65f, y = cy + dy * button.height * 0.65f;
                EXPECT_LT(brightness(during, x, y), brightness(before, x, y) * 0.6f)
                    << "a corner of the hole";
            }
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

// On the small phone every price, count and the ad's reward is in small print or larger, whole
// inside its pill or badge, the pill tall enough for its line, and drawn.
TEST(HintRowPrintTest, PricesCountsAndTheAdsRewardReadOnASmallPhone) {
    constexpr float SmallPrint = 34;
    GameplayHarness game({540, 960});
    GameplayHarness::data().completedLevelTutorials = std::vector<bool>{true, true, true};
    GameplayHarness::SetClassicRecord(6);
    const auto expectReadable = [&](const engine::Image& image, engine::Text& figure,
                                    const std::string& what) {
        SCOPED_TRACE(what + " " + figure.text());
        ASSERT_TRUE(figure.gameObject()->activeInHierarchy());
        EXPECT_GE(figure.fontSize(), SmallPrint);
        auto* rect = engine::GetRectTransform(figure.gameObject());
        const engine::Rect holder = Extensions::GetScreenRect(rect->parent());
        const float s = MainCanvas::scaleFactor();
        EXPECT_GE(holder.height, figure.font().LineHeight() * figure.fontSize() * s)
            << "the pill holds a line";
        ASSERT_GT(figure.textInfo().characterCount, 0);
        engine::Vector2 inkLow{1e9f, 1e9f}, inkHigh{-1e9f, -1e9f};
        for (const engine::TextCharacterInfo& c : figure.textInfo().characterInfo) {
            const engine::Vector3 low = rect->TransformPoint(c.bottomLeft),
                                  high = rect->TransformPoint(c.topRight);
            EXPECT_TRUE(c.isVisible && low.x >= holder.x - 0.5f && low.y >= holder.y - 0.5f &&
                        high.x <= Right(holder) + 0.5f && high.y <= Top(holder) + 0.5f)
                << "a figure sticks out of its pill";
            inkLow = {std::min(inkLow.x, low.x), std::min(inkLow.y, low.y)};
            inkHigh = {std::max(inkHigh.x, high.x), std::max(inkHigh.y, high.y)};
        }
        const engine::Rect ink{inkLow.x, inkLow.y, inkHigh.x - inkLow.x, inkHigh.y - inkLow.y};
        EXPECT_GT(ShareOfColor(image, ink, figure.color()), 0.1) << "drawn";
    };

    GameplayHarness::data().magicWandHintAmount = 0;
    GameplayHarness::data().letterFindHintAmount = 0;
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/002.json"));
    game.advance(1.2);  // the ads have loaded: the watch-ad button is ready
    HintButtonsProvider& row = *game.field().HintButtonsProvider();
    engine::Image image = game.screenshot("hint-prices-540x960.png");
    expectReadable(image, *row.MagicWand().priceText, "wand price");
    expectReadable(image, *row.Hint().priceText, "find-letter price");
    auto* reward = row.watchAd->gameObject()->FindChild("Ready")->FindChild("RewardPanel");
    engine::Text& rewardText = *reward->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(rewardText.text(), "+" + std::to_string(HintButtonsProvider::WatchAdReward));
    expectReadable(image, rewardText, "ad reward");

    GameplayHarness::data().magicWandHintAmount = 12;
    GameplayHarness::data().letterFindHintAmount = 99;
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::ShippedLevel("Levels/Classic/002.json"));
    game.advance(0.3);
    image = game.screenshot("hint-counts-540x960.png");
    HintButtonsProvider& counted = *game.field().HintButtonsProvider();
    expectReadable(image, *counted.MagicWand().amountText, "wand count");
    expectReadable(image, *counted.Hint().amountText, "find-letter count");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(GameplayHarness::Portrait, GameplayHarness::Tablet,
                                           GameplayHarness::TallPhone),
                         [](const auto& info) { return Tag(info.param); });

}  // namespace
