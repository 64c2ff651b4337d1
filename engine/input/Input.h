#pragma once
// Touch and key input as the game reads it: the touches of this frame and whether the back key
// went down. The app's window adapter and tests feed plain events; they are queued and applied at
// the start of the next frame, so a frame sees one consistent state.
//
// Positions are screen pixels with y growing upward from the bottom-left corner. The mouse is
// pointer 0.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    // Cancel lifts the pointer without it counting as a release over what it is on (no click).
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The phone's back button arrives as the escape key.
enum class KeyCode { Escape, Back = Escape };

class Input {
public:
    // --- feeding, from the adapter or a test; applied at the start of the next frame ---
    static void Feed(const PointerEvent& event);
    // One press of the back key (a key held down must not be fed again).
    static void FeedBackKey();
    // Cancels every pointer that is down, where it is: for focus loss, the pointer leaving the
    // window and the app pausing. Every pointer that went down thus ends in an up.
    static void ReleaseAll();

    // --- an overlay that owns the input (a full-screen ad): while any holds it, the game below
    // sees no back key; presses reach only what the UI hit-tests, which is the overlay ---
    static void Capture();
    static void ReleaseCapture();
    static bool captured();

    // --- reading, during a frame ---
    // Pointers that are down, and those lifted in this frame, in the order they went down.
    static int touchCount();
    // Throws std::out_of_range for an index at or beyond touchCount().
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);

    // Applies what was fed since the last frame and returns the pointer changes in the order they
    // happened, with a cancel added for any pointer that went down again without an up. The UI
    // calls this once at the start of every frame.
    static std::vector<PointerEvent> BeginFrame();
};

}  // namespace engine
