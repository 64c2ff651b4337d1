#pragma once
// What the mode screens' pictures must show: parts whole on the screen, texts with every letter
// laid out inside their own width, and enough of a colour in a region of a screenshot.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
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
