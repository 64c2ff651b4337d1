// Sequences: placement, eases, callbacks in timeline order, loops, and the game's own timelines.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/core/Transform3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFixture.h"
#include "support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Sequence;
using engine::Tweener;
using engine::Tweens;

namespace {

// Plays sequences in frames and checks when their parts run, in what order, and which values they
// leave behind. The builders make linear tweens over a test's own variables, or filler tweens that
// just take up time. Note puts names in journal to show order, and Stamp puts names with game
// times in stamps to show placement. StampOf returns the first match, so loops over cases clear
// stamps and measure from the time their case began.
class SequenceTest : public TweenFixture {
protected:
    // A tween of a fresh value from 0 to 1.
    Tweener Dummy(float duration) {
        float& value = values.emplace_back(0.0f);
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, duration);
    }
    static Tweener Scale(float& value, float to, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // The angle is the orientation to reach, not an amount to add: 180 after a turn to 90 moves 90
    // more.
    static Tweener Turn(Quaternion& rotation, float degrees, float duration) {
        return Tweens::Rotate([&rotation] { return rotation; }, [&rotation](Quaternion q) { rotation = q; },
                              {0, 0, degrees}, duration)
            .SetEase(Ease::Linear);
    }
    // The angle is unsigned, so a turn to -91.8 also reads 91.8 against 0.
    static float Degrees(const Quaternion& a, float z) {
        return Quaternion::Angle(a, Quaternion::Euler(0, 0, z));
    }

    // Tweens keep references to these elements, and a deque leaves such references valid when
    // emplace_back grows it. A vector could move its elements and leave earlier tweens writing to
    // freed memory.
    std::deque<float> values;
};

}  // namespace

TEST_F(SequenceTest, DefaultEasesInsideAndOutsideSequences) {
    const struct {
        const char* what;
        std::function<void()> build;
        // An unset ease means OutQuad for a tween but linear time for a sequence: 1 - 0.5² = 0.75.
        // Under an OutQuad sequence the two curves stack: the child sees time 0.75 and yields 1 -
        // 0.25² = 0.9375.
        float atHalf;
    } cases[] = {
        {"single tween", [this] { MoveX(1, 1); }, 0.75f},
        {"tween in a sequence", [this] { Tweens::NewSequence().Append(MoveX(1, 1)); }, 0.75f},
        {"linear tween in a plain sequence",
         [this] { Tweens::NewSequence().Append(MoveX(1, 1).SetEase(Ease::Linear)); }, 0.5f},
        {"linear tween in an OutQuad sequence",
         [this] { Tweens::NewSequence().SetEase(Ease::OutQuad).Append(MoveX(1, 1).SetEase(Ease::Linear)); },
         0.75f},
        {"default tween in an OutQuad sequence",
         [this] { Tweens::NewSequence().SetEase(Ease::OutQuad).Append(MoveX(1, 1)); }, 0.9375f},
    };
    for (const auto& c : cases) {
        // x still holds 1 from the case before, and a tween starting there would have nowhere to
        // move.
        x = 0;
        c.build();
        Run(0.5);
        EXPECT_FLOAT_EQ(x, c.atHalf) << c.what;
        Run(0.5);
        EXPECT_EQ(x, 1.0f) << c.what;
    }
}

