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
#include <functional>

#include "../tests/support/GameHarness.h"
#include "Levels/SaveSystem.h"
#include "UIOther/SettingsButton.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "scenes/Art.h"
#include "walk/SceneWalk.h"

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

// --- the overlays and the Classic gift: from each opening tap until it has settled ---

// The worst of `frames` frames after `act`.
double WorstFrame(GameHarness& game, const std::function<void()>& act, int frames) {
    engine::DrawList list;
    act();
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
        const double start = CpuSeconds();
        game.step();
        engine::UI::BuildDrawList(list);
        worst = std::max(worst, CpuSeconds() - start);
    }
    benchmark::DoNotOptimize(list);
    return worst;
}

void BM_OverlaysWorstFrame(benchmark::State& state) {
    for (auto _ : state) {
        GameHarness game;
        game.restart();
        auto& panels = UIPanelsController::Instance();
        const double settings = WorstFrame(game, [&] { game.tap(*game.get<SettingsButton>().button); }, 40);
        const double rateUs = WorstFrame(game, [&] { game.tap(*game.get<SettingsPanel>().rateUs); }, 40);
        const double closing = WorstFrame(game, [&] { game.back(); }, 40);
        const double tutorial = WorstFrame(game, [&] {
            panels.ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true);
        }, 40);
        // The worst over the iterations: the first overlays of a process are the slow ones.
        for (const auto& [name, seconds] : {std::pair{"settings_ms", settings}, std::pair{"rate_us_ms", rateUs},
                                            std::pair{"closing_ms", closing}, std::pair{"tutorial_ms", tutorial}})
            state.counters[name] = std::max(static_cast<double>(state.counters[name]), 1000 * seconds);
        const double worst = std::max({settings, rateUs, closing, tutorial});
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_OverlaysWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A player whose next Classic level is the first gift level.
PlayerSaveData BeforeTheFirstGift() {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.startedGameOnce = true;
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(5);
    data.clasicGameplayLevelInfo.levelId = 4;
    data.completedLevelTutorials = std::vector<bool>{true, true, true};
    return data;
}

void BM_GiftWorstFrame(benchmark::State& state) {
    for (auto _ : state) {
        GameHarness game(GameHarness::Portrait, false);
        game.writeSave(BeforeTheFirstGift());
        game.start();
        game.tap(*game.get<MainMenuPanel>().playButton);
        game.advance(1);
        for (const Word& word : *SaveSystem::SaveData().clasicGameplayLevelInfo.words)
            game.dragCells(word.indexes->front(), word.indexes->back());
        auto& winPanel = game.get<WinPanel>();
        game.run_until([&] { return winPanel.uiPanelState(); }, 10);
        auto* content = dynamic_cast<ClassicWinPanelContent*>(winPanel.currentWinPanel());
        double worst = WorstFrame(game, [] {}, 400);
        worst = std::max(worst, WorstFrame(game, [&] { game.tap(*content->claimButton); }, 140));
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_GiftWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The walks through the real scenes that the window's measurement plays (walk/SceneWalk.h): the
// first launch through the tutorial level, the menu and a Classic level to its win panel; then
// a Blitz run and a Quiz level. The benchmark's time is the longest frame of both; every part's
// longest frame is a counter in milliseconds. The art and the font are made first, as the app
// makes them before its first frame.
void BM_LongestFrameOfTheWalks(benchmark::State& state) {
    Art::Load();
    engine::Font::Default();
    // One walk at a time: the engine has one runtime at a time.
    const auto walk = [&](const char* name, const std::string& preferences, void (Walk::SceneWalk::*route)()) {
        Walk::SceneWalk walker(preferences);
        (walker.*route)();
        for (const auto& [part, seconds] : walker.longestFrames()) {
            auto& counter = state.counters[std::string(name) + ": " + part + " ms"];
            counter = std::max(double(counter), seconds * 1000);
        }
        return walker.longestFrame();
    };
    for (auto _ : state) {
        const double first = walk("first launch", {}, &Walk::SceneWalk::FirstLaunch);
        const double modes = walk("modes", Walk::PreferencesWithOpenCards(), &Walk::SceneWalk::Modes);
        state.SetIterationTime(std::max(first, modes));
    }
}
BENCHMARK(BM_LongestFrameOfTheWalks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
