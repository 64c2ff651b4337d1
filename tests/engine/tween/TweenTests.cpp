// Single tweens: start values, exact ends, default ease, frame timing, loops, settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFixture.h"
#include "support/LogCapture.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// The tweened values x and y, the runtime, the journal and the stamps all come from TweenFixture;
// deriving from it gives these tests their own suite name.
class SingleTweenTest : public TweenFixture {};

// Makes a tween in its first Update, as game components do.
struct Spawner : engine::Component {
    // A one-shot job: while it is empty, Update does nothing, so the component may stay alive for
    // later frames.
    std::function<void()> spawn;
    void Update() override {
        // The exchange empties spawn before the function runs, so later frames do not make the
        // tween a second time.
        if (spawn) std::exchange(spawn, nullptr)();
    }
};

}  // namespace

TEST_F(SingleTweenTest, SlideEasesOutQuadByDefaultAndEndsExactly) {
    // A panel slide: jump to one canvas width right, then 0.5 s back to the middle.
    const float width = 1080.0f / 3;
    // Must be set before the first Run, because the tween takes its start value from x when it
    // begins to play.
    x = width;
    bool completed = false;
    MoveX(0, 0.5f).OnComplete([&] { completed = true; });
    const struct {
        double at;
        // OutQuad(t) is 1 - (1 - t)^2, so the part of the width still to go is (1 - t)^2. At 0.125
        // s t is 0.25 and x is 360 * 0.5625 = 202.5.
        float expected;
    } timeline[] = {
        {0.125, width * (1 - 0.4375f)},  // OutQuad(0.25) = 0.4375
        {0.25, width * 0.25f},           // OutQuad(0.5) = 0.75
        {0.375, width * (1 - 0.9375f)},
        {0.5, 0},
    };
    double clock = 0;
    for (const auto& step : timeline) {
        // The table holds times since the start while Run takes a length of time, hence the
        // difference.
        Run(step.at - clock);
        clock = step.at;
        EXPECT_NEAR(x, step.expected, 1e-3) << "at " << step.at;
    }
    // The loop allows a small error; here the end has to be hit to the last bit.
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(SingleTweenTest, StartValueIsReadWhenPlayStartsNotWhenMade) {
    x = 10;
    auto tween = MoveX(20, 1).SetEase(Ease::Linear);
    x = 15;  // changed after the tween was made, before its first frame
    Run(0.5);
    // From 15 to 20, halfway is 17.5. A start read when the tween was made would give 15.
    EXPECT_FLOAT_EQ(x, 17.5f);

    y = 0;
    MoveY(100, 1).SetEase(Ease::Linear).SetDelay(1);
    Run(0.5);
    y = 50;  // still inside the delay
    Run(1.0);
    // After 1.5 s the tween has moved for 0.5 s, from 50 towards 100, which is 75. Without the
    // late read of the start it would be 50.
    EXPECT_FLOAT_EQ(y, 75);
}

TEST_F(SingleTweenTest, EndValuesAreExactWhateverTheFrames) {
    // Ends that a float cannot hold exactly: near a million neighbouring floats lie 0.0625 apart,
    // so an end computed as start plus distance could easily miss by a step.
    const float ends[] = {0.7f, -123.456f, 1e6f + 0.3f};
    for (float end : ends) {
        x = 0.1f;
        MoveX(end, 0.37f);
        // Three steps reach 0.3 s of 0.37 s; the fourth goes past the end to 0.4 s and must not
        // overshoot. Each tween is thus finished before the next one takes over x.
        for (int i = 0; i < 3; ++i) runtime.Step(0.1);
        EXPECT_NE(x, end);
        runtime.Step(0.1);
        EXPECT_EQ(x, end);
    }
}

TEST_F(SingleTweenTest, TenStepsOfATenthEndAOneSecondTween) {
    bool completed = false;
    MoveX(1, 1).OnComplete([&] { completed = true; });
    for (int i = 0; i < 9; ++i) runtime.Step(0.1);
    EXPECT_FALSE(completed);
    // Added up as doubles, ten times 0.1 comes out slightly below 1, yet the tenth step has to
    // finish the tween.
    runtime.Step(0.1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SingleTweenTest, LongFrameCompletesWithCallbacksInOrder) {
    x = 3;
    auto tween = MoveX(8, 0.25f)
                     .OnStart(Note("start"))
                     .OnPlay(Note("play"))
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    // One step 120 times as long as the tween: it still gets a single update, at its end value,
    // and its whole life passes within this frame.
    runtime.Step(30);
    EXPECT_EQ(x, 8.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "play", "update", "complete", "kill"}));
    // The tween has been killed on completion, but the handle can still be asked and remembers
    // that it completed.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(SingleTweenTest, ZeroDurationCompletesAtItsFirstUpdateNotBefore) {
    x = 1;
    bool completed = false;
    MoveX(9.25f, 0).OnComplete([&] { completed = true; });
    // Even with no duration the call itself writes nothing; the value and the callback wait for
    // the next step.
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(completed);
    runtime.Step(kFrame);
    EXPECT_EQ(x, 9.25f);
    EXPECT_TRUE(completed);
}

