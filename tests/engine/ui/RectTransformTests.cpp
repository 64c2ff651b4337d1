/*
 * Pins down how a rectangle's anchors, pivot, anchored position, size, turn and scale become
 * places in world space, and how those places turn back into stored values when a caller sets a
 * world position or changes the parent. The fixture supplies a root of known size, and expected
 * corners are worked out by hand against it. Corners are read as bottom-left, top-left, top-right,
 * bottom-right, in the rectangle's own orientation. The closing tests look at the rotation and
 * matrix arithmetic by itself, without objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

using engine::CreateUIObject;
using engine::Lerp;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float Tolerance = 1e-3f;

// A root rectangle covering (0, 0) to (400, 200) in world space.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        root = CreateUIObject("root");
        root->SetSizeDelta({400, 200});
        root->SetAnchoredPosition({200, 100});
    }
    engine::Runtime runtime;
    RectTransform* root = nullptr;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 bottomLeft, topRight;
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheCornersInTheParent) {
    // The size is the anchor span plus sizeDelta, and the pivot lies at its own fraction of that
    // span plus anchoredPosition. In the last case the anchors span x 100 to 300 and y 0 to 200,
    // so the size is 200 by 200 - 100 = 100, and the pivot sits at (100 + 10, 0), giving corners
    // (110, 0) and (310, 100).
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 0}, {250, 125, 0}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 0},
         {390, 190, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 20}, {5, 6, 0}, {15, 26, 0}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10}, {385, 185, 0}, {395, 195, 0}},
        {"top bar hanging from its pivot",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {0, 170, 0},
         {400, 200, 0}},
        {"anchors apart, pivot off centre",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {10, 0},
         {0, -100},
         {110, 0, 0},
         {310, 100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* child = CreateUIObject("child", root);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        const auto corners = child->GetWorldCorners();
        EXPECT_VEC3_NEAR(corners[0], c.bottomLeft);
        EXPECT_VEC3_NEAR(corners[2], c.topRight);
        EXPECT_VEC3_NEAR(corners[1], (Vector3{c.bottomLeft.x, c.topRight.y, 0}));
        EXPECT_VEC3_NEAR(corners[3], (Vector3{c.topRight.x, c.bottomLeft.y, 0}));
        // The world position is the pivot.
        EXPECT_VEC3_NEAR(child->position(), (Vector3{Lerp(c.bottomLeft.x, c.topRight.x, c.pivot.x),
                                                     Lerp(c.bottomLeft.y, c.topRight.y, c.pivot.y), 0}));
    }
}

TEST_F(RectTransformTest, CornersFollowTheRectanglesOwnOrientation) {
    auto* child = CreateUIObject("child", root);
    child->SetSizeDelta({100, 50});
    // The turn takes an offset (x, y) from the centre to (-y, x): the bottom-left (-50, -25)
    // becomes (25, -50), which is (225, 50) in the world.
    child->SetLocalEulerAngles({0, 0, 90});
    const auto turned = child->GetWorldCorners();
    // A quarter turn counter-clockwise about the centre (200, 100): its own bottom-left is now
    // at the bottom-right on screen.
    EXPECT_VEC3_NEAR(turned[0], (Vector3{225, 50, 0}));
    EXPECT_VEC3_NEAR(turned[2], (Vector3{175, 150, 0}));

    child->SetLocalEulerAngles({0, 0, 180});
    const auto flipped = child->GetWorldCorners();
    // Corner 2 minus corner 0 (a screen rectangle measured this way) is negative both ways.
    EXPECT_NEAR(flipped[2].x - flipped[0].x, -100, Tolerance);
    EXPECT_NEAR(flipped[2].y - flipped[0].y, -50, Tolerance);
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheParentReachTheChild) {
    root->SetLocalScale({2, 2, 2});
    auto* child = CreateUIObject("child", root);
    // Both anchors sit on the parent's bottom-left corner, so anchoredPosition counts from there
    // and not from the root's pivot: (10, 0) is (-190, -100) seen from the pivot.
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    child->SetAnchoredPosition({10, 0});
    child->SetSizeDelta({10, 10});
    // The root's pivot stays at (200, 100); its own rectangle now spans 800 × 400 pixels.
    EXPECT_VEC3_NEAR(child->position(), (Vector3{200 + (-200 + 10) * 2, 100 - 100 * 2, 0}));
    EXPECT_VEC3_NEAR(child->lossyScale(), (Vector3{2, 2, 2}));

    root->SetLocalEulerAngles({0, 0, 90});
    // Local (-190, -100) from the root's pivot, turned a quarter and doubled.
    EXPECT_VEC3_NEAR(child->position(), (Vector3{200 + 200, 100 - 380, 0}));
    EXPECT_VEC3_NEAR(child->InverseTransformPoint(child->position()), (Vector3{0, 0, 0}));
}

TEST_F(RectTransformTest, WorldPositionCanBeSetUnderATurnedScaledParent) {
    root->SetLocalEulerAngles({0, 0, 30});
    // With a turn and unequal scale above it, the child cannot reach a world position by plain
    // subtraction; setting one has to undo the parent's whole transform and then allow for the
    // stretched top anchors.
    root->SetLocalScale({0.5f, 2, 1});
    auto* child = CreateUIObject("child", root);
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({1, 1});
    child->SetPosition({321, -45, 0});
    EXPECT_VEC3_NEAR(child->position(), (Vector3{321, -45, 0}));
    child->SetLocalPosition({12, 34, 5});
    EXPECT_VEC3_NEAR(child->localPosition(), (Vector3{12, 34, 5}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    auto* from = CreateUIObject("from", root);
    from->SetLocalEulerAngles({0, 0, 30});
    from->SetLocalScale({2, 2, 1});
    from->SetAnchoredPosition({-50, 20});
    auto* to = CreateUIObject("to", root);
    to->SetLocalEulerAngles({0, 0, -45});
    to->SetLocalScale({0.5f, 0.5f, 1});
    // Anchored to another corner, as well as turned and scaled differently, so that keeping the
    // world place needs new values for position, rotation and scale.
    to->SetAnchorMin({1, 0});
    to->SetAnchorMax({1, 0});

    auto* moving = CreateUIObject("moving", from);
    moving->SetSizeDelta({40, 10});
    moving->SetAnchoredPosition({7, 9});
    moving->SetLocalEulerAngles({0, 0, 10});
    const auto before = moving->GetWorldCorners();

    moving->SetParent(to, true);
    EXPECT_EQ(moving->parent(), to);
    const auto after = moving->GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_VEC3_NEAR(after[i], before[i]);
    // Turns about z add up: 30 from the old parent and 10 of its own give 40. Under the new parent
    // at -45 the local turn has to become 85, and the local scale 2 / 0.5 = 4.
    EXPECT_NEAR(Quaternion::Angle(moving->rotation(), Quaternion::Euler(0, 0, 40)), 0, 0.01f);
    EXPECT_VEC3_NEAR(moving->lossyScale(), (Vector3{2, 2, 1}));

    const Vector2 local = moving->anchoredPosition();
    moving->SetParent(from, false);
    EXPECT_EQ(moving->anchoredPosition(), local);
    EXPECT_EQ(moving->gameObject()->parent(), from->gameObject());
}

TEST_F(RectTransformTest, ObjectsWithoutARectangleInBetweenAreSkipped) {
    auto* plain = engine::GameObject::Create("plain", root->gameObject());
    auto* object = engine::GameObject::Create("inner", plain);
    auto* inner = object->AddComponent<RectTransform>();
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({0, 0});
    // The parent is the nearest ancestor that has a rectangle, so the anchors refer to the root
    // and the pivot lands on its bottom-left corner.
    EXPECT_EQ(inner->parent(), root);
    EXPECT_VEC3_NEAR(inner->position(), (Vector3{0, 0, 0}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForStretching) {
    auto* child = CreateUIObject("child", root);
    child->SetAnchorMin({0.25f, 0});
    child->SetAnchorMax({0.75f, 1});
    // The anchors already span 200 units each way (half of 400, all of 200), so sizeDelta must
    // hold the difference: 150 - 200 = -50 and 50 - 200 = -150.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_NEAR(child->rect().width, 150, Tolerance);
    EXPECT_NEAR(child->rect().height, 50, Tolerance);
    EXPECT_NEAR(child->sizeDelta().x, -50, Tolerance);
    EXPECT_NEAR(child->sizeDelta().y, -150, Tolerance);
}

TEST_F(RectTransformTest, SiblingOrderIsTheSceneObjectsOrder) {
    auto* a = CreateUIObject("a", root);
    auto* b = CreateUIObject("b", root);
    auto* c = CreateUIObject("c", root);
    // The order goes from a b c to b c a, then c b a, and finally c a b, as moving one child
    // shifts the others along.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(root->gameObject()->GetChild(0), c->gameObject());
    b->SetSiblingIndex(2);
    EXPECT_EQ(root->GetChild(2), b);
    EXPECT_EQ(root->childCount(), 3);
}

// In the opposite order the first result would differ: the turn about y takes x to -z, which the
// turn about z leaves alone.
TEST(Rotation, EulerAnglesApplyZThenXThenY) {
    // A quarter turn about z takes x to y, which a quarter turn about y then leaves alone.
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 90, 90) * Vector3{1, 0, 0}, (Vector3{0, 1, 0}));
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 0) * Vector3{0, 0, 1}, (Vector3{0, -1, 0}));
}

TEST(Rotation, EulerAnglesRoundTrip) {
    // Includes a full turn, which is the same as none, and x at 90, where turns about y and z
    // share an axis and only their combination can be recovered.
    const Vector3 cases[] = {{0, 0, 0},    {0, 0, 90},     {0, 0, 270}, {0, 720 - 360, 0},
                             {10, 20, 30}, {350, 180, 45}, {0, 0, 180}, {90, 0, 0}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.eulerAngles();
        // The angles may differ (several triples give one rotation) but the rotation may not.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), q), 0, 0.05f);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
    }
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles(), (Vector3{0, 0, 270}));
}

TEST(Rotation, CollapsedTransformsInvertToZeroInsteadOfNaN) {
    // Zero scale flattens space to a point, so no true inverse exists and dividing by the
    // determinant would give infinities or NaN; the expected answer is plain zero, compared
    // exactly.
    const auto m = engine::Matrix4x4::TRS({5, 6, 0}, Quaternion::Identity(), {0, 0, 0});
    const Vector3 p = m.Inverse().MultiplyPoint({1, 2, 3});
    EXPECT_EQ(p, (Vector3{0, 0, 0}));
    const auto n = engine::Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    EXPECT_VEC3_NEAR(n.Inverse().MultiplyPoint(n.MultiplyPoint({1, 2, 3})), (Vector3{1, 2, 3}));
}
