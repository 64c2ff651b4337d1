// Killing tweens: with and without completing, by target, id or all; kill handlers; targets that
// are destroyed; nothing kept alive once a tween or its runtime is gone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

namespace {

struct Box : engine::Component {
    float value = 0;
};

class KillTest : public TweenFixture {
protected:
    // The lambdas hold a bare Box pointer, so SetTarget is what ties the tween to the box's life
    // and lets it be found by target. Linear easing keeps expected values simple: a quarter of the
    // time gives a quarter of the way.
    engine::Tweener MoveBox(Box* box, float end, float duration) {
        return Tweens::To([box] { return box->value; }, [box](float v) { box->value = v; }, end, duration)
            .SetTarget(box)
            .SetEase(Ease::Linear);
    }
    Box* NewBox(const char* name) { return GameObject::Create(name)->AddComponent<Box>(); }
};

}  // namespace

TEST_F(KillTest, KillStopsWhereItIsOrCompletesFirst) {
    const struct {
        bool complete;
        float expected;
        std::vector<std::string> journal;
    } cases[] = {
        {false, 0.25f, {"kill"}},
        {true, 1.0f, {"complete", "kill"}},
    };
    for (const auto& c : cases) {
        // Both rows run in one fixture, so the position and the journal are reset by hand.
        x = 0;
        journal.clear();
        auto tween = MoveX(1, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
        Run(0.25);
        // At 0.25 of 1 second x is 0.25. A plain kill leaves it there, while completing first
        // moves it to 1 and reports "complete" before "kill".
        tween.Kill(c.complete);
        EXPECT_EQ(x, c.expected);
        Run(1);
        EXPECT_EQ(x, c.expected) << "no step after the kill";
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(tween.IsActive());
        tween.Kill(true);  // a second kill does nothing
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(KillTest, KillBeforeTheFirstFrameCompletesFromTheCurrentValue) {
    x = 4;
    auto tween = MoveX(10, 1).OnStart(Note("start")).OnComplete(Note("complete"));
    // No frame has run, so completing has to start the tween first: "start" comes before
    // "complete", and x goes from 4 straight to 10.
    tween.Kill(true);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(KillTest, KillByTargetTakesEveryTweenOfItAndNothingElse) {
    Box* a = NewBox("a");
    Box* b = NewBox("b");
    MoveBox(a, 1, 1).OnKill(Note("a1"));
    MoveBox(a, 1, 2).OnKill(Note("a2"));
    MoveBox(b, 1, 1).OnKill(Note("b"));
    Run(0.5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The count covers both tweens of this target, and their handlers run in order of creation.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2"}));
    const float frozen = a->value;
    Run(1);
    EXPECT_EQ(a->value, frozen);
    EXPECT_EQ(b->value, 1);
    EXPECT_FALSE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(KillTest, KillByTargetReachesIntoSequencesWhichPlayOnWithoutIt) {
    Box* star = NewBox("star");
    auto sequence = Tweens::NewSequence();
    // Join starts both moves together, so the sequence lasts 2 seconds. Killing the star's move at
    // 0.5 must not shorten it: 1.5 seconds more bring x to 1 and reach "done".
    sequence.Append(MoveBox(star, 10, 1)).Join(MoveX(1, 2).SetEase(Ease::Linear)).OnComplete(Note("done"));
    Run(0.5);
    EXPECT_TRUE(Tweens::IsTweening(star));
    sequence.Pause();
    EXPECT_FALSE(Tweens::IsTweening(star));  // waiting inside a paused sequence
    sequence.Play();
    Tweens::Kill(star, true);
    EXPECT_EQ(star->value, 10);
    Run(1.5);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(KillTest, KillByIdAndKillAll) {
    MoveX(1, 1).SetId("slide").OnKill(Note("x"));
    MoveY(1, 1).SetId("fade").OnKill(Note("y"));
    auto sequence = Tweens::NewSequence();
    sequence.AppendInterval(1).OnKill(Note("sequence"));
    EXPECT_EQ(Tweens::Kill("slide"), 1);
    // The sequence has no id, and an empty id must not match it.
    EXPECT_EQ(Tweens::Kill(""), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"x"});
    // Two are left, the tween of y and the sequence; the interval inside the sequence is not
    // counted separately.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "y", "sequence"}));
}

TEST_F(KillTest, DestroyedTargetKillsItsTweenCleanly) {
    Box* box = NewBox("letter");
    // Counts calls of the setter, which writes through the box pointer and so must not run once
    // the box is gone.
    int steps = 0;
    auto tween = Tweens::To([box] { return box->value; },
                            [box, &steps](float v) {
                                box->value = v;
                                ++steps;
                            },
                            1.0f, 1)
                     .SetTarget(box)
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    Run(0.25);
    const int stepsBefore = steps;
    engine::Object::Destroy(box->gameObject());
    runtime.Step(kFrame);  // the object goes at the end of this frame
    const int stepsAtDestruction = steps;
    // Destroy takes effect at the end of the frame, so the tween still makes one step in it.
    EXPECT_EQ(stepsAtDestruction, stepsBefore + 1);
    Run(1);
    EXPECT_EQ(steps, stepsAtDestruction);
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(KillTest, SequenceGoesOnWhenOneOfItsTargetsIsDestroyed) {
    // The level end shrinks the mode's board while the stripe and the win panel are not the mode's.
    Box* board = NewBox("board");
    auto sequence = Tweens::NewSequence();
    sequence.AppendInterval(0.5f)
        .Append(MoveBox(board, 0, 1).OnKill(Note("board kill")).OnComplete(Note("board complete")))
        .Join(MoveX(1, 1))
        .AppendCallback(Note("win panel"))
        .OnComplete(Note("done"));
    // The board's move begins after the 0.5 second interval, so at 0.75 it is 0.25 seconds in and
    // the value has started to fall from 1.
    board->value = 1;
    Run(0.75);
    EXPECT_LT(board->value, 1);
    engine::Object::Destroy(board->gameObject());
    // This passes the planned end at 1.5 seconds. The board's move reports only its kill, while x,
    // the callback and the completion go on as planned.
    Run(1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"board kill", "win panel", "done"}));
}

TEST_F(KillTest, SequenceWithADestroyedTargetIsKilledWhole) {
    Box* coin = NewBox("coin");
    auto sequence = Tweens::NewSequence();
    // Here the target belongs to the sequence itself, so its loss stops the unfinished move of x
    // and the callback after it.
    sequence.Append(MoveX(1, 1)).AppendCallback(Note("paid")).SetTarget(coin).OnKill(Note("kill"));
    Run(0.5);
    engine::Object::Destroy(coin->gameObject());
    Run(1);
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
    EXPECT_LT(x, 1);
}

TEST_F(KillTest, PausedTweenOfADestroyedTargetIsKilledToo) {
    Box* box = NewBox("box");
    auto tween = MoveBox(box, 1, 1).OnKill(Note("kill"));
    tween.Pause();
    engine::Object::Destroy(box->gameObject());
    // The object goes at the end of the first frame. A paused tween makes no steps, so its target
    // must be checked regardless of stepping.
    Run(kFrame * 2);
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
}

TEST_F(KillTest, CallbacksCapturingTheirOwnTweenDoNotKeepItAlive) {
    auto token = std::make_shared<int>(0);
    {
        auto tween = MoveX(1, 0.25f);
        // The handler holds a handle to the tween that stores it, which could form a cycle. It
        // also kills the tween from inside its own completion.
        tween.OnComplete([tween, token]() mutable { tween.Kill(); });
        Run(0.5);
    }
    // A count of 1 leaves only the local token; a handler still stored somewhere would add
    // another.
    EXPECT_EQ(token.use_count(), 1);
}

// A plain TEST, because the runtime has to end inside the test body.
TEST(TweenRuntimeTest, EndOfTheRuntimeDropsItsTweensWithoutRunningThem) {
    auto token = std::make_shared<int>(0);
    {
        engine::Runtime runtime;
        // Declared after the runtime, x is gone before the runtime ends, so the teardown must not
        // call the getter or setter.
        float x = 0;
        auto tween =
            Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 5).OnKill([token] { ++*token; });
        tween.OnComplete([tween, token] {});
        runtime.Step(0.5);
    }
    EXPECT_EQ(*token, 0);
    EXPECT_EQ(token.use_count(), 1);
    engine::Runtime next;
    // A new runtime starts empty, with nothing carried over from the one before.
    EXPECT_EQ(Tweens::KillAll(), 0);
}
