/*
 * Owns the SDL window and turns SDL's queue into engine calls. PumpEvents drains the queue: mouse
 * positions pass through ToScreen, touches are scaled directly, and both reach Pointer as pixels
 * with y growing upward. Window events notify the runtime, update the UI's screen size and set the
 * flags that the app's loop reads through minimised and TakeExposed.
 */
#include "Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace {
// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

Platform::Platform(const std::string& title, engine::Vector2Int size) {
    if (!HasDisplay())
        throw std::runtime_error(
            "There is no display to open a window on (DISPLAY is not set); run with --headless");
    // Touches arrive as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With auto capture SDL keeps reporting the mouse outside the window while a button is held,
    // so a drag that leaves the window still gets its release.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The message is copied first because the clean-up below may change SDL's error. The
        // destructor does not run when a constructor throws, so the subsystems must be shut down
        // here.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot create the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
}

Platform::~Platform() {
    // The window goes before the video subsystem it belongs to.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Vector2Int Platform::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

// Mouse events come in window units, which can be larger than pixels on a high-DPI screen. With a
// 540×960 window of 1080×1920 pixels both scales are 2, so (100, 200) becomes (200, 1520). A
// window size of zero falls back to a scale of 1 to avoid dividing by it.
engine::Vector2 Platform::ToScreen(float windowX, float windowY) const {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    const auto pixels = pixelSize();
    const float sx = pointsW > 0 ? static_cast<float>(pixels.x) / pointsW : 1;
    const float sy = pointsH > 0 ? static_cast<float>(pixels.y) / pointsH : 1;
    // The engine's screen has y growing upward from the bottom-left corner.
    return {windowX * sx, pixels.y - windowY * sy};
}

// The kind must be an engine::PointerEvent::Kind cast to int, as it is cast straight back without
// a check.
void Platform::Pointer(int kind, int pointerId, engine::Vector2 position) {
    engine::Input::Feed({static_cast<engine::PointerEvent::Kind>(kind), pointerId, position});
}

bool Platform::PumpEvents(engine::Runtime& runtime) {
    using Kind = engine::PointerEvent::Kind;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Returns at once, leaving events queued behind the quit unread.
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                Pointer(static_cast<int>(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up), 0,
                        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so hovering sends no Move.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK))
                    break;
                Pointer(static_cast<int>(Kind::Move), 0,
                        ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is pointer 0, any other finger pointer 1.
                if (event.type == SDL_FINGERDOWN && firstFinger_ < 0) firstFinger_ = event.tfinger.fingerId;
                const int id = event.tfinger.fingerId == firstFinger_ ? 0 : 1;
                const auto pixels = pixelSize();
                // SDL gives touch positions as fractions of the window from its top-left corner,
                // so they need no ToScreen. At a height of 1920 pixels a y of 0.25 becomes 1440.
                const engine::Vector2 position{event.tfinger.x * pixels.x, (1 - event.tfinger.y) * pixels.y};
                const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                                  : event.type == SDL_FINGERUP ? Kind::Up
                                                               : Kind::Move;
                Pointer(static_cast<int>(kind), id, position);
                // Cleared only after the Up went out as pointer 0. A second finger still down
                // stays pointer 1, and the next finger to land becomes pointer 0.
                if (event.type == SDL_FINGERUP && id == 0) firstFinger_ = -1;
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are skipped so that holding the key counts as one press.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                    engine::Input::FeedBackKey();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Held input is released here because the matching button or finger
                        // release may never reach a window without focus.
                        engine::Input::ReleaseAll();
                        runtime.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        engine::Input::ReleaseAll();
                        runtime.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also reports a restore when a maximised window returns to its normal
                        // size, so only one that follows a minimise ends the pause.
                        if (minimised_) {
                            minimised_ = false;
                            runtime.SendApplicationPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        engine::UI::SetScreenSize(pixelSize());
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        exposed_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}