TEST_F(SingleTweenTest, TweenMadeDuringAFrameStartsMovingInTheNextOne) {
    auto* spawner = engine::GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->spawn = [this] { MoveX(1, 1).SetEase(Ease::Linear); };
    runtime.Step(0.25);  // made in this frame's Update
    // The 0.25 s of the frame that made the tween do not count for it.
    EXPECT_EQ(x, 0);
    runtime.Step(0.25);
    // One quarter, not one half: the second step is the first to move it.
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SingleTweenTest, EveryValueType) {
    int count = 100;
    Vector2 position{0, 0};
    Vector3 scale{1, 1, 1};
    Color tint = Color::White();
    // The lambdas hold references to locals of this test, so the tweens must finish here; the two
    // runs of 0.5 s cover their whole second.
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 175, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return position; }, [&](Vector2 v) { position = v; }, Vector2{10, -20}, 1)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3{0, 2, 3}, 1)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color v) { tint = v; }, Color(0.5f, 0, 1, 0), 1)
        .SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(count, 138);  // 137.5 rounds to the nearest whole number
    EXPECT_EQ(position, (Vector2{5, -10}));
    EXPECT_EQ(scale, (Vector3{0.5f, 1.5f, 2}));
    // White is 1 in all four channels, so halfway red is (1 + 0.5) / 2 = 0.75 and alpha, on its
    // way to 0, is 0.5.
    EXPECT_EQ(tint, Color(0.75f, 0.5f, 1, 0.5f));
    Run(0.5);
    EXPECT_EQ(count, 175);
    EXPECT_EQ(position, (Vector2{10, -20}));
    EXPECT_EQ(scale, (Vector3{0, 2, 3}));
    EXPECT_EQ(tint, Color(0.5f, 0, 1, 0));
}

TEST_F(SingleTweenTest, RelativeEndIsAnOffsetFromTheStart) {
    x = 30;
    // The end becomes 30 + 360 = 390; read as an absolute value it would stop at 360.
    MoveX(360, 1).SetRelative();
    Run(1);
    EXPECT_EQ(x, 390);
}

TEST_F(SingleTweenTest, SnappingRoundsEveryStep) {
    Vector2 position{0.4f, 0};
    // Collects what the setter receives, so values on the way are checked as well as the last one.
    std::vector<Vector2> seen;
    Tweens::To([&] { return position; },
               [&](Vector2 v) {
                   position = v;
                   seen.push_back(v);
               },
               Vector2{10.3f, -7.6f}, 1)
        .SetSnapping();
    Run(1, 0.1);
    // With nothing collected the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (Vector2 v : seen) {
        EXPECT_EQ(v.x, std::round(v.x));
        EXPECT_EQ(v.y, std::round(v.y));
    }
    // 10.3 goes down to 10 and -7.6 goes to -8, so the end itself is rounded too.
    EXPECT_EQ(position, (Vector2{10, -8}));
}

