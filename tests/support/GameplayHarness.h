#pragma once
// One game mode played headless as the gameplay screen plays it: a canvas with MainCanvas on a
// screen of the chosen size, the save system in a temporary folder, the audio service over the
// recording device, the level manager with the shipped level lists, the ad service on the stand-in
// network, a panel controller with stand-in panels (the rate-us overlay among them), a stand-in
// gameplay screen with its coin icon and top bar, and the fliers' parent over it all. A mode
// template is spawned under the screen and initialised with a level; pointer input goes in as the
// window sends it.
//
//   GameplayHarness game;
//   GameplayHarness::SetClassicRecord(3);
//   Gameplay* mode = game.spawn(Scenes::CreateClassicGameplay, game.CurrentLevel(GameplayType::Classic));
//   game.dragCells(cells);
//   game.click(*game.field().HintButtonsProvider()->hint);
//   game.advance(1.0);
//   game.screenshot("classic-level.png");
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/audio/RecordingDevice.h"
#include "../game/Sounds/TestAudioClips.h"
#include "BoardDriver.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/GameplayType.h"
#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "TempFolder.h"
#include "TestAudioService.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkReachability.h"
#include "engine/storage/Assets.h"
#include "engine/storage/TextAsset.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "scenes/AdsSetup.h"
#include "scenes/UiBuild.h"

class GameplayHarness : public BoardDriver {
public:
    // The reference phone, a tablet and a tall phone.
    static constexpr engine::Vector2Int Portrait{1080, 1920};
    static constexpr engine::Vector2Int Tablet{1440, 1920};
    static constexpr engine::Vector2Int TallPhone{1080, 2520};
    // Behind the screen, where the game shows its background.
    static constexpr engine::Color Backdrop{0.28f, 0.46f, 0.85f, 1};

