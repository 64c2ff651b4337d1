// Step sequences, invocations by name, main-thread tasks and per-runtime statics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::Routine;
using engine::Runtime;
using engine::Task;

namespace {

// Has no behaviour of its own; it only serves as the owner that sequences and invocations are tied
// to.
struct Host : engine::Component {};

// Member order matters: the runtime has to exist before the initializer of host creates an object
// in it.
class SchedulingTest : public ::testing::Test {
protected:
    // Runs whole frames of equal length; at the default, ten frames make about one second of game
    // time.
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) runtime.Step(dt);
    }
    Runtime runtime;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> journal;
};

// The note is taken by value so that it lives in the coroutine's frame across the wait. The
// journal is only referenced and must outlast the sequence.
Routine AfterSeconds(float seconds, std::vector<std::string>& journal, std::string note) {
    co_await engine::WaitForSeconds{seconds};
    journal.push_back(std::move(note));
}

}  // namespace

TEST_F(SchedulingTest, GameTimeWaitResumesOnTheFirstFrameAtOrPastItsEnd) {
    host->StartCoroutine(AfterSeconds(0.25f, journal, "done"));
    // Two frames reach 0.2 s, short of 0.25 s; the third reaches 0.3 s and resumes the sequence.
    Frames(2);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(SchedulingTest, ZeroWaitNeverCompletesInsideTheCallThatStartsIt) {
    // Even with nothing to wait for, the rest of the sequence is left to the next frame, so the
    // caller never sees it finish early.
    host->StartCoroutine(AfterSeconds(0, journal, "done"));
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SchedulingTest, RealTimeWaitRunsWhileGameTimeStandsStill) {
    // State is passed as parameters, not captured: the lambda object dies at the end of this
    // statement, while the coroutine's frame lives on and would be left with dangling captures.
    host->StartCoroutine([](std::vector<std::string>& j) -> Routine {
        co_await engine::WaitForSecondsRealtime{5};
        j.push_back("real");
    }(journal));
    host->StartCoroutine(AfterSeconds(5, journal, "game"));
    runtime.AdvanceRealTime(10);  // paused: no frames, no game time
    // Waits are checked only in a frame. This one adds 0.1 s of game time, so the game wait of 5 s
    // stays pending.
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"real"});
}

TEST_F(SchedulingTest, FramesConditionsAndNestedSequences) {
    bool ready = false;
    host->StartCoroutine([](std::vector<std::string>& j, bool& flag) -> Routine {
        j.push_back("begin");
        co_await engine::NextFrame{};
        j.push_back("next frame");
        co_await engine::WaitUntil{[&flag] { return flag; }};
        j.push_back("condition");
        co_await AfterSeconds(0.15f, j, "child");
        j.push_back("after child");
    }(journal, ready));
    // The body runs up to its first wait inside StartCoroutine.
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
    Frames(1);
    EXPECT_EQ(journal.back(), "next frame");
    Frames(3);
    EXPECT_EQ(journal.back(), "next frame");
    ready = true;
    Frames(1);
    EXPECT_EQ(journal.back(), "condition");
    // The nested wait began in the frame that saw the condition. Two more frames give 0.2 s, past
    // its 0.15 s, and the outer sequence goes on in the same frame the inner one ends.
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "next frame", "condition", "child", "after child"}));
}

TEST_F(SchedulingTest, SequencesEndWithTheirOwnerButNotWhenItIsMerelyDisabled) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    auto* third = GameObject::Create("third")->AddComponent<Host>();
    host->StartCoroutine(AfterSeconds(0.15f, journal, "disabled owner"));
    other->StartCoroutine(AfterSeconds(0.15f, journal, "deactivated owner"));
    third->StartCoroutine(AfterSeconds(0.15f, journal, "destroyed owner"));
    host->SetEnabled(false);
    // Deactivating ends the sequence for good; activating the object again does not bring it back.
    other->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    engine::Object::Destroy(third);
    // At 0.3 s all three waits would be over, so a missing note means the sequence was ended.
    Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"disabled owner"});
}

TEST_F(SchedulingTest, SequenceMayStopItselfAndDeactivateItsOwner) {
    host->StartCoroutine([](Host* owner, std::vector<std::string>& j) -> Routine {
        co_await engine::NextFrame{};
        // The running sequence is not cut off here. It continues to its next co_await and is
        // dropped there.
        owner->gameObject()->SetActive(false);
        j.push_back("still running to its next wait");
        co_await engine::NextFrame{};
        j.push_back("never");
    }(host, journal));
    Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"still running to its next wait"});
}

TEST_F(SchedulingTest, FailingSequenceIsLoggedAndDropped) {
    LogCapture log;
    auto id = host->StartCoroutine([]() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("sequence broke");
    }());
    // Still running, as it is waiting at NextFrame and has not reached the throw.
    EXPECT_TRUE(host->IsRunning(id));
    Frames(1);
    EXPECT_TRUE(log.Contains("sequence broke"));
    EXPECT_FALSE(host->IsRunning(id));
}

