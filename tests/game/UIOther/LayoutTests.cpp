// Canvas metrics, the fitters, the follower, the input blocker and the rectangle helpers.
#include <gtest/gtest.h>

#include "UIOther/AllSizeFitter.h"
#include "UIOther/CopySizeAndPos.h"
#include "UIOther/DynamicBlocker.h"
#include "UIOther/MainCanvas.h"
#include "UIOther/WidthSizeFitter.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

// Tolerance for lengths and positions that went through float scaling or rotation.
constexpr float Eps = 1e-3f;

class LayoutTest : public ::testing::Test {
protected:
    // A parent rectangle of the given size with a child under it.
    RectTransform* Parent(Vector2 size) {
        // Has no parent of its own, so its size delta is its actual size.
        auto* parent = engine::CreateUIObject("parent");
        parent->SetSizeDelta(size);
        return parent;
    }
    // Adds a component whose designer values are set before it wakes.
    template <class T>
    T* AddTo(RectTransform* rect, const std::function<void(T&)>& setUp) {
        // Waking is put off while the object is inactive. Added to an active object, the component
        // would wake with its default values before setUp could change them.
        rect->gameObject()->SetActive(false);
        auto* component = rect->gameObject()->AddComponent<T>();
        setUp(*component);
        rect->gameObject()->SetActive(true);
        return component;
    }
    // A stand-in root canvas with a chosen size in canvas units and scale factor.
    void MakeCanvas(Vector2 size, float scale) {
        auto* canvas = engine::CreateUIObject("canvas");
        canvas->SetSizeDelta(size);
        // The scale stands for the factor from canvas units to screen pixels: 720 by 1280 at 1.5
        // covers 1080 by 1920 on the screen.
        canvas->SetLocalScale({scale, scale, 1});
        canvas->gameObject()->AddComponent<MainCanvas>();
    }

    engine::Runtime runtime;
};

}  // namespace

TEST_F(LayoutTest, WidthFitTakesTheParentWidthLessPaddingsUpToTheMaximum) {
    struct Case {
        float parentWidth, padding, maxWidth, expected;
    };
    // The padding is taken from both sides: 1000 - 2 * 20 = 960. A maximum of 0 means no limit,
    // and 300 caps the 960. With a parent of 30 the result is 30 - 40 = -10, which is kept
    // negative and not raised to zero.
    for (const Case& c : {Case{1000, 20, 0, 960}, Case{1000, 20, 300, 300}, Case{30, 20, 0, -10}}) {
        auto* child = engine::CreateUIObject("child", Parent({c.parentWidth, 100}));
        child->SetSizeDelta({50, 40});
        auto* fitter = AddTo<WidthSizeFitter>(child, [&](WidthSizeFitter& f) {
            f.minPadding = c.padding;
            f.maxWidth = c.maxWidth;
        });
        fitter->UpdateSize();
        EXPECT_NEAR(child->rect().width, c.expected, Eps) << c.parentWidth << " " << c.padding << " " << c.maxWidth;
        // The height is not the fitter's business and stays as set.
        EXPECT_NEAR(child->rect().height, 40, Eps);
    }
}

