// The input script: a text is either refused with InputScriptError naming its line, or read into
// actions that keep the script's promises (points within the canvas range, screenshot names
// relative, without ".." or NUL). What is read is played into a real word board, frame by frame,
// which must take whatever a script can feed it.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/InputScript.h"
#include "support/BoardHarness.h"

namespace {

using Kind = engine::InputScript::Action::Kind;

// Ten seconds of play: waits may ask for far more.
constexpr int MaxFrames = 600;

constexpr const char* Board =
    R"({"level":1,"name":"Тест","result":[["к","о","т"],["о","о","о"],["т","о","к"]],"words":["кот","ток"]})";

bool Sane(float coordinate) {
    return std::fabs(coordinate) <= 100'000;
}

void RequireKept(const engine::InputScript::Action& action) {
    switch (action.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            fuzz::Require(Sane(action.point.x) && Sane(action.point.y), "a point lies within the canvas range");
            break;
        case Kind::Wait:
            fuzz::Require(action.frames >= 1 && action.frames <= 1'000'000, "a wait lasts 1 to 1000000 frames");
            break;
        case Kind::Screenshot: {
            const std::string& name = action.screenshot;
            fuzz::Require(!name.empty() && name.find('\0') == std::string::npos, "a screenshot's name is whole");
            const std::filesystem::path path(name);
            fuzz::Require(path.is_relative(), "a screenshot's name is relative");
            for (const auto& part : path) fuzz::Require(part != "..", "a screenshot's name does not climb out");
            break;
        }
        case Kind::BackKey:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.jsonl");
    } catch (const engine::InputScriptError& error) {
        fuzz::Require(std::string_view(error.what()).starts_with("fuzz.jsonl, line "), "a refusal names its line");
        return 0;
    }
    for (const auto& action : script.actions()) RequireKept(action);

    BoardHarness board;
    board.build(BoardHarness::LevelFrom(Board));
    engine::InputScriptPlayer player(std::move(script));
    for (int frame = 0; frame < MaxFrames && !player.BeginFrame().ended; ++frame)
        board.runtime.Step(BoardHarness::FrameTime);
    return 0;
}
