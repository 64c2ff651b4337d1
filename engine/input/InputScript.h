#pragma once
// A script of input played into the running game, one frame at a time: touches at canvas points,
// the back key, waits and screenshots. The app's --input option and the tests play the same way.
//
// The text form is JSON lines, one action a line (blank lines and lines starting with # are
// skipped):
//
//   {"down": [540, 700]}          pointer down at a canvas point (canvas units, origin at the
//   {"move": [700, 700]}          bottom-left corner, y up: 1080 × 1920 on a 9:16 screen)
//   {"up": [700, 700]}
//   {"key": "back"}               the phone's back key (Escape)
//   {"wait": 30}                  30 frames without input
//   {"screenshot": "mid.png"}     a picture of the frame drawn last
//
// Every down, move, up and key goes into a frame of its own; a screenshot takes no frame. A point's
// coordinates lie within ±100000. A screenshot's name is a relative path without ".." or NUL: the
// player of the script decides the folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A script that cannot be read; the message names the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    struct Action {
        enum class Kind { Down, Move, Up, BackKey, Wait, Screenshot };
        Kind kind = Kind::Wait;
        Vector2 point;           // Down, Move, Up: canvas units
        int frames = 0;          // Wait
        std::string screenshot;  // Screenshot
    };

    // Far more than any play needs: a soak of ten thousand events is a few hundred kilobytes.
    static constexpr std::size_t MaxFileSize = 16 << 20;

    // `name` is how errors call the text (a file name).
    static InputScript Parse(std::string_view text, const std::string& name = "input script");
    // Reads a regular file of at most MaxFileSize bytes.
    static InputScript Load(const std::filesystem::path& file);

    InputScript& Down(Vector2 point);
    InputScript& Move(Vector2 point);
    InputScript& Up(Vector2 point);
    InputScript& BackKey();
    InputScript& Wait(int frames);
    InputScript& Screenshot(std::string name);

    const std::vector<Action>& actions() const { return actions_; }

private:
    Action& Add(Action::Kind kind);

    std::vector<Action> actions_;
};

// Plays a script: call BeginFrame before every frame.
class InputScriptPlayer {
public:
    struct Frame {
        // Asked for since the last frame: pictures of the frame drawn last, to take now.
        std::vector<std::string> screenshots;
        // The script has nothing more: nothing of it goes into this frame.
        bool ended = false;
    };

    explicit InputScriptPlayer(InputScript script);

    // Feeds this frame's input (canvas points become screen pixels at the current screen size).
    Frame BeginFrame();

private:
    InputScript script_;
    std::size_t next_ = 0;
    int waitLeft_ = 0;
};

}  // namespace engine
