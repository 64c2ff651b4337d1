// The level end on the gameplay screen with a 12×12 shipped Classic level whose every word was
// found: the worst frame of the whole sequence (every component's update, the tweens, layout and
// the draw list), from the level end until the win panel has counted its stars; and spawning a
// level on the screen (the old level object dropped, the mode built from its template on a fresh
// board, its first frame laid out). The mode is the screen harness's stand-in on the real board
// and hint row. Times are the main thread's CPU time, so other work on the machine does not count.
// The first level end of a process also opens the font at the sizes it shows first; its worst
// frame is reported apart, as cold_worst_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "../tests/game/UIPanels/GameplayScreenHarness.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

constexpr double FrameTime = 1.0 / 60;

std::string ShippedLevelText() {
    std::ifstream file(std::string(FENDRA_ASSETS_DIR) + "/Levels/Classic/051.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// One whole level end with every word of the level found; the slowest of its frames.
double WorstFrameOfALevelEnd(GameplayScreenHarness& screen, engine::Renderer& renderer,
                             engine::DrawList& list) {
    WinPanel::HideWinPanel.Invoke();
    screen.ShowGameplay();
    screen.FindWords(static_cast<int>(screen.mode()->Words()->size()));
    screen.mode()->EndLevel();
    double worst = 0;
    for (int i = 0; i < static_cast<int>(8.0 / FrameTime); ++i) {
        const double start = CpuSeconds();
        screen.runtime.Step(FrameTime);
        engine::UI::BuildDrawList(list);
        renderer.Draw(list, engine::Color::White());
        worst = std::max(worst, CpuSeconds() - start);
    }
    return worst;
}

void BM_LevelEndWorstFrame(benchmark::State& state) {
    GameplayScreenHarness screen(ShippedLevelText());
    const auto renderer = engine::MakeHeadlessRenderer(1080, 1920);
    engine::DrawList list;
    state.counters["cold_worst_ms"] = 1000 * WorstFrameOfALevelEnd(screen, *renderer, list);
    for (auto _ : state) state.SetIterationTime(WorstFrameOfALevelEnd(screen, *renderer, list));
    benchmark::DoNotOptimize(list);
}
BENCHMARK(BM_LevelEndWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SpawnLevel(benchmark::State& state) {
    GameplayScreenHarness screen(ShippedLevelText());
    screen.ShowGameplay();
    for (auto _ : state) {
        const double start = CpuSeconds();
        screen.controller->ShowMainPanel(MainPanelType::Gameplay, true, false);
        screen.runtime.Step(FrameTime);
        state.SetIterationTime(CpuSeconds() - start);
    }
}
BENCHMARK(BM_SpawnLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
