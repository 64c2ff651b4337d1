// The UI shortcuts: each moves its own property to the end value and is bound to its component.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

using engine::Color;
using engine::Quaternion;
using engine::RectTransform;
using engine::RotateMode;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Starts the component shortcuts on real UI objects and checks the property they move, which
// component the tween is bound to, and what a null component does. Parent and rect are built anew
// for each test, with the parent moved and scaled so that world and local positions differ. The
// table-driven test makes a further child per case, while others tween the shared pair. The
// binding lets tests find tweens by component, kill them by it, and see them end with its object.
class ShortcutTest : public TweenFixture {
protected:
    // Through the parent, {10, 20} lands in the world at {200 + 2 * 10, 300 + 2 * 20} = {220,
    // 340}, the values that the single-axis world moves must leave alone.
    ShortcutTest() {
        parent->SetAnchoredPosition({200, 300});
        parent->SetLocalScale({2, 2, 1});
        rect->SetAnchoredPosition({10, 20});
        rect->SetSizeDelta({100, 50});
    }

    static float Gap(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // Declared before rect, whose initialiser uses it; members are built in order of declaration.
    RectTransform* parent = engine::CreateUIObject("parent");
    RectTransform* rect = engine::CreateUIObject("rect", parent);
};

}  // namespace

TEST_F(ShortcutTest, RectangleShortcutsEndOnTheirValues) {
    const struct {
        const char* what;
        // Calls in these lambdas need no engine:: prefix, because the RectTransform argument
        // brings its namespace into the lookup.
        std::function<engine::Tween(RectTransform*)> start;
        std::function<bool(const RectTransform*)> ended;
    } cases[] = {
        {"anchored position",
         [](auto* r) {
             return DOAnchorPos(r, {-30, 40.5f}, 0.5f);
         },
         [](auto* r) {
             return r->anchoredPosition() == Vector2{-30, 40.5f};
         }},
        {"anchored x", [](auto* r) { return DOAnchorPosX(r, -1080, 0.5f); },
         [](auto* r) {
             return r->anchoredPosition() == Vector2{-1080, 20};
         }},
        {"anchored y", [](auto* r) { return DOAnchorPosY(r, 75, 0.5f); },
         [](auto* r) {
             return r->anchoredPosition() == Vector2{10, 75};
         }},
        {"snapped position",
         [](auto* r) {
             return DOAnchorPos(r, {3.4f, 3.6f}, 0.5f, true);
         },
         [](auto* r) {
             // Snapping rounds both axes: {3.4, 3.6} ends on {3, 4}.
             return r->anchoredPosition() == Vector2{3, 4};
         }},
        {"anchor min",
         [](auto* r) {
             return DOAnchorMin(r, {0, 0.25f}, 0.5f);
         },
         [](auto* r) {
             return r->anchorMin() == Vector2{0, 0.25f};
         }},
        {"anchor max",
         [](auto* r) {
             return DOAnchorMax(r, {1, 1}, 0.5f);
         },
         [](auto* r) {
             return r->anchorMax() == Vector2{1, 1};
         }},
        {"size",
         [](auto* r) {
             return DOSizeDelta(r, {0, 50}, 0.5f);
         },
         [](auto* r) {
             return r->sizeDelta() == Vector2{0, 50};
         }},
        {"uniform scale", [](auto* r) { return DOScale(r, 0, 0.5f); },
         [](auto* r) {
             // One number sets all three axes, depth included.
             return r->localScale() == Vector3{0, 0, 0};
         }},
        {"scale",
         [](auto* r) {
             return DOScale(r, {1, 2, 3}, 0.5f);
         },
         [](auto* r) {
             return r->localScale() == Vector3{1, 2, 3};
         }},
        {"local rotation",
         [](auto* r) {
             return DOLocalRotate(r, {0, 0, -90}, 0.5f);
         },
         [](auto* r) { return Quaternion::Angle(r->localRotation(), Quaternion::Euler(0, 0, -90)) < 0.01f; }},
        {"added rotation",
         [](auto* r) {
             // Starts from 15 so that a full turn added on top must come back to 15; replacing the
             // rotation would leave 0.
             r->SetLocalRotation(Quaternion::Euler(0, 0, 15));
             return DOLocalRotate(r, {0, 0, 360}, 0.5f, RotateMode::LocalAxisAdd);
         },
         [](auto* r) { return Quaternion::Angle(r->localRotation(), Quaternion::Euler(0, 0, 15)) < 0.05f; }},
        {"world rotation",
         [](auto* r) {
             return DORotate(r, {0, 720, 0}, 0.5f, RotateMode::FastBeyond360);
         },
         [](auto* r) { return Quaternion::Angle(r->rotation(), Quaternion::Identity()) < 0.05f; }},
        {"world position",
         [](auto* r) {
             return DOMove(r, {500, 600, 0}, 0.5f);
         },
         [](auto* r) {
             // Compared with a margin, since the world position is worked out through the parent's
             // offset and scale.
             return Gap(r->position(), {500, 600, 0}) < 1e-3f;
         }},
        {"world x", [](auto* r) { return DOMoveX(r, 0, 0.5f); },
         [](auto* r) {
             return std::abs(r->position().x) < 1e-3f && std::abs(r->position().y - 340) < 1e-3f;
         }},
        {"world y", [](auto* r) { return DOMoveY(r, -5, 0.5f); },
         [](auto* r) {
             return std::abs(r->position().y + 5) < 1e-3f && std::abs(r->position().x - 220) < 1e-3f;
         }},
        {"jump",
         [](auto* r) {
             return DOJumpAnchorPos(r, {60, -1920}, 200, 1, 0.5f);
         },
         [](auto* r) {
             return r->anchoredPosition() == Vector2{60, -1920};
         }},
        {"shake", [](auto* r) { return DOShakeAnchorPos(r, 0.5f, 100, 100, 90, false, false); },
         [](auto* r) {
             return r->anchoredPosition() == Vector2{10, 20};
         }},
    };
    for (const auto& c : cases) {
        // A fresh child per case, so no case sees a property left changed by another.
        auto* r = engine::CreateUIObject(c.what, parent);
        r->SetAnchoredPosition({10, 20});
        auto tween = c.start(r);
        // Asked before a frame has run, so the binding must exist as soon as the shortcut returns.
        EXPECT_TRUE(Tweens::IsTweening(r)) << c.what;
        Run(0.5);
        EXPECT_TRUE(c.ended(r)) << c.what;
        EXPECT_FALSE(tween.IsActive()) << c.what;
    }
}

