/*
 * Checks how raw pointer events and back key presses become the touches, keys and event lists that
 * one frame sees. Events go in through the static Feed calls and wait there until a frame begins,
 * either through Runtime::Step or through a direct Input::BeginFrame, which also returns the
 * events it accepted. The tests therefore feed first, start a frame, and only then read the
 * touches. Input is reached through static calls, so its state is shared beyond one runtime, and
 * the last test holds it to starting empty with a new one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

using engine::Input;
using engine::KeyCode;
using engine::PointerEvent;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// The test framework builds a new fixture for each test, so each one runs on its own runtime.
class InputTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so runtime is ready here although it is
    // declared last.
    InputTest() { engine::UI::Install(runtime, {1080, 1920}); }
    void Frame() { runtime.Step(1.0 / 60); }
    static void Feed(PointerEvent::Kind kind, int id, Vector2 at) { Input::Feed({kind, id, at}); }
    engine::Runtime runtime;
};

}  // namespace

TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameAfterTheyAreFed) {
    Feed(PointerEvent::Kind::Down, 0, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Feed(PointerEvent::Kind::Move, 0, {30, 40});
    Feed(PointerEvent::Kind::Move, 0, {35, 45});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{35, 45})) << "the last position of the frame";

    // The release carries its own position, which the ended touch must report instead of the last
    // move's {35, 45}. The touch stays listed for one more frame so that callers can see it end.
    Feed(PointerEvent::Kind::Up, 0, {50, 60});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 60}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TheFirstTouchIsTheOldestOneStillDown) {
    Feed(PointerEvent::Kind::Down, 5, {1, 1});
    Frame();
    Feed(PointerEvent::Kind::Down, 0, {2, 2});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    // Two frames are needed: the first still lists finger 5 as ended, the second drops it and
    // finger 0 moves from index 1 to index 0.
    Feed(PointerEvent::Kind::Up, 5, {1, 1});
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, StrayEventsChangeNothing) {
    // A hovering mouse and a release nobody pressed are not touches.
    Feed(PointerEvent::Kind::Move, 0, {5, 5});
    Feed(PointerEvent::Kind::Up, 0, {5, 5});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A press and its release within one frame are both seen.
    Feed(PointerEvent::Kind::Down, 0, {5, 5});
    Feed(PointerEvent::Kind::Up, 0, {6, 6});
    // Calling BeginFrame directly gives access to the returned list. The touch itself holds one
    // phase, so after a press and release in one frame it shows just the later one.
    const auto events = Input::BeginFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, EveryDownEndsInAnUpOrACancel) {
    Feed(PointerEvent::Kind::Down, 0, {1, 1});
    Feed(PointerEvent::Kind::Down, 1, {2, 2});
    Feed(PointerEvent::Kind::Move, 1, {3, 3});
    Frame();
    // Cancels come out in the order of the presses, each at the pointer's last known position:
    // pointer 1 ends at {3, 3}, not at the {9, 9} of the late release.
    Input::ReleaseAll();
    Feed(PointerEvent::Kind::Up, 1, {9, 9});  // already cancelled: ignored
    const auto events = Input::BeginFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Cancel);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Cancel);
    EXPECT_EQ(events[1].position, (Vector2{3, 3}));

    // Pressing again without a release first cancels the earlier press.
    Feed(PointerEvent::Kind::Down, 0, {4, 4});
    // Two presses give three events: down at {4, 4}, cancel at {4, 4}, down at {7, 7}.
    Feed(PointerEvent::Kind::Down, 0, {7, 7});
    const auto again = Input::BeginFrame();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].kind, PointerEvent::Kind::Cancel);
    EXPECT_EQ(again[1].position, (Vector2{4, 4}));
    EXPECT_EQ(again[2].kind, PointerEvent::Kind::Down);
}

TEST_F(InputTest, TheBackKeyIsDownForTheOneFrameAfterItWasPressed) {
    Input::FeedBackKey();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));
}

TEST(InputAcrossRuntimes, ANewRuntimeStartsWithNoInput) {
    {
        engine::Runtime first;
        engine::UI::Install(first, {100, 100});
        Input::Feed({PointerEvent::Kind::Down, 0, {1, 1}});
        Input::FeedBackKey();
        first.Step(0.1);
        // Left in the queue when the runtime goes away, while pointer 0 is still held. The next
        // runtime must see neither the held touch nor the waiting one.
        Input::Feed({PointerEvent::Kind::Down, 1, {1, 1}});
    }
    engine::Runtime second;
    engine::UI::Install(second, {100, 100});
    second.Step(0.1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));
}
