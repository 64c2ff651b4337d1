// The word board on a 12×12 shipped Classic level: one frame of a drag (every component's update,
// the tweens of the bounces, layout and the headless renderer's draw list), and building the board
// from the level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../tests/support/BoardHarness.h"
#include "Compare.h"
#include "DummyWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

Level ShippedLevel() {
    std::ifstream file(std::string(FENDRA_ASSETS_DIR) + "/Levels/Classic/201.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return BoardHarness::LevelFrom(text.str());
}

// The finger goes along the top row and back, a new end cell every frame, so each frame walks a
// new run, stretches the capsule and starts a bounce.
void BM_DragFrame(benchmark::State& state) {
    BoardHarness board;
    const Level level = ShippedLevel();
    board.build(level);
    const auto renderer = engine::MakeHeadlessRenderer(BoardHarness::Screen.x, BoardHarness::Screen.y);
    engine::DrawList list;
    board.press({0, 0});
    int column = 0, step = 1;
    for (auto _ : state) {
        column += step;
        if (column == 0 || column == 11) step = -step;
        engine::Input::Feed({engine::PointerEvent::Kind::Move, 0, board.CellCenter({column, 0})});
        board.runtime.Step(BoardHarness::FrameTime);
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, engine::Color::White());
    }
    benchmark::DoNotOptimize(list);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// A board that nothing moves on: the frame's update and its draw list, what every frame of a
// still board costs before anything is drawn.
void BM_StillBoardFrame(benchmark::State& state) {
    BoardHarness board;
    board.build(ShippedLevel());
    const auto renderer = engine::MakeHeadlessRenderer(BoardHarness::Screen.x, BoardHarness::Screen.y);
    engine::DrawList list;
    for (int i = 0; i < 120; ++i) board.runtime.Step(BoardHarness::FrameTime);
    for (auto _ : state) {
        board.runtime.Step(BoardHarness::FrameTime);
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, engine::Color::White());
    }
    state.counters["commands"] = double(list.commands.size());
    state.counters["vertices"] = double(list.vertices.size());
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

// A still board in the window (the dummy video driver): the frame's update and draw list, then
// nothing drawn as nothing changed, against drawing and presenting the frame anew.
void BM_StillBoardWindowFrame(benchmark::State& state) {
    BoardHarness board;
    board.build(ShippedLevel());
    // A window each, so neither way's last frame is the other's.
    const Bench::DummyWindow oldWindow(BoardHarness::Screen.x, BoardHarness::Screen.y);
    const Bench::DummyWindow newWindow(BoardHarness::Screen.x, BoardHarness::Screen.y);
    const auto redrawn = engine::MakeWindowRenderer(oldWindow.get());
    const auto changeOnly = engine::MakeWindowRenderer(newWindow.get());
    engine::DrawList list;
    for (int i = 0; i < 120; ++i) board.runtime.Step(BoardHarness::FrameTime);
    int frame = 0;
    const auto step = [&](engine::Renderer& renderer, bool anew) {
        board.runtime.Step(BoardHarness::FrameTime);
        engine::UI::BuildDrawList(list);
        // A clear colour of its own makes the frame new; the board's background covers it.
        const engine::Color background =
            anew && ++frame % 2 ? engine::Color::Black() : engine::Color::White();
        if (renderer.Draw(list, background)) renderer.Present();
    };
    Bench::Compare(
        state, [&] { step(*redrawn, true); }, [&] { step(*changeOnly, false); });
}
BENCHMARK(BM_StillBoardWindowFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// InitializeField alone: 144 letter cells made from the template, the grid laid out.
void BM_BuildBoard(benchmark::State& state) {
    BoardHarness board;
    const Level level = ShippedLevel();
    for (auto _ : state) {
        board.field->InitializeField(level.LetterField);
        state.PauseTiming();
        board.field->ResetField();
        board.runtime.Step(BoardHarness::FrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