TEST_F(SequenceTest, JoinStartsWithTheItemPlacedLast) {
    const struct {
        const char* what;
        std::function<void(Sequence&)> build;
        // Start expected for an item joined after build. It shares the start of the latest item
        // and does not wait for its end, so after a wait from 1 to 1.5 s it begins at 1.
        double joinedAt;
    } cases[] = {
        {"first item", [](Sequence&) {}, 0},
        {"appended tween", [this](Sequence& s) { s.Append(Dummy(1)); }, 0},
        {"second appended tween", [this](Sequence& s) { s.Append(Dummy(1)).Append(Dummy(0.5f)); }, 1},
        {"joined tween", [this](Sequence& s) { s.Append(Dummy(1)).Join(Dummy(3)); }, 0},
        {"wait", [this](Sequence& s) { s.Append(Dummy(1)).AppendInterval(0.5f); }, 1},
        {"callback", [this](Sequence& s) { s.Append(Dummy(1)).AppendCallback([] {}); }, 1},
        {"inserted tween", [this](Sequence& s) { s.Append(Dummy(1)).Insert(2.5f, Dummy(1)); }, 2.5},
    };
    for (const auto& c : cases) {
        stamps.clear();
        const double t0 = Now();
        auto sequence = Tweens::NewSequence();
        c.build(sequence);
        sequence.Join(Dummy(0.25f).OnStart(Stamp("joined")));
        Run(sequence.Duration() + kFrame);
        // What starts at 0 is seen in the first frame.
        EXPECT_DOUBLE_EQ(StampOf("joined") - t0, std::max(c.joinedAt, kFrame)) << c.what;
    }
}

TEST_F(SequenceTest, AppendGoesAfterEverythingPlacedSoFar) {
    const double t0 = Now();
    auto sequence = Tweens::NewSequence();
    // The joined tween runs from 0 to 2 and outlasts the first, so the append lands at 2 and not
    // at 1.
    sequence.Append(Dummy(1)).Join(Dummy(2)).Append(Dummy(0.5f).OnStart(Stamp("after")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Run(3);
    EXPECT_DOUBLE_EQ(StampOf("after") - t0, 2);
}

TEST_F(SequenceTest, OneLongFrameRunsEveryCallbackInTimelineOrder) {
    float a = 0, b = 0, c = 0, d = 0;
    auto sequence = Tweens::NewSequence().OnStart(Note("sequence start"));
    // A spans 0 to 1, D 0.25 to 0.5, B 1 to 1.5, and C sits at 1 with no length. The inserted
    // items lie inside A and leave the end at 1, so the later appends still follow A.
    sequence.Append(Scale(a, 5, 1).OnStart(Note("A start")).OnComplete(Note("A done")).OnKill(Note("A kill")))
        .Insert(0.25f, Scale(d, 2, 0.25f).OnStart(Note("D start")).OnComplete(Note("D done")))
        .InsertCallback(0.5f, Note("half"))
        .AppendCallback(Note("after A"))
        .Append(Scale(b, 7, 0.5f).OnStart(Note("B start")).OnComplete(Note("B done")))
        .Join(Scale(c, 3, 0).OnStart(Note("C start")).OnComplete(Note("C done")))
        .OnComplete(Note("sequence done"))
        .OnKill(Note("sequence kill"));
    EXPECT_TRUE(journal.empty());
    runtime.Step(60);
    // At a shared time the ending tween reports before the callback placed there: D done precedes
    // half at 0.5. Kill handlers wait until the whole sequence has completed.
    EXPECT_EQ(journal, (std::vector<std::string>{"sequence start", "A start", "D start", "D done", "half",
                                                 "A done", "after A", "B start", "C start", "C done",
                                                 "B done", "sequence done", "A kill", "sequence kill"}));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 2);
}

TEST_F(SequenceTest, CountTweenStartsWhenTheSequenceReachesIt) {
    // A coin counter: counting 100 to 175 in 0.5 s, after 0.75 s of other steps.
    int shown = 0;
    int saved = 100;
    bool counting = false;
    // The getter and setter touch different variables: the count starts from saved but is written
    // to shown, so shown stays 0 until the first write.
    auto count = Tweens::To([&] { return saved; }, [&](int v) { shown = v; }, 175, 0.5f)
                     .OnStart([&] { counting = true; })
                     .OnComplete([&] { counting = false; });
    Tweens::NewSequence().AppendInterval(0.75f).Append(count);
    Run(0.5);
    saved = 120;  // read only when the count begins
    Run(0.25 - kFrame);
    EXPECT_FALSE(counting);
    EXPECT_EQ(shown, 0);
    Run(kFrame);
    EXPECT_TRUE(counting);
    EXPECT_EQ(shown, 120);
    Run(0.5);
    EXPECT_FALSE(counting);
    EXPECT_EQ(shown, 175);
}

TEST_F(SequenceTest, BoardRotationTimelineUnderItsOutQuadEase) {
    // s comes to 0.4, a fifth shorter than a turn. The delay of 0.1 on the last scale makes it end
    // together with its turn, at 1.0 and not 0.9.
    const float half = 0.5f, s = half / 5 * 4, animationScale = 0.8f;
    Quaternion grid, capsules, letter;
    float gridScale = 1, capsulesScale = 1;
    auto sequence = Tweens::NewSequence().SetEase(Ease::OutQuad);
    sequence.Append(Turn(grid, 90, half))
        .Join(Turn(capsules, 90, half))
        .Join(Turn(letter, -90, half))
        .Join(Scale(gridScale, animationScale, s))
        .Join(Scale(capsulesScale, animationScale, s))
        .Append(Turn(grid, 180, half))
        .Join(Turn(capsules, 180, half))
        .Join(Turn(letter, -180, half))
        .Join(Scale(capsulesScale, 1, s))
        .Join(Scale(gridScale, 1, s).SetDelay(half - s));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);

    // The sequence's own time t shows its children the time 1 - (1 - t)².
    runtime.Step(0.29);  // children at 0.4959
    EXPECT_LT(Degrees(grid, 0), 90);
    EXPECT_FLOAT_EQ(gridScale, animationScale);
    runtime.Step(0.01);  // 0.51: the second half has begun
    // The second turn goes from 90 to 180 over 0.5, so 0.01 into it adds 90 * 0.02 = 1.8.
    EXPECT_NEAR(Degrees(grid, 0), 91.8f, 0.05f);
    EXPECT_NEAR(Degrees(letter, 0), 91.8f, 0.05f);
    runtime.Step(0.38);  // 0.68 → 0.8976
    EXPECT_LT(capsulesScale, 1);
    runtime.Step(0.01);  // 0.69 → 0.9039: the capsules are back at 0.9, the board only at 1.0
    EXPECT_EQ(capsulesScale, 1);
    EXPECT_NEAR(gridScale, 0.8f + 0.2f * (0.9039f - 0.6f) / 0.4f, 1e-3);
    runtime.Step(0.31);
    EXPECT_EQ(gridScale, 1);
    EXPECT_LT(Degrees(grid, 180), 0.01f);
    EXPECT_LT(Degrees(capsules, 180), 0.01f);
    EXPECT_LT(Degrees(letter, -180), 0.01f);
}

