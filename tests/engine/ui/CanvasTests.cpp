/*
 * Checks how a root canvas fits its 1080 x 1920 reference to a screen. The scale factor is the
 * smaller of screen width / 1080 and screen height / 1920, and the canvas size is the screen size
 * divided by it, so one side matches the reference and the other may grow. The tests change the
 * screen through engine::UI and read the result from the canvas rectangle and its children.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

using engine::Vector2Int;
using engine::Vector3;

namespace {

// A screen in pixels with the scale and the canvas size, in canvas units, expected for it. For the
// tablet 1536 / 1080 is 1.42 and 2048 / 1920 is 1.067; the smaller wins, giving a width of 1536 /
// 1.067 = 1440.
struct ScreenCase {
    Vector2Int screen;
    float scaleFactor;
    float canvasWidth, canvasHeight;
};

class CanvasTest : public uitest::UiTest {};

}  // namespace

TEST_F(CanvasTest, TheWholeReferenceFitsAndTheCanvasCoversTheScreen) {
    const ScreenCase cases[] = {
        {{1080, 1920}, 1.0f, 1080, 1920},               // the reference itself
        {{540, 960}, 0.5f, 1080, 1920},                 // same shape, smaller
        {{1080, 2400}, 1.0f, 1080, 2400},               // a taller phone: the canvas grows in height
        {{1536, 2048}, 2048.0f / 1920, 1440, 1920},     // a tablet: the height decides
        {{1920, 1080}, 0.5625f, 1920 / 0.5625f, 1920},  // landscape desktop window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        engine::UI::SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, 1e-4f);
        EXPECT_NEAR(canvasRect->rect().width, c.canvasWidth, 0.01f);
        EXPECT_NEAR(canvasRect->rect().height, c.canvasHeight, 0.01f);
        EXPECT_NEAR(canvasRect->localScale().x, c.scaleFactor, 1e-4f);
        // World units are screen pixels: corner 0 is the bottom left and corner 2 the top right of
        // the window.
        const auto corners = canvasRect->GetWorldCorners();
        EXPECT_VEC3_NEAR(corners[0], (Vector3{0, 0, 0}), 0.01f);
        EXPECT_VEC3_NEAR(corners[2],
                         (Vector3{static_cast<float>(c.screen.x), static_cast<float>(c.screen.y), 0}), 0.01f);
    }
}

TEST_F(CanvasTest, ChildrenMeasuredInCanvasUnitsLandOnScreenPixels) {
    engine::UI::SetScreenSize({540, 960});
    auto* corner = Box("corner", {100, 200}, {50, 50});
    EXPECT_VEC3_NEAR(corner->position(), (Vector3{50, 100, 0}));
    // A rectangle stretched over the canvas follows it when the window changes shape.
    auto* full = engine::CreateUIObject("full", canvasRect);
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    // With the anchors at the parent's corners the size delta is added to the parent's size, so
    // zero means an exact cover.
    full->SetSizeDelta({0, 0});
    engine::UI::SetScreenSize({1080, 2400});
    EXPECT_NEAR(full->rect().height, 2400, 0.01f);
    EXPECT_VEC3_NEAR(full->GetWorldCorners()[2], (Vector3{1080, 2400, 0}));
}

TEST_F(CanvasTest, ACanvasMadeLaterTakesTheCurrentScreenAtOnce) {
    engine::UI::SetScreenSize({720, 1280});
    auto* second = engine::CreateUIObject("Second canvas");
    auto* secondCanvas = second->gameObject()->AddComponent<engine::Canvas>();
    EXPECT_NEAR(secondCanvas->scaleFactor(), 720.0f / 1080, 1e-4f);
    EXPECT_NEAR(second->rect().width, 1080, 0.01f);
    // A scene that moved the canvas is put back by the next frame's layout.
    second->SetLocalScale({3, 3, 3});
    // SetLocalScale holds until a frame runs; the layout in that frame restores the scale.
    runtime.Step(0.016);
    EXPECT_NEAR(second->localScale().x, 720.0f / 1080, 1e-4f);
}

TEST(CanvasWithoutUi, UsesTheReferenceScreen) {
    // A plain TEST without the fixture: no UI is set up, so the canvas falls back to the reference
    // and there is no screen to resize.
    engine::Runtime runtime;
    auto* rect = engine::CreateUIObject("Canvas");
    auto* canvas = rect->gameObject()->AddComponent<engine::Canvas>();
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_NEAR(rect->rect().width, 1080, 0.01f);
    EXPECT_THROW(engine::UI::SetScreenSize({100, 100}), std::logic_error);
}

TEST_F(CanvasTest, ACanvasBelowTheRootIsLeftToItsParent) {
    auto* inner = Box("inner", {10, 20}, {30, 40});
    inner->gameObject()->AddComponent<engine::Canvas>();
    engine::UI::SetScreenSize({540, 960});
    runtime.Step(0.016);
    EXPECT_EQ(inner->sizeDelta(), (engine::Vector2{30, 40}));
    EXPECT_EQ(inner->localScale(), (Vector3{1, 1, 1}));
    // Size and scale stay untouched; the halving from {10, 20} to {5, 10} comes from the root
    // canvas alone.
    EXPECT_VEC3_NEAR(inner->GetWorldCorners()[0], (Vector3{5, 10, 0}));
}
