// The desktop program: options, the data folder and log, the runtime and its frame loop.
#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

#include "FrameLog.h"
#include "Options.h"
#include "Platform.h"
#include "Utils/GameInfo.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdPages.h"
#include "engine/storage/Assets.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/text/Culture.h"
#include "engine/ui/UI.h"
#include "scenes/AdsSetup.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr engine::Vector2Int WindowSize{540, 960};
constexpr double HeadlessFrameTime = 1.0 / 60;
// A long stall (a debugger, a slow disk) is not handed to the game as one huge step.
constexpr double MaxGameStep = 1.0 / 10;
constexpr engine::Color Background{0.93f, 0.95f, 0.98f, 1};

std::int64_t NowUnixMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Every log line goes to stderr and to the log file of the data folder. A log file that cannot
// grow (a full disk, a file size limit) is said once on stderr, which keeps every line.
int InstallLog(const std::filesystem::path& folder) {
    struct LogFile {
        explicit LogFile(std::filesystem::path where)
            : path(std::move(where)), file(path, engine::OutputFile::Mode::Append) {}
        std::filesystem::path path;
        engine::OutputFile file;
        bool failed = false;
    };
    auto log = std::make_shared<LogFile>(folder / "fendra.log");
    return engine::Log::AddSink([log](engine::LogLevel level, std::string_view text) {
        const std::string line = engine::Log::Prefix(level) + std::string(text) + '\n';
        std::cerr << line;
        if (log->file.Write(line) || std::exchange(log->failed, true)) return;
        std::cerr << engine::Log::Prefix(engine::LogLevel::Error) << "Cannot write the log file "
                  << log->path.string() << ": " << log->file.error() << '\n';
    });
}

Clock::duration TargetFrameTime() {
    const int fps = engine::Time::targetFrameRate();
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 1.0 / 60));
}

// Frames start on a steady schedule, one period after the other whatever each took, so the rate
// holds; after a stall longer than a period the schedule starts again from now.
class FrameSchedule {
public:
    // Waits for the next frame's start. A present that waited for the display's refresh paced
    // the frame already, and returns about a period after the last one; one that came back
    // sooner (a driver that only says it waits, as SDL's software renderer does) did not.
    void AfterFrame(bool presentedWithVsync) {
        const auto period = TargetFrameTime();
        const auto now = Clock::now();
        if (presentedWithVsync && now - start_ >= period * 9 / 10) {
            start_ = now;
            return;
        }
        start_ += period;
        if (start_ + period < now || start_ > now + period) start_ = now;
        std::this_thread::sleep_until(start_);
    }

private:
    Clock::time_point start_ = Clock::now();  // of the frame that runs now
};

bool WriteScreenshot(engine::Renderer& renderer, const std::filesystem::path& file,
                     engine::OutputFile::Mode mode = engine::OutputFile::Mode::Replace) {
    auto image = renderer.Capture();
    if (!image) {
        engine::Log::Error("Cannot write the screenshot " + file.string() + ": no frame has been drawn yet");
        return false;
    }
    if (!image->WritePng(file, mode)) {
        engine::Log::Error("Cannot write the screenshot " + file.string());
        return false;
    }
    engine::Log::Info("Screenshot written to " + file.string());
    return true;
}

// A script names its screenshots, so they stay in the current folder: no link among the name's
// folders may lead out of it, and a link in the file's own place is not written through.
void WriteScriptScreenshot(engine::Renderer& renderer, const std::string& name) {
    if (!engine::StaysInside(std::filesystem::current_path(), name)) {
        engine::Log::Error("Cannot write the screenshot " + name + ": its folder lies outside the current folder");
        return;
    }
    WriteScreenshot(renderer, name, engine::OutputFile::Mode::ReplaceNotThroughLink);
}

