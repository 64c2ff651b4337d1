// The real scenes headless: from a new runtime to the main menu's first complete frame (the
// start-up scene's wait of 1.5 s of game time is stepped at 1/60 s a frame, as the app does
// headless), and the worst frame of the menu standing still. Start-up is wall time, since the level
// files are read on worker threads; the process's first start-up also draws the art, makes the
// sounds and opens the font, and is reported apart as cold_ms. Frames are the main thread's CPU
// time: the frame's update and its draw list.
#define FENDRA_TEST_SCREENSHOT_DIR "bench-screenshots"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "../tests/support/GameHarness.h"
#include "engine/render/DrawList.h"

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// A later launch, which waits on the menu: the first one goes straight into play.
double SecondsToTheMenu(GameHarness& game) {
    using Clock = std::chrono::steady_clock;
    game.stop();
    const auto start = Clock::now();
    game.start();
    engine::DrawList list;
    engine::UI::BuildDrawList(list);
    benchmark::DoNotOptimize(list);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_StartupToMainMenu(benchmark::State& state) {
    GameHarness game;
    state.counters["cold_ms"] = 1000 * SecondsToTheMenu(game);
    for (auto _ : state) state.SetIterationTime(SecondsToTheMenu(game));
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainMenuWorstFrame(benchmark::State& state) {
    GameHarness game;
    game.restart();
    engine::DrawList list;
    for (auto _ : state) {
        double worst = 0;
        for (int i = 0; i < 120; ++i) {
            const double start = CpuSeconds();
            game.step();
            engine::UI::BuildDrawList(list);
            worst = std::max(worst, CpuSeconds() - start);
        }
        state.SetIterationTime(worst);
    }
    benchmark::DoNotOptimize(list);
}
BENCHMARK(BM_MainMenuWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
