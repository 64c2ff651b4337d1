#pragma once
// What the mode screens' pictures must show: parts whole on the screen, texts with every letter
// laid out inside their own width, and enough of a colour in a region of a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Gameplay/WinAnimations/WinAnimations.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/UiBuild.h"
#include "support/GameHarness.h"

namespace pictures {

struct Shape {
    const char* name;
    engine::Vector2Int screen;
};
// The phone's own shape, a wider one and a taller one.
inline const Shape Shapes[] = {{"9x16", {540, 960}}, {"3x4", {768, 1024}}, {"9x21", {540, 1260}}};

// The component's rectangle lies whole on the screen.
inline void ExpectOnScreen(const engine::Component& part, engine::Vector2Int screen,
                           const std::string& what) {
    const auto corners = engine::GetRectTransform(part.gameObject())->GetWorldCorners();
    EXPECT_GE(corners[0].x, -0.5f) << what;
    EXPECT_GE(corners[0].y, -0.5f) << what;
    EXPECT_LE(corners[2].x, screen.x + 0.5f) << what;
    EXPECT_LE(corners[2].y, screen.y + 0.5f) << what;
}

// Every letter of the text is laid out (none dropped with a cut line), within the text's own
// width and on the screen.
inline void ExpectTextWhole(engine::Text& text, engine::Vector2Int screen, const std::string& what) {
    auto* rect = engine::GetRectTransform(text.gameObject());
    const engine::Rect local = rect->rect();
    ASSERT_GT(text.textInfo().characterCount, 0) << what << " shows nothing";
    for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
        if (c.character == U' ' || c.character == U'\n') continue;
        EXPECT_TRUE(c.isVisible) << what << ": a letter is cut off";
        EXPECT_GE(c.bottomLeft.x, local.x - 1) << what << " runs out on the left";
        EXPECT_LE(c.topRight.x, local.x + local.width + 1) << what << " runs out on the right";
        const engine::Vector3 low = rect->TransformPoint(c.bottomLeft);
        const engine::Vector3 high = rect->TransformPoint(c.topRight);
        EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= screen.x + 0.5f &&
                    high.y <= screen.y + 0.5f)
            << what << " leaves the screen";
    }
}

// At least `share` of the part's rectangle in the picture is near the colour.
inline void ExpectColorIn(const GameHarness& game, const engine::Image& image, const engine::Component& part,
                          engine::Color color, double share, const std::string& what,
                          float tolerance = 0.15f) {
    EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(part), color, tolerance), share) << what;
}

// The tallest run of the rectangle's pixel rows drawn in nothing but the colour (a card's paper):
// an empty band of the card, in pixels. The card's rounded sides are left out.
inline int TallestPlainBand(const engine::Image& image, GameHarness::PixelRect card, engine::Color color,
                            float tolerance = 0.08f) {
    const int side = (card.right - card.left) / 12;
    int tallest = 0, run = 0;
    for (int y = card.top; y < card.bottom; ++y) {
        bool plain = true;
        for (int x = card.left + side; plain && x < card.right - side; ++x) {
            const engine::Color c = image.GetPixel(x, y);
            plain = std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) <= tolerance;
        }
        run = plain ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// No band of the card is left empty taller than a row of its content: the card is as big as
// what it shows.
inline void ExpectNoEmptyBand(const GameHarness& game, const engine::Image& image,
                              const engine::Component& card, engine::Color paper, const std::string& what) {
    constexpr float RowOfContent = 150;  // canvas units: about a button's height
    const auto pixels = game.ScreenRectOf(card);
    EXPECT_LT(TallestPlainBand(image, pixels, paper), RowOfContent * MainCanvas::scaleFactor())
        << what << " has an empty band";
}

// Until the win stripe has crossed to the middle of the screen, where it rests a moment.
inline bool StripeInTheMiddle(GameHarness& game, const WinAnimations& win) {
    const bool arrived = game.run_until([&] { return win.winStripe->anchoredPosition().x >= 0; }, 8);
    game.advance(0.3);
    return arrived;
}

// The win stripe in the picture says the mode's words, whole and in ink, with its stars on the
// screen beside them, not over them.
inline void ExpectStripeSays(const GameHarness& game, const engine::Image& image, const WinAnimations& win,
                             const std::string& words, engine::Vector2Int screen) {
    engine::Text& text = *win.winStripeText;
    EXPECT_EQ(text.text(), words);
    ExpectTextWhole(text, screen, "the stripe's words");
    ExpectColorIn(game, image, text, UiBuild::Ink, 0.01, "the stripe's words show");
    auto* rect = engine::GetRectTransform(text.gameObject());
    float low = 1e9f, high = -1e9f;
    for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
        if (!c.isVisible) continue;
        low = std::min(low, rect->TransformPoint(c.bottomLeft).x);
        high = std::max(high, rect->TransformPoint(c.topRight).x);
    }
    ASSERT_EQ(rect->childCount(), 2) << "a star on each side";
    for (int i = 0; i < 2; ++i) {
        const auto corners = rect->GetChild(i)->GetWorldCorners();
        EXPECT_TRUE(corners[2].x <= low || corners[0].x >= high) << "a star lies over the words";
        ExpectOnScreen(*rect->GetChild(i), screen, "a star");
    }
}

// The mean brightness of a rectangle of the picture, 0 (black) to 1 (white).
inline double Brightness(const engine::Image& image, GameHarness::PixelRect rect) {
    double sum = 0;
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x, ++count) {
            const engine::Color c = image.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return count ? sum / count : 0;
}

// The panel is opaque: the middle half of it shows its own colour, nothing of what lies behind it
// blended in, wherever its texts leave it free (`share` of it at least).
inline void ExpectOpaque(const GameHarness& game, const engine::Image& image, const engine::UIImage& panel,
                         double share, const std::string& what) {
    auto box = game.ScreenRectOf(panel);
    const int quarterWidth = (box.right - box.left) / 4, quarterHeight = (box.bottom - box.top) / 4;
    box = {box.left + quarterWidth, box.top + quarterHeight, box.right - quarterWidth,
           box.bottom - quarterHeight};
    EXPECT_EQ(panel.color().a, 1) << what;
    EXPECT_GT(GameHarness::ShareOfColor(image, box, panel.color(), 0.02f), share)
        << what << " lets the background through";
}

// The card a win panel content stands on: the picture its buttons' holder lies on.
inline const engine::UIImage& WinCard(const WinPanelContent& content) {
    const auto* card = content.buttonAnimationsTransform->parent()->GetComponent<engine::UIImage>();
    if (!card) throw std::runtime_error("The win content's buttons lie on no card");
    return *card;
}

}  // namespace pictures
