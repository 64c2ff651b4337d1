// The top bar's two button groups slide out at level end by half the canvas width, measured when
// the slide is built, and come back at once when the screen is shown again.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"
#include "UIOther/MainCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "support/TempFolder.h"

namespace {

using engine::Vector2;

// 1/64 is exact in binary, so added frames gather no rounding error and a slide of HideTime takes
// exactly 32 frames. The exact position checks rely on this.
constexpr double Frame = 1.0 / 64;
constexpr float HideTime = 0.5f;

class TopPanelAnimationsTest : public ::testing::Test {
protected:
    TopPanelAnimationsTest() {
        engine::UI::Install(runtime, {1080, 1920});
        animations = engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            auto* topBar = engine::CreateUIObject("TopBar", canvas);
            auto* component = topBar->gameObject()->AddComponent<GameplayTopPanelAnimations>();
            component->leftButtons = Group("LeftButtons", topBar, 0);
            component->rightButtons = Group("RightButtons", topBar, 1);
            component->hideAnimationTime = HideTime;
            return component;
        });
        runtime.Step(Frame);
    }
    // Anchors and pivot share one top corner, left for side 0 and right for side 1. At rest the
    // anchored position is therefore (0, 0), and its x is directly the distance slid.
    static engine::RectTransform* Group(const char* name, engine::RectTransform* parent, float side) {
        auto* group = engine::CreateUIObject(name, parent);
        group->SetAnchorMin({side, 1});
        group->SetAnchorMax({side, 1});
        group->SetPivot({side, 1});
        return group;
    }
    void Advance(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) runtime.Step(Frame);
    }
    Vector2 Left() const { return animations->leftButtons->anchoredPosition(); }
    Vector2 Right() const { return animations->rightButtons->anchoredPosition(); }

    TempFolder folder;
    // Needs folder to be declared first, because its path goes into the options here; the runtime
    // is also destroyed before the folder.
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 5}};
    engine::RectTransform* canvas = nullptr;
    GameplayTopPanelAnimations* animations = nullptr;
};

TEST_F(TopPanelAnimationsTest, BothGroupsSlideOutTogetherInsideTheLevelEndSequence) {
    // As the level end places it: one second in.
    auto levelEnd = engine::Tweens::NewSequence();
    // The slide is built now but starts after the interval, so both groups must still be at rest
    // after one second.
    levelEnd.AppendInterval(1).Append(animations->DoAnimations());
    Advance(1);
    EXPECT_EQ(Left(), Vector2(0, 0));
    EXPECT_EQ(Right(), Vector2(0, 0));
    // OutQuad at half time gives 1 - (1 - 0.5)² = 0.75, which puts the groups 405 of their 540
    // units out.
    Advance(HideTime / 2);
    // Each tween eases OutQuad on its own: three quarters of the way at half time.
    EXPECT_NEAR(Left().x, -540 * 0.75f, 1e-3);
    EXPECT_NEAR(Right().x, 540 * 0.75f, 1e-3);
    EXPECT_EQ(Left().y, 0);
    Advance(HideTime / 2);
    EXPECT_EQ(Left(), Vector2(-540, 0));
    EXPECT_EQ(Right(), Vector2(540, 0));
    EXPECT_FALSE(levelEnd.IsActive());
}

TEST_F(TopPanelAnimationsTest, TheDistanceIsHalfTheCanvasWidthWhenTheSlideIsBuilt) {
    struct Case {
        engine::Vector2Int screen;
        float half;
    };
    // The canvas keeps the 1080 × 1920 reference and grows where the screen has room.
    const Case cases[] = {{{1080, 1920}, 540}, {{1440, 1920}, 720}, {{1080, 2400}, 540}, {{2160, 3840}, 540}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        engine::UI::SetScreenSize(c.screen);
        auto slide = animations->DoAnimations();
        // This screen has scale 1080 / 1920 = 0.5625 and a canvas 2560 wide. A distance measured
        // during play would come out as 1280, which matches none of the cases.
        engine::UI::SetScreenSize({1440, 1080});  // the screen changes before the slide plays
        Advance(HideTime);
        EXPECT_EQ(Left(), Vector2(-c.half, 0));
        EXPECT_EQ(Right(), Vector2(c.half, 0));
        // Puts the groups back at rest, so the next case does not start from this one's end
        // position.
        animations->ResetAnimations();
    }
}

TEST_F(TopPanelAnimationsTest, ResetBringsBothGroupsBackAtOnce) {
    animations->DoAnimations();
    Advance(HideTime);
    ASSERT_EQ(Left(), Vector2(-540, 0));
    animations->ResetAnimations();
    EXPECT_EQ(Left(), Vector2(0, 0));
    EXPECT_EQ(Right(), Vector2(0, 0));
    runtime.Step(Frame);
    animations->ResetAnimations();
    EXPECT_EQ(Left(), Vector2(0, 0)) << "at rest nothing changes";
    EXPECT_EQ(Right(), Vector2(0, 0));
}

TEST_F(TopPanelAnimationsTest, WithoutTheCanvasMetricsTheSlideCannotBeBuilt) {
    // The frame after Destroy lets the component go before the slide looks for it.
    engine::Object::Destroy(canvas->gameObject()->GetComponent<MainCanvas>());
    runtime.Step(Frame);
    // A try block instead of a plain throw check, because the message is compared too. FAIL()
    // leaves the test if nothing is thrown.
    try {
        animations->DoAnimations();
        FAIL() << "no exception";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Cannot find singleton of type MainCanvas");
    }
    // The failed build must not have moved a group.
    EXPECT_EQ(Left(), Vector2(0, 0));
}

}  // namespace