TEST_F(SequenceTest, LevelEndTimelineLength) {
    const struct {
        float hide;
        bool label;
        int letters;
        int capsules;
        // From the word list at 1.5 the first case adds 0.25, 0.375, 1, 0.25, 0.5, 0.125, 0.25 and
        // 1 to reach the interstitial at 5.25; the last 0.375 leads to the end at 5.625.
        double wordList;
        double interstitial;
        double end;
    } cases[] = {
        {0.5f, false, 6, 6, 1.5, 5.25, 5.625},
        {0.1f, true, 9, 3, 1.25, 5.0, 5.375},  // the label makes D at least 0.25
        {0.1f, false, 4, 2, 1.1, 4.85, 5.225},
        {0.3f, true, 0, 0, 1.3, 2.925, 3.3},  // a Blitz board with nothing found
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hide);
        stamps.clear();
        const double t0 = Now();
        auto topBars = Tweens::NewSequence();
        topBars.Append(Dummy(c.hide)).Join(Dummy(c.hide)).OnComplete(Stamp("particles"));
        auto sequence = Tweens::NewSequence();
        sequence.AppendInterval(1).Append(topBars);
        if (c.label) sequence.Join(Dummy(0.25f));
        sequence.Append(Dummy(0.25f).OnStart(Stamp("word list"))).Join(Dummy(0.25f));
        sequence.Append(Dummy(0.375f)).AppendInterval(1);
        // The first letter is appended and the rest join it, so the group takes 0.25 s however
        // many letters there are, and no time if there are none.
        for (int i = 0; i < c.letters; ++i)
            i == 0 ? sequence.Append(Dummy(0.25f)) : sequence.Join(Dummy(0.25f));
        if (c.letters > 0) sequence.AppendInterval(0.5f);
        for (int i = 0; i < c.letters; ++i)
            i == 0 ? sequence.Append(Dummy(0.125f)) : sequence.Join(Dummy(0.125f));
        for (int i = 0; i < c.capsules; ++i)
            i == 0 ? sequence.Append(Dummy(0.25f)) : sequence.Join(Dummy(0.25f));
        if (c.letters > 0) sequence.AppendInterval(1);
        sequence.AppendCallback(Stamp("interstitial")).Append(Dummy(0.375f)).OnComplete(Stamp("end"));

        EXPECT_NEAR(sequence.Duration(), c.end, 1e-6);
        Run(c.end + 0.1);
        // An event is seen in the first frame at or after its time, so it may be late by less than
        // a frame: 1.1 s falls between frames and shows at 71 / 64 = 1.109375.
        const auto near = [&](const char* what, double expected) {
            const double at = StampOf(what) - t0;
            EXPECT_GE(at, expected - 1e-9) << what;
            EXPECT_LT(at, expected + kFrame) << what;
        };
        near("particles", 1 + c.hide);
        near("word list", c.wordList);
        near("interstitial", c.interstitial);
        near("end", c.end);
    }
}

