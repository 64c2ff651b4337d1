/*
 * Turns JSON lines or chained builder calls into a list of actions, then plays that list into the
 * input queue frame by frame. The readers of single values throw a LineError that knows no line;
 * Parse adds the text's name and the line number and throws the public error instead. The player
 * keeps its place in the list and the wait frames left. Its BeginFrame has to run before the
 * engine applies the queued input, or an event lands a frame late.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

using Kind = InputScript::Action::Kind;

// Not derived from std::exception, so a handler for that would miss it; Parse has to catch it by
// type.
struct LineError {
    std::string message;
};

// Far beyond any canvas, yet a float the board's cell arithmetic can take.
constexpr double MaxCoordinate = 100'000;

Vector2 ReadPoint(const nlohmann::json& value, const std::string& key) {
    // The range is checked on the double, before the narrowing to float: 1e300 is refused here
    // rather than overflowing there.
    const auto sane = [](const nlohmann::json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= MaxCoordinate;  // NaN fails too
    };
    if (!value.is_array() || value.size() != 2 || !sane(value[0]) || !sane(value[1]))
        throw LineError{"\"" + key + "\" needs a canvas point [x, y], each from -100000 to 100000"};
    return {value[0].get<float>(), value[1].get<float>()};
}

int ReadFrames(const nlohmann::json& value) {
    // A value written 30.0 is not an integer to the parser and is refused. The range is tested as
    // long long, so 4294967297 fails here instead of shrinking to 1 in the int returned below.
    if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1'000'000)
        throw LineError{"\"wait\" needs a whole number of frames from 1 to 1000000"};
    return value.get<int>();
}

// A name under the player's folder: never absolute, never climbing out of it.
std::string ReadScreenshotName(const nlohmann::json& value) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw LineError{"\"screenshot\" needs a file name"};
    // The file system would end the name there, and write over another file.
    if (value.get<std::string>().find('\0') != std::string::npos)
        throw LineError{"a screenshot's name must not hold a NUL character"};
    const std::filesystem::path name(value.get<std::string>());
    if (name.is_absolute() || name.has_root_name())
        throw LineError{"a screenshot's name must be relative, not \"" + name.string() + "\""};
    // Whole path components are compared, so a..b.png passes while a/../b.png does not.
    for (const auto& part : name)
        if (part == "..") throw LineError{"a screenshot's name must not climb out with \"..\""};
    return name.string();
}

InputScript::Action ReadAction(std::string_view line) {
    const auto object = nlohmann::json::parse(line, nullptr, false);
    if (object.is_discarded()) throw LineError{"not JSON"};
    if (!object.is_object() || object.size() != 1)
        throw LineError{"expected an object with one action: down, move, up, key, wait or screenshot"};
    const std::string key = object.begin().key();
    const auto& value = object.begin().value();
    InputScript::Action action;
    if (key == "down" || key == "move" || key == "up") {
        action.kind = key == "down" ? Kind::Down : key == "move" ? Kind::Move : Kind::Up;
        action.point = ReadPoint(value, key);
    } else if (key == "key") {
        if (value != "back") throw LineError{"the only key is \"back\""};
        action.kind = Kind::BackKey;
    } else if (key == "wait") {
        action.kind = Kind::Wait;
        action.frames = ReadFrames(value);
    } else if (key == "screenshot") {
        action.kind = Kind::Screenshot;
        action.screenshot = ReadScreenshotName(value);
    } else {
        throw LineError{"unknown action \"" + key + "\""};
    }
    return action;
}

// The carriage return counts as blank, so an empty line of a CRLF file is skipped; a # may be
// indented.
bool Skipped(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& name) {
    InputScript script;
    int number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Counted before the skip, so comments and blank lines keep the number in step with an
        // editor's.
        ++number;
        if (Skipped(line)) continue;
        try {
            script.actions_.push_back(ReadAction(line));
        } catch (const LineError& e) {
            throw InputScriptError(name + ", line " + std::to_string(number) + ": " + e.message);
        }
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::string error;
    const auto text = ReadRegularFile(file, error, MaxFileSize);
    if (!text) throw InputScriptError("Cannot read the input script " + file.string() + ": " + error);
    return Parse(*text, file.string());
}

// The reference holds only until the next Add, which may move the vector's storage; callers fill
// in their field at once.
InputScript::Action& InputScript::Add(Action::Kind kind) {
    actions_.emplace_back().kind = kind;
    return actions_.back();
}

InputScript& InputScript::Down(Vector2 point) {
    Add(Kind::Down).point = point;
    return *this;
}

InputScript& InputScript::Move(Vector2 point) {
    Add(Kind::Move).point = point;
    return *this;
}

InputScript& InputScript::Up(Vector2 point) {
    Add(Kind::Up).point = point;
    return *this;
}

InputScript& InputScript::BackKey() {
    Add(Kind::BackKey);
    return *this;
}

InputScript& InputScript::Wait(int frames) {
    if (frames < 1) throw std::invalid_argument("A wait lasts at least one frame");
    Add(Kind::Wait).frames = frames;
    return *this;
}

InputScript& InputScript::Screenshot(std::string name) {
    Add(Kind::Screenshot).screenshot = std::move(name);
    return *this;
}

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

InputScriptPlayer::Frame InputScriptPlayer::BeginFrame() {
    Frame frame;
    if (waitLeft_ > 0) {
        --waitLeft_;
        return frame;
    }
    const auto& actions = script_.actions();
    while (next_ < actions.size()) {
        const auto& action = actions[next_++];
        // Worked out when the action is played, so points follow a screen resized midway. At a
        // factor of 0.5 the canvas point (540, 700) becomes pixel (270, 350).
        const float scale = Canvas::ScaleFactorFor(UI::screenSize());
        switch (action.kind) {
            case Kind::Screenshot:
                frame.screenshots.push_back(action.screenshot);
                // The loop goes on to the next action, so down, screenshot, up gives two frames,
                // the second with both the picture and the up.
                continue;
            case Kind::Wait:
                // This call is already the first waiting frame: 30 leaves 29 for the calls after
                // it, and 1 leaves none.
                waitLeft_ = action.frames - 1;
                return frame;
            case Kind::BackKey:
                Input::FeedBackKey();
                return frame;
            case Kind::Down:
                Input::Feed({PointerEvent::Kind::Down, 0, action.point * scale});
                return frame;
            case Kind::Move:
                Input::Feed({PointerEvent::Kind::Move, 0, action.point * scale});
                return frame;
            case Kind::Up:
                Input::Feed({PointerEvent::Kind::Up, 0, action.point * scale});
                return frame;
        }
    }
    // The frame of the last event or wait returns before this point, so the end is reported one
    // call later. Screenshots closing the script arrive together with the flag, so a caller must
    // take them before stopping.
    frame.ended = true;
    return frame;
}

}  // namespace engine
