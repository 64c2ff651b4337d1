#pragma once
// The real game headless: both scenes registered as the app registers them, started from a fresh
// data folder and stepped with a fixed frame time until the main scene shows. Input goes in
// through the same input scripts the app's --input option plays, at canvas points (1080 × 1920 on
// the default 9:16 screen); screenshots are drawn by the headless renderer and written into the
// build folder.
//
//   GameHarness game;
//   game.tap(*menu->playButton);
//   game.dragWord(u"кот");
//   game.run_until([&] { return ...; });
//   game.restart();  // the same data folder, a new runtime, as after closing the window
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/FieldLetter.h"
#include "Gameplay/GameField/GameField.h"
#include "Levels/PlayerSaveData.h"
#include "TempFolder.h"
#include "UIOther/MainCanvas.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Assets.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "scenes/AdsSetup.h"
#include "scenes/Scenes.h"

class GameHarness {
public:
    static constexpr double FrameTime = 1.0 / 60;
    static constexpr engine::Vector2Int Portrait{1080, 1920};
    // 2024-05-01 12:00 UTC: the local date and time the game sees at the start; it runs on with
    // the frames.
    static constexpr std::int64_t StartLocalTime = 1714564800LL * 1'000'000;
    // Where the tests' screenshots go.
    static std::filesystem::path ScreenshotFolder() { return FENDRA_TEST_SCREENSHOT_DIR; }

    // Starts the game at once unless `startNow` is false (a test may first prepare the data
    // folder).
    explicit GameHarness(engine::Vector2Int screen = Portrait, bool startNow = true) : screen_(screen) {
        if (startNow) start();
    }
    ~GameHarness() { stop(); }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Runtime& runtime() const { return *runtime_; }
    const std::filesystem::path& dataFolder() const { return folder.path(); }

