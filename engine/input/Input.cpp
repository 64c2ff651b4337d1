/*
 * Collects input events between frames and turns them into the touches and key state that one
 * frame reads. The feeding calls only append to a queue; BeginFrame replays it in order, and the
 * getters then report the same touches until the next BeginFrame. Captures are the exception: they
 * count at once, without the queue.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/PerRuntime.h"

namespace engine {
namespace {

struct Queued {
    enum class Kind { Pointer, BackKey, ReleaseAll };
    Kind kind;
    PointerEvent pointer;
};

struct InputState {
    std::vector<Queued> queue;
    std::vector<Touch> touches;
    bool backKeyDown = false;
    int captures = 0;
};

PerRuntime<InputState> state;

// Skips ended touches because a finger that lifts and presses again within one frame has two
// entries with the same id. The pointer is into the vector, so it must not be used after a
// push_back.
Touch* Pressed(std::vector<Touch>& touches, int id) {
    for (auto& t : touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Lift(Touch& touch, PointerEvent::Kind kind, Vector2 position, std::vector<PointerEvent>& out) {
    touch.position = position;
    touch.phase = TouchPhase::Ended;
    out.push_back({kind, touch.fingerId, position});
}

void ApplyPointer(const PointerEvent& e, std::vector<Touch>& touches, std::vector<PointerEvent>& out) {
    Touch* touch = Pressed(touches, e.pointerId);
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // Has to come before the push_back, which may move the touches in memory.
            if (touch) Lift(*touch, PointerEvent::Kind::Cancel, touch->position, out);
            touches.push_back({e.pointerId, e.position, TouchPhase::Began});
            out.push_back(e);
            break;
        case PointerEvent::Kind::Move:
            if (!touch) return;  // a hovering mouse is not a touch
            touch->position = e.position;
            // A touch that began in this frame stays Began even if it also moved, so its start is
            // not lost to a reader of phases.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            out.push_back(e);
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (touch) Lift(*touch, e.kind, e.position, out);
            break;
    }
}

}  // namespace

void Input::Feed(const PointerEvent& event) {
    state->queue.push_back({Queued::Kind::Pointer, event});
}

void Input::FeedBackKey() {
    state->queue.push_back({Queued::Kind::BackKey, {}});
}

void Input::ReleaseAll() {
    state->queue.push_back({Queued::Kind::ReleaseAll, {}});
}

std::vector<PointerEvent> Input::BeginFrame() {
    InputState& s = *state;
    // Ended touches stay readable for the one frame in which they lifted and go here, before the
    // new events apply.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    s.backKeyDown = false;

    std::vector<PointerEvent> applied;
    const auto queue = std::exchange(s.queue, {});
    for (const Queued& q : queue) {
        switch (q.kind) {
            case Queued::Kind::Pointer:
                ApplyPointer(q.pointer, s.touches, applied);
                break;
            case Queued::Kind::BackKey:
                s.backKeyDown = true;
                break;
            case Queued::Kind::ReleaseAll:
                for (auto& t : s.touches)
                    if (t.phase != TouchPhase::Ended)
                        Lift(t, PointerEvent::Kind::Cancel, t.position, applied);
                break;
        }
    }
    return applied;
}

int Input::touchCount() {
    return static_cast<int>(state->touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state->touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("No touch " + std::to_string(index) + "; " + std::to_string(touches.size()) +
                                " touches this frame");
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) {
    // Captures are checked at the time of the call, so a press hidden by an overlay shows again if
    // the last capture is released within the same frame.
    return key == KeyCode::Escape && state->backKeyDown && state->captures == 0;
}

void Input::Capture() { ++state->captures; }

void Input::ReleaseCapture() {
    // A surplus release is ignored; a count of −1 would make the next Capture reach only 0 and
    // hold nothing.
    if (state->captures > 0) --state->captures;
}

bool Input::captured() { return state->captures > 0; }

}  // namespace engine