TEST_F(LayoutTest, WidthFitByScaleMeasuresAgainstTheWidthAtCreation) {
    auto* child = engine::CreateUIObject("child", Parent({400, 100}));
    child->SetSizeDelta({800, 100});
    // The child is already 800 wide when the fitter wakes, and that width is the base of the
    // scale: 400 / 800 = 0.5, applied to all three axes.
    auto* fitter = AddTo<WidthSizeFitter>(child, [](WidthSizeFitter& f) { f.useScaleToFit = true; });
    runtime.Step(0.1);  // it fits itself every frame
    EXPECT_EQ(child->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(child->rect().width, 800, Eps) << "the size is left alone";
    (void)fitter;
}

TEST_F(LayoutTest, ScaleFitBesideAnAnimatorWarnsOfTheConflict) {
    LogCapture log;
    auto* parent = Parent({400, 100});
    // Builds one child that fits by size and one that fits by scale. A single warning in total
    // shows that the first is not complained about.
    for (bool scaleToFit : {false, true}) {
        engine::Instantiate([&] {
            auto* child = engine::CreateUIObject("child", parent);
            child->gameObject()->AddComponent<engine::Animator>();
            // The flag is set inside Instantiate, before the new components wake, so the check on
            // waking sees it.
            child->gameObject()->AddComponent<WidthSizeFitter>()->useScaleToFit = scaleToFit;
            return child;
        });
    }
    EXPECT_EQ(log.Count("engine::Animator and WidthSizeFitter will conflict if animator is controlling scale!"), 1);
}

TEST_F(LayoutTest, SizeFitCapsOnlyTheAxesWithAMaximum) {
    auto* child = engine::CreateUIObject("child", Parent({800, 1000}));
    // Width: 800 - 2 * 10 = 780, with no cap because its maximum is 0. Height: 1000 - 2 * 20 =
    // 960, capped at 500.
    AddTo<AllSizeFitter>(child, [](AllSizeFitter& f) {
        f.minPadding = {10, 20};
        f.maxSize = {0, 500};
    });
    runtime.Step(0.1);
    EXPECT_NEAR(child->rect().width, 780, Eps);
    EXPECT_NEAR(child->rect().height, 500, Eps);
}

TEST_F(LayoutTest, FollowerCopiesWhatItIsToldAndStopsWhenTheTargetGoes) {
    auto* target = engine::CreateUIObject("target");
    target->SetSizeDelta({300, 200});
    target->SetPosition({400, 500, 0});
    // A scale other than one, so that copying it by mistake would be noticed.
    target->SetLocalScale({2, 2, 1});
    auto* follower = engine::CreateUIObject("follower");
    follower->SetSizeDelta({10, 20});
    AddTo<CopySizeAndPos>(follower, [&](CopySizeAndPos& c) {
        c.SetTarget(target);
        // Just the width and the position are asked for, so the follower must keep its own height
        // of 20.
        c.copySizeX = true;
        c.copyPos = true;
    });
    runtime.Step(0.1);
    EXPECT_EQ(follower->sizeDelta(), (Vector2{300, 20}));
    EXPECT_EQ(follower->position(), (engine::Vector3{400, 500, 0}));
    EXPECT_EQ(follower->localScale(), engine::Vector3::One()) << "scale is not copied unless asked";

    engine::Object::Destroy(target->gameObject());
    // Completes the destruction. The size set next would be overwritten in the following step if
    // the follower still copied from the old target.
    runtime.Step(0.1);
    follower->SetSizeDelta({1, 2});
    runtime.Step(0.1);
    EXPECT_EQ(follower->sizeDelta(), (Vector2{1, 2})) << "a destroyed target is no longer followed";
}

TEST_F(LayoutTest, BlockerLeavesAHoleOverTheTarget) {
    // The screen is 1080 by 1920 pixels, while the blockers are sized in canvas units, so the
    // distances on the screen are divided by 1.5.
    MakeCanvas({720, 1280}, 1.5f);
    auto* blockerObject = engine::CreateUIObject("blocker");
    auto* blocker = blockerObject->gameObject()->AddComponent<DynamicBlocker>();
    RectTransform* sides[4];
    for (auto*& side : sides) side = engine::CreateUIObject("side", blockerObject);
    blocker->leftBlocker = sides[0];
    blocker->rightBlocker = sides[1];
    blocker->topBlocker = sides[2];
    blocker->bottomBlocker = sides[3];

    auto* target = engine::CreateUIObject("button");
    target->SetSizeDelta({300, 150});
    target->SetPosition({450, 675, 0});  // screen rectangle (300, 600) to (600, 750)

    // A null target means there is nothing to leave open, and all four sides are switched off.
    blocker->SetTarget(nullptr);
    for (auto* side : sides) EXPECT_FALSE(side->gameObject()->activeSelf());
    blocker->SetTarget(target);
    for (auto* side : sides) EXPECT_TRUE(side->gameObject()->activeSelf());
    // Left: 300 / 1.5 = 200. Right: (1080 - 600) / 1.5 = 320. Top: (1920 - 750) / 1.5 = 780.
    // Bottom: 600 / 1.5 = 400.
    EXPECT_NEAR(sides[0]->sizeDelta().x, 200, Eps);
    EXPECT_NEAR(sides[1]->sizeDelta().x, 320, Eps);
    EXPECT_NEAR(sides[2]->sizeDelta().y, 780, Eps);
    EXPECT_NEAR(sides[3]->sizeDelta().y, 400, Eps);
    EXPECT_EQ(sides[0]->sizeDelta().y, 0) << "stretched along its edge";
}

TEST_F(LayoutTest, CanvasMetricsReadTheRootRectangle) {
    // The metrics are static but need a living canvas. When run after the blocker test in the same
    // process, this also requires that its canvas is no longer held.
    EXPECT_THROW(MainCanvas::canvasSize(), engine::NullReferenceError);
    MakeCanvas({720, 1280}, 1.5f);
    EXPECT_EQ(MainCanvas::canvasSize(), (Vector2{720, 1280}));
    EXPECT_FLOAT_EQ(MainCanvas::scaleFactor(), 1.5f);
}

TEST_F(LayoutTest, ScreenRectOfATurnedRectangleHasANegativeSize) {
    auto* rect = engine::CreateUIObject("rect");
    rect->SetSizeDelta({100, 50});
    rect->SetPosition({200, 300, 0});
    const auto plain = Extensions::GetScreenRect(rect);
    // The position is that of the centre: 200 - 100 / 2 = 150 and 300 - 50 / 2 = 275.
    EXPECT_NEAR(plain.x, 150, Eps);
    EXPECT_NEAR(plain.y, 275, Eps);
    EXPECT_NEAR(plain.width, 100, Eps);
    rect->SetLocalEulerAngles({0, 0, 180});
    const auto turned = Extensions::GetScreenRect(rect);
    // The rectangle is measured from its own first corner to the opposite one. Half a turn carries
    // that first corner to the right, 200 + 50 = 250, so the size runs backwards.
    EXPECT_NEAR(turned.x, 250, Eps);
    EXPECT_NEAR(turned.width, -100, Eps);
    EXPECT_NEAR(turned.height, -50, Eps);
}

TEST_F(LayoutTest, PivotMovesWithoutMovingTheRectangle) {
    auto* parent = engine::CreateUIObject("parent");
    // A turned and scaled parent makes the compensation visible. Raising the pivot from the centre
    // to the top edge is 20 units along the rectangle's y, which the parent turns into 40 screen
    // units along x. Correcting in the wrong space would shift the rectangle.
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    auto* rect = engine::CreateUIObject("rect", parent);
    rect->SetSizeDelta({100, 40});
    rect->SetAnchoredPosition({30, -10});
    const auto before = Extensions::GetScreenRect(rect);
    Extensions::SetPivot(rect, {0.5f, 1});
    const auto after = Extensions::GetScreenRect(rect);
    EXPECT_EQ(rect->pivot(), (Vector2{0.5f, 1}));
    EXPECT_NEAR(after.x, before.x, Eps);
    EXPECT_NEAR(after.y, before.y, Eps);
    EXPECT_NEAR(after.width, before.width, Eps);
    EXPECT_NEAR(after.height, before.height, Eps);
    Extensions::SetPivot(nullptr, {0, 0});  // harmless
}

TEST_F(LayoutTest, ShowAndHideTouchAlphaAndRaycastsOnly) {
    auto* group = engine::CreateUIObject("panel")->gameObject()->AddComponent<engine::CanvasGroup>();
    // Set to false beforehand, so that a Show which also turned interaction on would be caught.
    group->SetInteractable(false);
    Extensions::Hide(group);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    Extensions::Show(group);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    // A missing group is an error here, unlike the null rectangle that SetPivot accepts.
    EXPECT_THROW(Extensions::Show(nullptr), engine::NullReferenceError);
}