TEST_F(SequenceTest, LetterBounceCutShortSnapsBackThroughItsKillHandlers) {
    const float scaleBounce = 1.3f, posBounce = 20, animationTime = 0.5f;
    float scale = 1, lift = 0;
    int snaps = 0;
    Sequence scaleAnim, posAnim;
    const auto bounce = [&] {
        // The old sequences go first: their kill handlers put scale and lift back to rest, so the
        // new tweens start from 1 and 0 and not from mid-bounce. On the first call the handles are
        // empty and no handler runs.
        scaleAnim.Kill();
        posAnim.Kill();
        scaleAnim = Tweens::NewSequence();
        scaleAnim.Append(Scale(scale, scaleBounce, animationTime * 0.5f).SetEase(Ease::OutQuad))
            .Append(Scale(scale, 1, animationTime * 0.5f).SetEase(Ease::OutQuad))
            .OnKill([&] {
                scale = 1;
                ++snaps;
            });
        posAnim = Tweens::NewSequence();
        posAnim.Append(Scale(lift, posBounce, animationTime * 0.5f).SetEase(Ease::OutQuad))
            .Append(Scale(lift, 0, animationTime * 0.5f).SetEase(Ease::OutQuad))
            .OnKill([&] { lift = 0; });
    };
    bounce();
    // Three quarters through the rising half, OutQuad gives 0.9375: scale 1.28 and lift 18.75.
    Run(animationTime * 0.375);
    EXPECT_GT(scale, 1.2f);
    EXPECT_GT(lift, 15);

    bounce();  // cut short: back to rest at once, then a full new bounce
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(lift, 0);
    EXPECT_EQ(snaps, 1);
    Run(animationTime * 0.5);
    EXPECT_EQ(scale, scaleBounce);
    EXPECT_EQ(lift, posBounce);
    Run(animationTime * 0.5);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(lift, 0);
    EXPECT_EQ(snaps, 2);  // the finished bounce was killed too
    EXPECT_FALSE(scaleAnim.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysOnTheOuterTimeline) {
    const double t0 = Now();
    auto inner = Tweens::NewSequence();
    // This sequence lasts 0.5 and is placed at 0.5, so its callback at 0.25 runs at 0.75 and the
    // item after it begins at 1.0.
    inner.AppendInterval(0.25f).AppendCallback(Stamp("inner callback")).Append(MoveX(1, 0.25f));
    inner.OnComplete(Stamp("inner done"));
    auto outer = Tweens::NewSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(MoveY(1, 0.5f).OnStart(Stamp("after inner")));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Run(2);
    EXPECT_DOUBLE_EQ(StampOf("inner callback") - t0, 0.75);
    EXPECT_DOUBLE_EQ(StampOf("inner done") - t0, 1.0);
    EXPECT_DOUBLE_EQ(StampOf("after inner") - t0, 1.0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST_F(SequenceTest, LoopsReplayTheTimelineFromItsRecordedStart) {
    int callbacks = 0;
    x = 0;
    y = 0;
    auto sequence = Tweens::NewSequence();
    sequence.Append(MoveX(1, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(MoveY(1, 1).SetEase(Ease::Linear))
        .SetLoops(2);
    // A round lasts 2 s, so 1.5 is the middle of the y tween, and 2.25 is a quarter into the x
    // tween of the second round, with y put back to 0.
    Run(1.5);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(0.75);  // second round: both start over from the values read the first time
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0);
    Run(2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoSequenceRunsItsTimelineBack) {
    auto sequence = Tweens::NewSequence();
    sequence.Append(MoveX(1, 1).SetEase(Ease::Linear)).Append(MoveY(1, 1).SetEase(Ease::Linear));
    sequence.SetLoops(2, LoopType::Yoyo);
    // With 2 s each way, 2.5 shows the timeline at 1.5 and 3.5 shows it at 0.5, so y is undone
    // before x.
    Run(2.5);  // half a second into the way back
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0);
    Run(0.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(SequenceTest, SequenceOfCallbacksOnlyRunsThemAtItsFirstUpdate) {
    Tweens::NewSequence()
        .AppendCallback(Note("first"))
        .AppendCallback(Note("second"))
        .OnComplete(Note("done"));
    // Even callbacks due at 0 wait for a frame; building the sequence runs nothing.
    EXPECT_TRUE(journal.empty());
    runtime.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "done"}));
}

TEST_F(SequenceTest, TimelineIsFixedOnceItPlaysOrIsPlaced) {
    LogCapture log;
    auto sequence = Tweens::NewSequence();
    sequence.Append(Dummy(1));
    Run(0.25);
    sequence.Append(Dummy(1)).AppendInterval(3);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);
    EXPECT_TRUE(log.Contains("has started"));

    auto running = MoveX(1, 1);
    Run(0.25);
    auto placed = MoveY(1, 1);
    Tweens::NewSequence().Append(placed);
    auto other = Tweens::NewSequence();
    other.Append(running).Append(placed);  // one plays on its own, the other in a sequence already
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    Run(1);
    EXPECT_EQ(x, 1);  // both went on where they were
    EXPECT_EQ(y, 1);
}

TEST_F(SequenceTest, KillCompletingRunsTheRestOfTheTimelineInOrder) {
    auto sequence = Tweens::NewSequence();
    sequence.Append(MoveX(3, 1).OnComplete(Note("x done")))
        .AppendCallback(Note("callback"))
        .Append(MoveY(4, 1).OnComplete(Note("y done")))
        .OnComplete(Note("done"))
        .OnKill(Note("kill"));
    Run(0.5);
    // Completing plays through what is left: y has not started yet but still reaches 4, and the
    // callback between the two tweens runs in its place.
    sequence.Kill(true);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"x done", "callback", "y done", "done", "kill"}));
}

TEST_F(SequenceTest, CallbackCompletingItsOwnSequenceRunsTheRestOnce) {
    int asked = 0;
    // Named before the chain, so that the callback can capture it by reference and kill it from
    // inside.
    auto sequence = Tweens::NewSequence();
    sequence
        .AppendCallback([&] {
            ++asked;
            // The sequence is still in the middle of this callback when it is told to complete, so
            // the callback must not run a second time and the later steps must run just once.
            sequence.Kill(true);
        })
        .Append(MoveX(1, 1))
        .AppendCallback(Note("later"))
        .OnComplete(Note("done"))
        .OnKill(Note("kill"));
    runtime.Step(kFrame);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"later", "done", "kill"}));
}