TEST_F(SingleTweenTest, LoopsEndWhereTheirLastRoundEnds) {
    const struct {
        int loops;
        LoopType type;
        // Restart finishes at the target. Yoyo turns round after each pass, so an even number of
        // loops finishes back at the start.
        float end;
    } cases[] = {
        {3, LoopType::Restart, 10},
        {2, LoopType::Yoyo, 0},
        {3, LoopType::Yoyo, 10},
    };
    for (const auto& c : cases) {
        x = 0;
        int completions = 0;
        MoveX(10, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // One frame short of the whole length, 1.5 s for three loops. A completion here would mean
        // that single rounds are reported.
        Run(0.5 * c.loops - kFrame);
        EXPECT_EQ(completions, 0);
        Run(kFrame);
        EXPECT_EQ(x, c.end) << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SingleTweenTest, EndlessLoopsWrapAndNeverComplete) {
    bool completed = false;
    auto restart = MoveX(1, 2).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    auto yoyo = MoveY(1, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(5.5);  // 1.5 s into the third round
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.75f);  // third round runs forward again
    // Now 7.5 s in all, 1.5 s into the fourth round: restart shows 0.75 again while yoyo runs
    // backwards, 1 - 0.75.
    Run(2);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.25f);  // on its way back
    // The total is 1007.75 s, which is 503 rounds of 2 s and 1.75 s more, so x is 1.75 / 2 =
    // 0.875.
    runtime.Step(1000.25);      // a huge step lands on the right place of its round
    EXPECT_FLOAT_EQ(x, 0.875f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(restart.IsPlaying());
    // Duration counts the loops unless told not to, hence infinity first and one round of 2 s
    // next.
    EXPECT_TRUE(std::isinf(restart.Duration()));
    EXPECT_FLOAT_EQ(restart.Duration(false), 2);

    // Killing with true completes first: x jumps to the end of the round and OnComplete runs,
    // though time alone would not get there.
    restart.Kill(true);  // ends its current round
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(yoyo.IsActive());
}

TEST_F(SingleTweenTest, AnchorPreviewRepeatsFromItsStartEveryRound) {
    // The tutorial's preview: anchor max from 1/length to 1 in 2 s, again and again.
    const float length = 4;
    x = 1 / length;
    MoveX(1, 2).SetLoops(-1);
    Run(2 - kFrame);
    EXPECT_GT(x, 0.99f);
    // The first of these frames closes the round and the second begins the next, so x must be back
    // near 0.25.
    Run(2 * kFrame);
    EXPECT_LT(x, 0.27f);
}

TEST_F(SingleTweenTest, DelayHoldsTheStartAndItsCallbacks) {
    auto tween = MoveX(1, 0.5f).SetDelay(0.25f).OnStart(Stamp("start")).OnComplete(Stamp("complete"));
    // The delay is not part of the duration.
    EXPECT_FLOAT_EQ(tween.Duration(), 0.5f);
    Run(0.25 - kFrame);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(stamps.empty());
    Run(0.75);
    // OnStart waits for the delay to pass, and completion comes at 0.25 + 0.5 = 0.75 s.
    EXPECT_DOUBLE_EQ(StampOf("start"), 0.25);
    EXPECT_DOUBLE_EQ(StampOf("complete"), 0.75);
}

TEST_F(SingleTweenTest, PausedTweenStandsStillUntilPlayed) {
    auto tween = MoveX(1, 1).SetEase(Ease::Linear).OnPlay(Note("play"));
    Run(0.25);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Longer than the 0.75 s the tween has left, so a pause that let its clock run on would show
    // as a finished move.
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
    tween.Play();
    Run(0.25);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // OnPlay runs at the first start and once more on resuming.
    EXPECT_EQ(journal, (std::vector<std::string>{"play", "play"}));
}

TEST_F(SingleTweenTest, WithoutAutoKillAFinishedTweenStaysUntilKilled) {
    auto tween = MoveX(1, 0.5f).SetAutoKill(false).OnKill(Note("kill"));
    Run(1);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    // Completion alone does not raise OnKill here; the explicit Kill below does.
    EXPECT_TRUE(journal.empty());
    tween.Kill();
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
}

TEST_F(SingleTweenTest, FailingSetterStopsOnlyItsOwnTween) {
    LogCapture log;
    int calls = 0;
    Tweens::To([] { return 0.0f; },
               [&](float) {
                   ++calls;
                   throw engine::NullReferenceError("The Text has been destroyed or was never set");
               },
               1.0f, 1);
    MoveY(1, 1);
    Run(1);
    // The first throw ends this tween, so its setter is not called again in the remaining frames,
    // while the one on y reaches its end.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(log.Contains("destroyed"));
}

TEST_F(SingleTweenTest, MissingAccessorsAreRefusedAtOnce) {
    // The exception comes from To itself, with no frame run, so the mistake shows where the tween
    // is made.
    EXPECT_THROW(Tweens::To(
                     std::function<float()>(), [](float) {}, 1.0f, 1),
                 std::invalid_argument);
    EXPECT_THROW(Tweens::To([] { return 0; }, std::function<void(int)>(), 1, 1), std::invalid_argument);
}

TEST_F(SingleTweenTest, SettingsThatMoveTheTimelineAreIgnoredOnceStarted) {
    LogCapture log;
    auto tween = MoveX(1, 1).SetEase(Ease::Linear);
    Run(0.5);
    // Halfway through. Had either setting been taken, the tween could not be complete after
    // another 0.5 s.
    tween.SetDelay(5).SetLoops(3);
    Run(0.5);
    EXPECT_EQ(x, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(log.Contains("ignored"));
}
