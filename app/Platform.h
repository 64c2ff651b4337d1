#pragma once
// The window and its events: SDL's window, mouse, touch, keys and window states turned into the
// engine's input and application notifications. Only the app's loop and engine/render and
// engine/audio touch SDL.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {
class Runtime;
}

class Platform {
public:
    // Opens a resizable window; throws std::runtime_error with a message for the user when there is
    // no display or the window cannot be made.
    Platform(const std::string& title, engine::Vector2Int size);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    SDL_Window* window() const { return window_; }
    // The drawable size in pixels.
    engine::Vector2Int pixelSize() const;

    // Hands the pending events to the engine. Returns false once the window was closed.
    bool PumpEvents(engine::Runtime& runtime);
    // Minimised: the game is paused and takes no frames.
    bool minimised() const { return minimised_; }
    // Whether the window lost what it showed (uncovered, restored) since the last call.
    bool TakeExposed() { return std::exchange(exposed_, false); }

private:
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    void Pointer(int kind, int pointerId, engine::Vector2 position);

    SDL_Window* window_ = nullptr;
    bool minimised_ = false;
    bool exposed_ = false;
    long long firstFinger_ = -1;
};