TEST_F(ShortcutTest, GraphicTextAndGroupShortcuts) {
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    auto* label = engine::CreateUIObject("label", parent)->gameObject()->AddComponent<engine::Text>();
    auto* group = parent->gameObject()->AddComponent<engine::CanvasGroup>();
    image->SetColor(Color(1, 0, 0, 0.5f));
    label->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    DOColor(image, Color(0, 1, 0, 1), 0.25f);
    // Fading changes alpha alone, so the other channels must keep 0.2, 0.4 and 0.6. The label has
    // a second tween running at the same time for its font size.
    DOFade(label, 0, 0.25f);
    DOFontSize(label, 72, 0.25f);
    DOFade(group, 0.25f, 0.25f);
    Run(0.25);
    EXPECT_EQ(image->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(label->color(), Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(label->fontSize(), 72);
    EXPECT_EQ(group->alpha(), 0.25f);
}

TEST_F(ShortcutTest, ShortcutsDieWithTheirComponent) {
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    int kills = 0;
    const auto counted = [&kills] { ++kills; };
    DOAnchorPos(rect, {500, 500}, 1).OnKill(counted);
    DOFade(image, 0, 1).OnKill(counted);
    // A jump of two hops still counts as one kill.
    DOJumpAnchorPos(rect, {0, -100}, 10, 2, 1).OnKill(counted);
    Run(0.25);
    engine::Object::Destroy(rect->gameObject());
    Run(1);
    EXPECT_EQ(kills, 3);
}

TEST_F(ShortcutTest, KillByComponentStopsItsShortcuts) {
    DOAnchorPosX(rect, 300, 1);
    DOScale(parent, 3, 1);
    Run(0.5);
    const float stopped = rect->anchoredPosition().x;
    // Kill returns how many tweens it ended: just the one bound to rect, while the parent's scale
    // goes on to 3.
    EXPECT_EQ(Tweens::Kill(rect), 1);
    Run(1);
    EXPECT_EQ(rect->anchoredPosition().x, stopped);
    EXPECT_EQ(parent->localScale(), (Vector3{3, 3, 3}));
}

TEST_F(ShortcutTest, MissingComponentIsANullReference) {
    // A bare nullptr has no namespace to search, so the call must be qualified. The throw comes
    // from the call itself; no frame is run.
    EXPECT_THROW(engine::DOAnchorPos(nullptr, {1, 1}, 1), engine::NullReferenceError);
    // The cast picks the group overload, as a bare nullptr would fit the one for graphics too.
    EXPECT_THROW(engine::DOFade(static_cast<engine::CanvasGroup*>(nullptr), 1, 1),
                 engine::NullReferenceError);
}
