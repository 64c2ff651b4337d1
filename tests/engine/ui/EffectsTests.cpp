/*
 * Checks two timed UI effects, the particle burst and the clip animator, by stepping the runtime
 * in known amounts and reading what they left behind. Bursts start when their object is switched
 * on and are judged by play state, particle count and drawn quads. Clips are added to an Animator,
 * started by name and judged by the properties they write and the events they raise. Step sizes
 * are part of several expected values, so changing a step can change a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "support/LogCapture.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::ParticleSystem;
using engine::Vector2;
using engine::Vector3;

namespace {

class EffectsTest : public uitest::UiTest {
protected:
    // Runs whole steps until the time is covered. The small margin keeps rounding in the sum of
    // steps from adding one more: nine times 0.05 must count as 0.45.
    void Advance(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += step) runtime.Step(step);
    }
    // Counts the quads of the whole canvas, so a test expecting an exact number must have nothing
    // else visible.
    int DrawnQuads() {
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        return static_cast<int>(list.indices.size() / 6);
    }
};

// A confetti effect, built inactive the way a scene keeps it until it is switched on.
ParticleSystem* MakeConfetti(engine::RectTransform* rect, ParticleSystem::StopAction action) {
    // Switched off before the component is added: the burst starts on activation, and by then the
    // settings below must be in place.
    rect->gameObject()->SetActive(false);
    auto* effect = rect->gameObject()->AddComponent<ParticleSystem>();
    effect->settings.count = 12;
    effect->settings.lifetimeMin = 0.5f;
    effect->settings.lifetimeMax = 1.0f;
    effect->settings.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    effect->settings.stopAction = action;
    return effect;
}

}  // namespace

TEST_F(EffectsTest, ABurstPlaysWhenSwitchedOnAndSwitchesItselfOffWhenDone) {
    auto* rect = Box("confetti", {500, 1000}, {100, 10});
    ParticleSystem* confetti = MakeConfetti(rect, ParticleSystem::StopAction::Disable);
    EXPECT_FALSE(confetti->isPlaying());

    // The second round shows that switching the object on again starts a fresh burst.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rect->gameObject()->SetActive(true);
        EXPECT_TRUE(confetti->isPlaying());
        EXPECT_EQ(DrawnQuads(), 12);
        // Still under the shortest lifetime of 0.5 s, so no particle can have ended. The next
        // advance brings the total to 1.05 s, past the longest lifetime of 1 s.
        Advance(0.45);
        EXPECT_TRUE(rect->gameObject()->activeSelf());
        Advance(0.6);
        // Every particle has lived out its life: the effect is off and draws nothing, so the next
        // switch-on plays it again.
        EXPECT_FALSE(confetti->isPlaying());
        EXPECT_FALSE(rect->gameObject()->activeSelf());
        EXPECT_EQ(DrawnQuads(), 0);
    }
}

TEST_F(EffectsTest, AnEffectThatOnlyStopsStaysOnAndCanBeReplayed) {
    auto* rect = Box("sparkles", {500, 1000}, {0, 0});
    ParticleSystem* sparkles = MakeConfetti(rect, ParticleSystem::StopAction::None);
    rect->gameObject()->SetActive(true);
    Advance(1.1);
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_TRUE(rect->gameObject()->activeSelf());
    // The object is still on, so no activation can start the burst; Play has to do it.
    sparkles->Play();
    EXPECT_EQ(sparkles->particleCount(), 12);
    sparkles->Stop();
    // Stop clears the particles at once, without waiting for their lifetimes.
    EXPECT_EQ(sparkles->particleCount(), 0);
    EXPECT_FALSE(sparkles->isPlaying());
}

TEST_F(EffectsTest, ParticlesFallUnderGravityAndFade) {
    auto* rect = Box("drop", {500, 1000}, {0, 0});
    ParticleSystem* drop = MakeConfetti(rect, ParticleSystem::StopAction::None);
    drop->settings.count = 1;
    // With no speed of its own and an emitter of size zero, the single particle starts at exactly
    // y 1000 and gravity alone moves it.
    drop->settings.speedMin = drop->settings.speedMax = 0;
    drop->settings.lifetimeMin = drop->settings.lifetimeMax = 1;
    drop->settings.gravity = 100;
    rect->gameObject()->SetActive(true);
    Advance(0.5, 0.25);
    engine::DrawList list;
    engine::UI::BuildDrawList(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    float centreY = 0;
    // The mean of the four corners is the centre, whatever the size and rotation of the quad.
    for (const auto& v : list.vertices) centreY += v.position.y / 4;
    // Two steps of 0.25 s: the speed grows to 25 then 50, the fall is 6.25 + 12.5.
    EXPECT_NEAR(centreY, 1000 - 18.75f, 1e-3f);
    // Half of the one second of life is over, and alpha has dropped from 1 to a half.
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 1e-4f);
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve linear({{0, 0}, {1, 10}, {2, 0}}, AnimationCurve::Interpolation::Linear);
    // With no interpolation named the curve eases in and out between keys by 3t^2 - 2t^3. At a
    // quarter of the way that is 0.15625, times 10 gives 1.5625.
    const AnimationCurve smooth({{0, 0}, {1, 10}});
    struct Case {
        const AnimationCurve& curve;
        float time, value;
    };
    // Times before the first key and after the last take that key's value; there is no
    // extrapolation.
    const Case cases[] = {{linear, -1, 0},   {linear, 0.25f, 2.5f},    {linear, 1.5f, 5}, {linear, 3, 0},
                          {smooth, 0.5f, 5}, {smooth, 0.25f, 1.5625f}, {smooth, 1, 10}};
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4f) << c.time;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

namespace {

// Adds an animated gift with a lid as its child and two clips: Open, which runs once, and Pulse,
// which loops. The constructor starts neither, so each test picks the clip and the moment.
class AnimatorTest : public EffectsTest {
protected:
    AnimatorTest() {
        gift = ImageBox("gift", {100, 100}, {100, 100});
        lid = ImageBox("lid", {0, 0}, {10, 10}, gift->rectTransform());
        group = gift->gameObject()->AddComponent<engine::CanvasGroup>();
        animator = gift->gameObject()->AddComponent<Animator>();
        // Each event is kept with the number of the frame that raised it, so the tests can check
        // the moment as well as the name.
        animator->onAnimationEvent.AddListener([this](const std::string& name) {
            events.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
        });

        AnimationClip open;
        open.name = "Open";
        open.length = 1;
        // An empty path means the animator's own object; "lid" finds the child of that name. The
        // alpha curve ends at 0.5 s and holds 1 for the rest of the clip.
        open.tracks = {
            {"", AnimatedProperty::ScaleX,
             AnimationCurve({{0, 0}, {1, 1}}, AnimationCurve::Interpolation::Linear)},
            {"", AnimatedProperty::ScaleY,
             AnimationCurve({{0, 0}, {1, 1}}, AnimationCurve::Interpolation::Linear)},
            {"", AnimatedProperty::CanvasGroupAlpha, AnimationCurve({{0, 0}, {0.5f, 1}})},
            {"lid", AnimatedProperty::RotationZ,
             AnimationCurve({{0, 0}, {1, 90}}, AnimationCurve::Interpolation::Linear)},
            {"lid", AnimatedProperty::AnchoredPositionY, AnimationCurve({{0, 0}, {1, 40}})},
            {"lid", AnimatedProperty::ColorA, AnimationCurve({{0, 1}, {1, 0.5f}})},
        };
        open.events = {{0.5f, "OnAnimationCallback"}, {1, "Done"}};
        animator->AddClip(open);

        AnimationClip pulse;
        pulse.name = "Pulse";
        pulse.length = 0.4f;
        pulse.loop = true;
        pulse.tracks = {{"", AnimatedProperty::ScaleZ, AnimationCurve({{0, 1}, {0.2f, 2}, {0.4f, 1}})}};
        // An event at time 0 belongs to each pass of the loop, the first one included.
        pulse.events = {{0, "Beat"}};
        animator->AddClip(pulse);
    }

    engine::UIImage* gift = nullptr;
    engine::UIImage* lid = nullptr;
    engine::CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AnimatorTest, AClipMovesItsTargetsAndRaisesItsEventsOnceEach) {
    lid->rectTransform()->SetLocalEulerAngles({30, 0, 0});
    animator->Play();
    EXPECT_TRUE(animator->IsPlaying("Open"));
    // The start pose applies at once.
    EXPECT_EQ(gift->rectTransform()->localScale().x, 0);
    EXPECT_EQ(group->alpha(), 0);

    Advance(0.25, 0.25);
    EXPECT_NEAR(gift->rectTransform()->localScale().y, 0.25f, 1e-5f);
    // The alpha curve is 0.5 s long, so 0.25 s is its middle, where easing and a straight line
    // agree on 0.5.
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    // Only z turns; the x it had stays.
    EXPECT_NEAR(lid->rectTransform()->localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(lid->rectTransform()->localEulerAngles().x, 30, 1e-3f);
    EXPECT_TRUE(events.empty());

    Advance(0.25, 0.25);
    // The second step of 0.25 s lands on 0.5 s exactly, and an event at that very time is already
    // due.
    EXPECT_EQ(events, (std::vector<std::string>{"OnAnimationCallback@2"}));
    // Runs 0.5 s past the end of the clip, to show that Done comes in the fourth frame and is not
    // repeated.
    Advance(1.0, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"OnAnimationCallback@2", "Done@4"}));
    EXPECT_FALSE(animator->isPlaying());
    // The end pose stays.
    EXPECT_EQ(gift->rectTransform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(lid->rectTransform()->anchoredPosition(), (Vector2{0, 40}));
    EXPECT_EQ(lid->color().a, 0.5f);
}

TEST_F(AnimatorTest, PlayingAgainRestartsAndLoopingClipsRaiseTheirEventsEveryPass) {
    animator->Play("Open");
    // Far enough to raise the event at 0.5 s but not Done at 1 s.
    Advance(0.75, 0.25);
    animator->Play("Open");
    EXPECT_EQ(gift->rectTransform()->localScale().x, 0);
    // From the restart this reaches 0.5 s again, so the first event comes a second time and Done
    // is still ahead.
    Advance(0.5, 0.25);
    EXPECT_EQ(events.size(), 2u) << "the event at 0.5 came once before the restart and once after";

    events.clear();
    animator->Play("Pulse");
    // One long frame passes the loop's start twice more.
    runtime.Step(0.9);
    // A pass lasts 0.4 s, so 0.9 s crosses its start at 0.4 and 0.8. With the beat at 0 that makes
    // three.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(animator->IsPlaying("Pulse"));
    // 0.9 - 0.8 leaves 0.1 s, halfway between the keys 1 and 2. Stop then freezes the scale there.
    EXPECT_NEAR(gift->rectTransform()->localScale().z, 1.5f, 1e-3f);
    animator->Stop();
    runtime.Step(0.2);
    EXPECT_NEAR(gift->rectTransform()->localScale().z, 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, AListenerMayStopTheClipAndMissingTargetsAreReported) {
    // Added after the fixture's own listener and called from within the animator's update. Done
    // must not follow, though 2 s go by.
    animator->onAnimationEvent.AddListener([this](const std::string& name) {
        if (name == "OnAnimationCallback") animator->Stop();
    });
    animator->Play("Open");
    Advance(2, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"OnAnimationCallback@2"}));

    LogCapture log;
    AnimationClip broken;
    broken.name = "Broken";
    broken.tracks = {{"no such child", AnimatedProperty::ScaleX, AnimationCurve({{0, 2}})}};
    animator->AddClip(broken);
    animator->Play("Broken");
    // The report is made by Play, as no frame has run in between. A clip name that was not added
    // is logged as well and does not throw.
    EXPECT_TRUE(log.Contains("no such child"));
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("no clip \"Missing\""));
}