TEST_F(SchedulingTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    host->gameObject()->SetActive(false);
    // An id of 0 is how a refused start shows.
    EXPECT_EQ(host->StartCoroutine(AfterSeconds(0, journal, "x")), 0u);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SchedulingTest, RepeatingInvocationFirstAfterItsDelayThenAtItsRate) {
    std::vector<float> times;
    host->InvokeRepeating("Save", [&] { times.push_back(engine::Time::time()); }, 2, 2);
    EXPECT_TRUE(host->IsInvoking("Save"));
    // Calls fall at 2, 4 and 6 s; the next would come at 8 s.
    Frames(26, 0.25);  // 6.5 s in steps that add up exactly
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 2.0f, 1e-4);
    EXPECT_NEAR(times[1], 4.0f, 1e-4);
    EXPECT_NEAR(times[2], 6.0f, 1e-4);
    host->CancelInvoke("Save");
    EXPECT_FALSE(host->IsInvoking("Save"));
    // Another 3 s leads to 9.5 s, past the cancelled call at 8 s.
    Frames(30);
    EXPECT_EQ(times.size(), 3u);
}

TEST_F(SchedulingTest, SingleInvocationCanCancelOthersFromInside) {
    int calls = 0;
    // CancelInvoke without a name drops every invocation of this component. It runs at 0.1 s,
    // before the first Tick at 0.5 s, so no 100 is ever added.
    host->Invoke("Once", [&] { ++calls; host->CancelInvoke(); }, 0.1f);
    host->InvokeRepeating("Tick", [&] { calls += 100; }, 0.5f, 0.5f);
    Frames(20);
    EXPECT_EQ(calls, 1);
}

namespace {
Task<int> Slow(int ms, int value) {
    co_await engine::Delay(ms);
    co_return value;
}
// The second delay starts only after the first has ended, so the two add up to 500 ms.
Task<int> Sum() {
    int a = co_await Slow(200, 2);
    int b = co_await Slow(300, 3);
    co_return a + b;
}
}  // namespace

TEST_F(SchedulingTest, TaskChainResumesOnTheMainThreadInGameTime) {
    auto task = Sum();
    EXPECT_FALSE(task.IsCompleted());
    // After 0.4 s the first delay is over but the second is not. Five more frames make 0.9 s, far
    // enough past 0.5 s that rounding does not decide the result.
    Frames(4);
    EXPECT_FALSE(task.IsCompleted());
    Frames(5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST_F(SchedulingTest, RealTimeDelayIgnoresGameTime) {
    bool done = false;
    [](bool& flag) -> Task<> {
        co_await engine::Delay(5000, engine::Clock::Real);
        flag = true;
    }(done).Forget();
    Frames(1);
    runtime.AdvanceRealTime(5);
    // The 5 s have passed, but the task is resumed by a frame, not by the clock moving.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(SchedulingTest, UnobservedTaskFailureGoesToTheLog) {
    LogCapture log;
    // Forget leaves no one to receive the exception, so the log is where it must turn up.
    []() -> Task<> {
        co_await engine::Delay(0);
        throw std::runtime_error("level file missing");
    }().Forget();
    Frames(2);
    EXPECT_TRUE(log.Contains("level file missing"));
}

TEST_F(SchedulingTest, AwaitedFailureReachesTheAwaiterOnly) {
    LogCapture log;
    std::string caught;
    [](std::string& out) -> Task<> {
        try {
            // The inner failure is rethrown at this co_await, where the outer task catches it.
            co_await []() -> Task<int> {
                co_await engine::Delay(0);
                throw std::runtime_error("bad");
            }();
        } catch (const std::exception& e) {
            out = e.what();
        }
    }(caught).Forget();
    Frames(3);
    EXPECT_EQ(caught, "bad");
    EXPECT_FALSE(log.Contains("nobody awaited"));
}

TEST(TaskShutdownTest, TasksStillWaitingAreFreedWithTheRuntime) {
    auto shared = std::make_shared<int>(1);
    {
        Runtime runtime;
        // The copy of the pointer lives in the coroutine's frame, so the use count tells whether
        // that frame still exists: 2 while it waits, 1 once it is freed.
        [](std::shared_ptr<int> keep) -> Task<> {
            co_await engine::Delay(100000);
            *keep = 2;
        }(shared).Forget();
        runtime.Step(0.1);
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1) << "the waiting frame was destroyed";
    EXPECT_EQ(*shared, 1);
}

TEST_F(SchedulingTest, PostedWorkRunsInTheNextFrameAndPollsUntilDone) {
    int posted = 0, polls = 0;
    runtime.Post([&] { ++posted; });
    // Returning true ends the poll, so five frames bring just three calls.
    runtime.AddPoll([&] { return ++polls == 3; });
    EXPECT_EQ(posted, 0);
    Frames(5);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(polls, 3);
}

TEST(EventTest, ListenersRunInOrderAndChangesDuringAnInvocationCountFromTheNext) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when invoked, after it has been assigned.
    engine::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    // The removed listener still runs in this round, and the added one does not run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // An id that belongs to no listener is ignored.
    event.RemoveListener(12345);
    event.Invoke(2);
    EXPECT_EQ(calls.front(), "first 2");
    // This round adds yet another listener, but only the one from the first round is called.
    EXPECT_EQ(calls.back(), "added 2");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second 2"), 0);
}

TEST(PerRuntimeTest, ValueStartsAfreshWithEveryRuntime) {
    // Static, so the same object outlives the first runtime and is read again under the second.
    static engine::PerRuntime<int> counter;
    {
        Runtime runtime;
        counter.Get() = 5;
        EXPECT_EQ(*counter, 5);
    }
    Runtime next;
    EXPECT_EQ(*counter, 0);
}