    // `storedPreferences`: the preferences file of an earlier run, as StoredPreferences gave it, for
    // a game that starts again where that one was closed.
    explicit GameplayHarness(engine::Vector2Int screenSize = Portrait, const std::string& storedPreferences = {})
        : preferencesWritten_(storedPreferences.empty() || !folder.Write(PreferencesFile, storedPreferences).empty()),
          screenSize_(screenSize) {
        engine::Culture::SetCurrent("ru_RU");
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::UI::Install(runtime, screenSize);
        engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
            BuildTestAudioService(clips);
            BuildLevelManager();
            BuildScreen();
            BuildPanels();
        });
        Scenes::CreateAdService();
        runtime.Step(FrameTime);
    }
    ~GameplayHarness() { engine::Network::OverrideReachability(std::nullopt); }
    GameplayHarness(const GameplayHarness&) = delete;
    GameplayHarness& operator=(const GameplayHarness&) = delete;

    // --- the save document ---
    static PlayerSaveData& data() { return SaveSystem::SaveData(); }
    // The preferences file as it stands on disk; empty before the first write.
    std::string StoredPreferences() const {
        std::ifstream in(folder.path() / PreferencesFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void SetClassicRecord(int record) { data().clasicGameplayLevelInfo.SetGameplayRecord(record); }

    // --- levels ---
    static Level LevelFrom(const std::string& json) {
        const engine::TextAsset asset{"level.json", json};
        return Level(&asset);
    }
    // A shipped level by its address, such as "Levels/Classic/001.json".
    static Level ShippedLevel(const std::string& address) {
        std::ifstream in(std::filesystem::path(FENDRA_ASSETS_DIR) / address, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const engine::TextAsset asset{address, text.str()};
        return Level(&asset);
    }
    // The mode's current level from the level manager, once every mode's has arrived.
    Level CurrentLevel(GameplayType type) {
        run_until([&] {
            engine::Assets::WaitForPendingReads();
            return levels->levelsLoaded();
        });
        return levels->GetLevel(type);
    }

    // --- the mode, as the gameplay screen spawns it ---
    // Any previous mode goes first; the mode's level-end reports are collected in `levelEnds`.
    Gameplay* spawn(const GameplayTemplate& make, const Level& level, GameplayType type = GameplayType::Classic) {
        destroyMode();
        GameplayPanel::SetGameplayType(type);
        mode = make(gameplayParent);
        mode->AnimationReferences().gameplayTopPanelAnimations = topBar;
        mode->Initialize(level, fliersParent, screen);
        mode->OnLevelEnd.AddListener([this](const Gameplay::LevelEndInfo& info) { levelEnds.push_back(info); });
        runtime.Step(FrameTime);
        return mode;
    }
    template <class Mode>
    Mode* spawnAs(const GameplayTemplate& make, const Level& level, GameplayType type = GameplayType::Classic) {
        return dynamic_cast<Mode*>(spawn(make, level, type));
    }
    void destroyMode() {
        if (!mode) return;
        engine::Object::Destroy(mode->gameObject());
        mode = nullptr;
        levelEnds.clear();
        runtime.Step(FrameTime);
    }
    GameField& field() const { return *mode->gameField; }

    // A word dragged from its first cell to its last.
    void dragCells(const std::vector<engine::Vector2Int>& cells) { drag(cells.front(), cells.back()); }
    void backKey() {
        engine::Input::FeedBackKey();
        runtime.Step(FrameTime);
    }

    // --- looking ---
    // This frame as the screen shows it.
    engine::Image capture() const {
        auto renderer = engine::MakeHeadlessRenderer(screenSize_.x, screenSize_.y);
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, Backdrop);
        return renderer->Capture().value();
    }
    // The frame written as a PNG into FENDRA_SCREENSHOT_DIR when it is set, else into the test's
    // temporary folder; returns the image.
    engine::Image screenshot(const std::string& fileName) const {
        engine::Image frame = capture();
        const char* folderFromEnvironment = std::getenv("FENDRA_SCREENSHOT_DIR");
        frame.WritePng((folderFromEnvironment ? std::filesystem::path(folderFromEnvironment) : folder.path()) / fileName);
        return frame;
    }

    static constexpr const char* PreferencesFile = "prefs.json";

    TempFolder folder;

private:
    // The earlier run's preferences go into the folder before the runtime reads them.
    bool preferencesWritten_;

public:
    engine::Runtime runtime{engine::RuntimeOptions{
        .dataFolder = folder.path(), .assetsFolder = FENDRA_ASSETS_DIR, .seed = 7}};
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    AudioManager::Clips clips = TestAudioClips();

    engine::RectTransform* canvas = nullptr;
    // The stand-in gameplay screen: its coin icon at the top right, the mode's parent over the
    // whole canvas, the top bar's two button groups and the fliers' parent over everything.
    GameplayPanel* screen = nullptr;
    engine::RectTransform* gameplayParent = nullptr;
    engine::RectTransform* fliersParent = nullptr;
    GameplayTopPanelAnimations* topBar = nullptr;
    // The stand-in panels of the controller.
    UIPanel* mainMenuPanel = nullptr;
    UIPanel* rateUsPanel = nullptr;
    UIPanel* bgPanel = nullptr;
    LevelManager* levels = nullptr;

    Gameplay* mode = nullptr;
    std::vector<Gameplay::LevelEndInfo> levelEnds;

private:
    GameField& drivenBoard() const override { return field(); }

    void BuildLevelManager() {
        const auto lists = std::filesystem::path(FENDRA_ASSETS_DIR) / "Levels";
        levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        levels->classicLevels = LevelDataHolder::FromFile(lists / "ClassicLevels.json");
        levels->quizLevels = LevelDataHolder::FromFile(lists / "QuizLevels.json");
        levels->blitzLevels = LevelDataHolder::FromFile(lists / "BlitzLevels.json");
    }

    void BuildScreen() {
        auto* rect = UiBuild::StretchedObject("GameplayScreen", canvas);
        screen = rect->gameObject()->AddComponent<GameplayPanel>();
        gameplayParent = UiBuild::StretchedObject("GameplayParent", rect);

        auto* bar = UiBuild::StretchedObject("TopBar", rect);
        topBar = bar->gameObject()->AddComponent<GameplayTopPanelAnimations>();
        topBar->leftButtons = UiBuild::StretchedObject("LeftButtons", bar);
        topBar->rightButtons = UiBuild::StretchedObject("RightButtons", bar);
        auto* coin = UiBuild::Box("CoinIcon", topBar->rightButtons.get(), {-100, -90}, {72, 72});
        coin->SetAnchorMin({1, 1});
        coin->SetAnchorMax({1, 1});
        screen->coinIconTarget = coin;

        fliersParent = UiBuild::StretchedObject("Fliers", rect);
    }

    // An empty full-screen panel, hidden until the controller shows it.
    UIPanel* StandInPanel(const std::string& name) {
        auto* rect = UiBuild::StretchedObject(name, canvas);
        auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        return rect->gameObject()->AddComponent<UIPanel>();
    }

    void BuildPanels() {
        mainMenuPanel = StandInPanel("MainMenu");
        bgPanel = StandInPanel("OverlayBackground");
        rateUsPanel = StandInPanel("RateUs");
        auto* controller = engine::GameObject::Create("UIPanelsController")->AddComponent<UIPanelsController>();
        controller->mainPanels = {{MainPanelType::MainMenu, mainMenuPanel}};
        controller->miscPanels = {{MiscPanelType::RateUs, rateUsPanel}};
        controller->bgPanel = bgPanel;
    }

    engine::Vector2Int screenSize_;
};
