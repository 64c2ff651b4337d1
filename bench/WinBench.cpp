// The level end and the spawn of a level in the real game: the main scene with the gameplay
// screen, the Classic template, its word list, board and hint row, and the win panel, from a
// fresh data folder.
// - BM_LevelEndWorstFrame: a shipped 12×12 Classic level is played with drags until its last word;
//   then the slowest frame of the whole level end (every component's update, the tweens, layout
//   and the draw list), until the win panel has counted its stars. Each iteration plays the next
//   level of the list. The first level end of a process also opens the font at the sizes it
//   shows first; its worst frame is reported apart, as cold_worst_ms. drawn_worst_ms counts the
//   headless software renderer's drawing of the frame too.
// - BM_SpawnLevel: showing the gameplay screen again, which drops the level object and builds the
//   Classic template for the current level (fresh, or resumed from its stored board), with its
//   first frame.
// Times are the main thread's CPU time, so other work on the machine does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#ifndef FENDRA_TEST_SCREENSHOT_DIR
#define FENDRA_TEST_SCREENSHOT_DIR "screenshots"
#endif
#include "../tests/support/GameHarness.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

PlayerSaveData::GameplayLevelInfo& Classic() { return SaveSystem::SaveData().clasicGameplayLevelInfo; }

// The game relaunched at a Classic record whose level is 12×12 and which is neither a hiding,
// a gift nor a rate-us level, with the button tutorials seen.
void RelaunchAtALargeLevel(GameHarness& game) {
    Classic().showedTutorial = true;
    Classic().SetGameplayRecord(51);
    Classic().levelId = 50;
    SaveSystem::SaveData().completedLevelTutorials = std::vector<bool>{true, true, true};
    game.restart();
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
    game.step();
}

// Finds every word of the level in play but the last; the caller's drag of the last one ends it.
Word LeaveTheLastWord(GameHarness& game) {
    const std::vector<Word> words = *Classic().words;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        game.dragCells(words[i].indexes->front(), words[i].indexes->back());
        game.advance(0.5);
    }
    return words.back();
}

// The slowest frame of a level end: its update, tweens, layout and draw list; and with the frame
// also drawn by the headless software renderer.
struct FrameTimes {
    double frame = 0, drawn = 0;
};

// One level end, from the frame the last drag lifts, over ten seconds (the win panel opens after about 5.6 s and its stars and gift play on for 3 s and more); the slowest frame.
FrameTimes WorstFrameOfALevelEnd(GameHarness& game, engine::Renderer& renderer, engine::DrawList& list) {
    const Word last = LeaveTheLastWord(game);
    engine::InputScript script;
    script.Down(game.CellPoint(last.indexes->front()));
    for (int i = 1; i <= 6; ++i) {
        const engine::Vector2 from = game.CellPoint(last.indexes->front()), to = game.CellPoint(last.indexes->back());
        script.Move(from + (to - from) * (float(i) / 6));
    }
    script.Up(game.CellPoint(last.indexes->back()));
    engine::InputScriptPlayer player(script);
    FrameTimes worst;
    const int frames = static_cast<int>(10.0 / GameHarness::FrameTime);
    for (int i = 0; i < frames; ++i) {
        player.BeginFrame();
        const double start = CpuSeconds();
        game.step();
        engine::UI::BuildDrawList(list);
        const double built = CpuSeconds();
        renderer.Draw(list, engine::Color::White());
        if (Classic().words != nullptr) continue;
        worst.frame = std::max(worst.frame, built - start);
        worst.drawn = std::max(worst.drawn, CpuSeconds() - start);
    }
    // A run that never reached the win panel measured nothing.
    if (!game.get<WinPanel>().uiPanelState()) return {-1, -1};
    // On to the next level, as the next button does.
    WinPanel::HideWinPanel.Invoke();
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
    game.step();
    return worst;
}

void BM_LevelEndWorstFrame(benchmark::State& state) {
    GameHarness game;
    RelaunchAtALargeLevel(game);
    const auto renderer = engine::MakeHeadlessRenderer(GameHarness::Portrait.x, GameHarness::Portrait.y);
    engine::DrawList list;
    const FrameTimes cold = WorstFrameOfALevelEnd(game, *renderer, list);
    state.counters["cold_worst_ms"] = 1000 * cold.frame;
    double drawn = 0;
    for (auto _ : state) {
        const FrameTimes worst = WorstFrameOfALevelEnd(game, *renderer, list);
        if (worst.frame < 0) return state.SkipWithError("The level end did not reach the win panel");
        state.SetIterationTime(worst.frame);
        drawn = std::max(drawn, worst.drawn);
    }
    state.counters["drawn_worst_ms"] = 1000 * drawn;
    state.counters["cold_drawn_worst_ms"] = 1000 * cold.drawn;
    benchmark::DoNotOptimize(list);
}
BENCHMARK(BM_LevelEndWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// Argument 0: a fresh level; 1: the level resumed from its stored board with two words found.
void BM_SpawnLevel(benchmark::State& state) {
    GameHarness game;
    RelaunchAtALargeLevel(game);
    const bool resumed = state.range(0) == 1;
    if (resumed) {
        const std::vector<Word> words = *Classic().words;
        for (int i = 0; i < 2; ++i) game.dragCells(words[i].indexes->front(), words[i].indexes->back());
        game.advance(1.0);
    }
    for (auto _ : state) {
        if (!resumed) {
            Classic().words.reset();
            Classic().fieldSave.reset();
        }
        const double start = CpuSeconds();
        UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
        game.step();
        state.SetIterationTime(CpuSeconds() - start);
    }
}
BENCHMARK(BM_SpawnLevel)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