int Run(const AppOptions& options) {
    // A script that cannot be read stops the game before anything else starts.
    std::optional<engine::InputScriptPlayer> script;
    if (options.input) script.emplace(engine::InputScript::Load(*options.input));
    engine::DataFolder data(GameInfo::FolderName, options.dataDir);
    if (!data.Create()) return 1;
    // A second game on the folder stops before it writes anything.
    const engine::DataFolderLock lock(data.path());
    if (lock.heldElsewhere())
        throw std::runtime_error("the game already runs on the data folder " + data.path().string() +
                                 "; close it first, or give this one another --data-dir");
    std::optional<FrameLog> frameLog;
    if (options.frameLog) frameLog.emplace(*options.frameLog);
    // The art is painted and the font looked up on workers while the window opens; each scene
    // waits, as it is built, for the pictures it shows.
    Art::StartPainting();
    engine::Font::StartFinding();

    const int logSink = InstallLog(data.path());
    struct LogGuard {
        int id;
        ~LogGuard() { engine::Log::RemoveSink(id); }
    } logGuard{logSink};
    engine::Log::Info("Data folder: " + data.path().string());
    const auto& culture = engine::Culture::Current();
    engine::Log::Info("Culture: " + (culture.Name().empty() ? std::string("invariant") : culture.Name()));
    // Levels need the culture's study of its collation; it is made beside the start-up.
    culture.StudyInBackground();

    // The window first: without a display there is nothing to run.
    std::unique_ptr<Platform> platform;
    if (!options.headless) platform = std::make_unique<Platform>(GameInfo::Title, WindowSize);

    const auto seed = options.seedGiven ? options.seed : std::random_device{}();
    engine::Runtime runtime(engine::RuntimeOptions{
        .dataFolder = data.path(),
        .assetsFolder =
            options.assetsDir.empty() ? std::filesystem::path(FENDRA_ASSETS_DIR) : options.assetsDir,
        .seed = seed});
    std::unique_ptr<engine::Renderer> renderer =
        platform ? engine::MakeWindowRenderer(platform->window())
                 : engine::MakeHeadlessRenderer(WindowSize.x, WindowSize.y);
    // The font first: without one no text can be shown, and the reason should be plain.
    engine::Font::Default();
    engine::UI::Install(runtime, renderer->size());
    // The sound card opens beside the start-up; headless there is none.
    if (platform)
        engine::Audio::InstallOpeningInBackground(runtime);
    else
        engine::Audio::Install(runtime, false);
    // In the window an ad is a page the player closes; headless, ads are watched to their end.
    if (platform) engine::UiAdDisplay::Install();
    if (!options.ads.empty()) engine::AdNetwork::ApplyOption(options.ads);
    Scenes::RegisterAnalyticsActivation();

    Scenes::RegisterScenes(runtime);
    runtime.SetLocalTime(NowUnixMicros());
    runtime.LoadScene(Scenes::StartupSceneIndex);

    engine::DrawList drawList;
    int frame = 0;
    FrameSchedule schedule;
    auto last = Clock::now();
    while (!runtime.quitRequested() && !(options.frames && frame >= *options.frames)) {
        if (frameLog) frameLog->Begin();
        if (platform && !platform->PumpEvents(runtime)) break;
        runtime.SetLocalTime(NowUnixMicros());

        double step = HeadlessFrameTime;
        if (!platform) {
            engine::Assets::WaitForPendingReads();
        } else {
            const auto now = Clock::now();
            step = std::chrono::duration<double>(now - last).count();
            last = now;
            if (platform->minimised()) {
                // Paused: real time runs on, game time stands still.
                runtime.AdvanceRealTime(step);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            if (step > MaxGameStep) {
                runtime.AdvanceRealTime(step - MaxGameStep);
                step = MaxGameStep;
            }
        }
        if (script) {
            const auto scripted = script->BeginFrame();
            for (const auto& name : scripted.screenshots) WriteScriptScreenshot(*renderer, name);
            // Headless, the script is the whole run unless a frame count says otherwise.
            if (scripted.ended && !platform && !options.frames) break;
        }
        runtime.Step(step);
        engine::UI::BuildDrawList(drawList);
        // A frame like the last one is neither drawn nor shown again, unless the window lost its
        // picture.
        const bool drawn = renderer->Draw(drawList, Background);
        const bool show = drawn || (platform && platform->TakeExposed());
        if (show) {
            renderer->Present();
            if (frameLog) frameLog->Shown();
        }
        // The textures are uploaded once the first frame is shown, not in the frame that first
        // draws with them.
        if (frame == 0) renderer->Prepare();
        ++frame;
        if (frameLog) frameLog->End();

        if (platform) schedule.AfterFrame(show && renderer->vsync());
    }
    runtime.SendApplicationQuit();
    if (options.screenshot && !WriteScreenshot(*renderer, *options.screenshot)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Under a file size limit a write past it fails (EFBIG) instead of killing the game; the log
    // and the saves take that as the failed write it is.
    std::signal(SIGXFSZ, SIG_IGN);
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
