// The desktop program: options, the data folder and log, the runtime and its frame loop.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "Options.h"
#include "Utils/GameInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/text/Culture.h"
#include "scenes/StartupScene.h"

namespace {

constexpr double FrameTime = 1.0 / 60;

std::int64_t NowUnixMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Every log line goes to stderr and to the log file of the data folder.
int InstallLog(const std::filesystem::path& folder) {
    auto file = std::make_shared<std::ofstream>(folder / "fendra.log", std::ios::app);
    return engine::Log::AddSink([file](engine::LogLevel level, std::string_view text) {
        const char* prefix = level == engine::LogLevel::Error ? "error: " : level == engine::LogLevel::Warning ? "warning: " : "";
        std::cerr << prefix << text << '\n';
        if (*file) *file << prefix << text << std::endl;
    });
}

void Describe(const char* mode, GameplayType type) {
    const auto& info = SaveSystem::SaveData().GetGameplayLevelInfo(type);
    const Level level = LevelManager::Instance()->GetLevel(type);
    int located = 0;
    for (const auto& word : level.Words) located += word.letterIndexes ? 1 : 0;
    std::cout << engine::Format("{0}: level index {1}, record {2}; current level \"{3}\", {4}×{5} grid, {6} words ({7} located)\n",
                                mode, info.levelId, info.GameplayRecord(), level.Name.value_or(""),
                                level.LetterField.columns(), level.LetterField.rows(), level.Words.size(), located);
}

void PrintLoaded() {
    const auto& data = SaveSystem::SaveData();
    std::cout << engine::Format("Save document: {0} coins, {1} mastery points, {2} magic wands, {3} find-letter hints, sound {4}, music {5}\n",
                                data.Money(), data.MasteryPoints(), data.magicWandHintAmount, data.letterFindHintAmount,
                                data.soundState ? "on" : "off", data.musicState ? "on" : "off");
    Describe("Classic", GameplayType::Classic);
    Describe("Quiz", GameplayType::Quiz);
    Describe("Blitz", GameplayType::Blitz);
}

int Run(const AppOptions& options) {
    engine::DataFolder data(GameInfo::FolderName, options.dataDir);
    if (!data.Create()) return 1;
    const int logSink = InstallLog(data.path());
    engine::Log::Info("Data folder: " + data.path().string());
    const auto& culture = engine::Culture::Current().Name();
    engine::Log::Info("Culture: " + (culture.empty() ? std::string("invariant") : culture));

    const auto seed = options.seedGiven ? options.seed : std::random_device{}();
    engine::Runtime runtime(engine::RuntimeOptions{
        .dataFolder = data.path(),
        .assetsFolder = options.assetsDir.empty() ? std::filesystem::path(FENDRA_ASSETS_DIR) : options.assetsDir,
        .seed = seed});
    Scenes::RegisterStartupScene(runtime, runtime.options().assetsFolder);
    runtime.SetLocalTime(NowUnixMicros());
    runtime.LoadScene(Scenes::StartupSceneIndex);

    // Until the game has a window, the program starts its services headless, waits for the
    // levels and reports what it loaded.
    const int frameLimit = options.frames.value_or(600);
    int frame = 0;
    while (frame < frameLimit && !(LevelManager::Instance() && LevelManager::Instance()->levelsLoaded())) {
        runtime.SetLocalTime(NowUnixMicros());
        runtime.Step(FrameTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frame;
    }
    int status = 0;
    if (LevelManager::Instance() && LevelManager::Instance()->levelsLoaded()) {
        PrintLoaded();
    } else {
        engine::Log::Error(engine::Format("The levels did not load within {0} frames", frameLimit));
        status = 1;
    }
    runtime.SendApplicationQuit();
    engine::Log::RemoveSink(logSink);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "fendra: " << e.what() << "\n\n" << UsageText;
        return 2;
    }
    if (options.help) {
        std::cout << UsageText;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "fendra: " << e.what() << '\n';
        return 1;
    }
}