    // A new runtime on the data folder with the scenes registered and the start-up scene loaded;
    // steps until the main scene has shown its first frame.
    void start() {
        boot();
        if (!run_until([this] { return inMainScene(); }, 30))
            throw std::runtime_error("The main scene did not load within 30 s of game time");
        step();
    }
    // Only the runtime and the start-up scene, no frame yet.
    void boot() {
        if (runtime_) throw std::logic_error("The game is already running");
        // Once per process, before the first scene, as in the app.
        static const bool analyticsRegistered = (Scenes::RegisterAnalyticsActivation(), true);
        (void)analyticsRegistered;
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{
            .dataFolder = folder.path(), .assetsFolder = assetsFolder, .seed = seed});
        engine::UI::Install(*runtime_, screen_);
        engine::Audio::Install(*runtime_, false);
        Scenes::RegisterScenes(*runtime_);
        runtime_->SetLocalTime(localTime_);
        runtime_->LoadScene(Scenes::StartupSceneIndex);
    }

    // The window closes: the quit notification, then the runtime goes.
    void stop() {
        if (!runtime_) return;
        runtime_->SendApplicationQuit();
        runtime_.reset();
    }

    // The process dies (a kill, a crash, a power cut): the runtime goes without the quit
    // notification, so nothing is written on the way out.
    void kill() { runtime_.reset(); }

    // Closed and opened again on the same data folder.
    void restart() {
        stop();
        start();
    }

    bool inMainScene() const { return runtime_->activeSceneIndex() == Scenes::MainSceneIndex; }

    // Before the start: the data folder holds the store with this save document and the
    // first-launch marker, as the game writes them.
    void writeSave(const PlayerSaveData& data) {
        engine::Json root = engine::Json::object();
        root["strings"] = engine::Json::object({{"SaveData", ToJson(data)}});
        root["ints"] = engine::Json::object({{"LoadedOnce", 1}});
        folder.Write("prefs.json", engine::json::Dump(root));
    }

    // --- time ---
    void step() {
        // Level files are read on worker threads; like the app headless, a frame waits for them.
        engine::Assets::WaitForPendingReads();
        localTime_ += static_cast<std::int64_t>(FrameTime * 1e6);
        runtime_->SetLocalTime(localTime_);
        runtime_->Step(FrameTime);
    }
    void advance(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / FrameTime - 1e-9));
        for (int i = 0; i < frames; ++i) step();
    }
    // Steps frames until the condition holds; whether it did within the game time given.
    bool run_until(const std::function<bool()>& condition, double maxSeconds = 10) {
        for (double t = 0; t < maxSeconds; t += FrameTime) {
            if (condition()) return true;
            step();
        }
        return condition();
    }
    void setLocalTime(std::int64_t unixMicros) {
        localTime_ = unixMicros;
        runtime_->SetLocalTime(localTime_);
    }

    // --- input, through an input script ---
    // Plays the whole script, one frame per input; its screenshots go into the screenshot folder.
    void play(const engine::InputScript& script) {
        engine::InputScriptPlayer player(script);
        for (;;) {
            const auto frame = player.BeginFrame();
            for (const auto& name : frame.screenshots) screenshot(name);
            if (frame.ended) return;
            step();
        }
    }
    // A tap at a canvas point.
    void tap(engine::Vector2 canvasPoint) { play(engine::InputScript().Down(canvasPoint).Up(canvasPoint)); }
    // A tap on the middle of a component's rectangle (a button, a card).
    void tap(const engine::Component& target) { tap(CanvasCenter(target)); }
    void back() { play(engine::InputScript().BackKey()); }
    // Down on `from`, a finger moving in `frames` steps to `to`, up there.
    void drag(engine::Vector2 from, engine::Vector2 to, int frames = 6) {
        engine::InputScript script;
        script.Down(from);
        for (int i = 1; i <= frames; ++i) script.Move(from + (to - from) * (float(i) / frames));
        script.Up(to);
        play(script);
    }

    // --- the live board ---
    // The board of the level in play, or null.
    GameField* board() const { return runtime_->FindObjectOfType<GameField>(); }
    GameField& liveBoard() const {
        auto* field = board();
        if (!field) throw std::runtime_error("No board is in play");
        return *field;
    }
    // The canvas point at the middle of a cell of the live board.
    engine::Vector2 CellPoint(engine::Vector2Int cell) const {
        const FieldGrid& grid = *liveBoard().FieldGrid();
        const engine::Vector2 corner = grid.GridPointToScreen(cell);
        const float size = grid.CellSize().x;
        return {corner.x + size / 2, corner.y - size / 2};
    }
    void dragCells(engine::Vector2Int from, engine::Vector2Int to) { drag(CellPoint(from), CellPoint(to)); }
    // Drags across the first straight run of the live board that spells the word (either way
    // round, any of the eight directions); throws when the board has none.
    void dragWord(const std::u16string& word) {
        const auto run = FindRun(word);
        if (!run) throw std::runtime_error("The board shows no run of that word");
        dragCells(run->first, run->second);
    }
    // The first and last cell of a straight run spelling the word.
    std::optional<std::pair<engine::Vector2Int, engine::Vector2Int>> FindRun(
        const std::u16string& word) const {
        std::vector<FieldLetter*> letters =
            liveBoard().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>();
        int columns = 0, rows = 0;
        for (const auto* letter : letters) {
            columns = std::max(columns, letter->BoardIndex().x + 1);
            rows = std::max(rows, letter->BoardIndex().y + 1);
        }
        std::vector<char16_t> grid(static_cast<std::size_t>(columns * rows), 0);
        for (const auto* letter : letters)
            grid[static_cast<std::size_t>(letter->BoardIndex().y * columns + letter->BoardIndex().x)] =
                letter->Letter();
        const int length = static_cast<int>(word.size());
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0) continue;
                        const int endX = x + dx * (length - 1), endY = y + dy * (length - 1);
                        if (endX < 0 || endX >= columns || endY < 0 || endY >= rows) continue;
                        bool spells = true;
                        for (int i = 0; i < length && spells; ++i)
                            spells = grid[static_cast<std::size_t>((y + dy * i) * columns + x + dx * i)] ==
                                     word[i];
                        if (spells)
                            return std::pair{engine::Vector2Int{x, y}, engine::Vector2Int{endX, endY}};
                    }
        return std::nullopt;
    }

    // --- finding things ---
    template <class T>
    T* find() const {
        return runtime_->FindObjectOfType<T>();
    }
    template <class T>
    T& get() const {
        T* found = find<T>();
        if (!found) throw std::runtime_error("Nothing of type " + engine::TypeName(typeid(T)) + " is active");
        return *found;
    }

    // The middle of a component's rectangle, in canvas units.
    static engine::Vector2 CanvasCenter(const engine::Component& target) {
        const auto corners = engine::GetRectTransform(target.gameObject())->GetWorldCorners();
        const engine::Vector2 middle = (corners[0].xy() + corners[2].xy()) * 0.5f;
        return middle * (1 / MainCanvas::scaleFactor());
    }

    // --- pictures ---
    // The frame as the app would draw it now, also written as a PNG into the screenshot folder.
    engine::Image screenshot(const std::string& name) {
        if (!renderer_) renderer_ = engine::MakeHeadlessRenderer(screen_.x, screen_.y);
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        renderer_->Draw(list, {0.93f, 0.95f, 0.98f, 1});
        auto image = renderer_->Capture();
        if (!image) throw std::runtime_error("The headless renderer captured nothing");
        std::filesystem::create_directories(ScreenshotFolder());
        if (!image->WritePng(ScreenshotFolder() / name)) throw std::runtime_error("Cannot write " + name);
        return *std::move(image);
    }

    // The screen rectangle of a component, in pixels of a screenshot (rows from the top).
    struct PixelRect {
        int left, top, right, bottom;
    };
    PixelRect ScreenRectOf(const engine::Component& target) const {
        const auto corners = engine::GetRectTransform(target.gameObject())->GetWorldCorners();
        const auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), 0, screen_.x); };
        const auto clampY = [&](float y) {
            return std::clamp(static_cast<int>(screen_.y - y), 0, screen_.y);
        };
        return {clampX(corners[0].x), clampY(corners[2].y), clampX(corners[2].x), clampY(corners[0].y)};
    }
    // The share of a rectangle's pixels within `tolerance` (sum of channel differences, 0..3) of
    // a colour: how much of something with that colour is visible there.
    static double ShareOfColor(const engine::Image& image, PixelRect rect, engine::Color color,
                               float tolerance = 0.15f) {
        int near = 0, total = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const engine::Color c = image.GetPixel(x, y);
                ++total;
                if (std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) <= tolerance)
                    ++near;
            }
        return total ? static_cast<double>(near) / total : 0;
    }

    std::uint64_t seed = 7;
    // The shipped content unless a test gives the game other (damaged) content.
    std::filesystem::path assetsFolder = FENDRA_ASSETS_DIR;
    TempFolder folder;

private:
    engine::Vector2Int screen_;
    std::int64_t localTime_ = StartLocalTime;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Renderer> renderer_;
};
