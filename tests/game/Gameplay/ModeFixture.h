#pragma once
// One Blitz or Quiz screen from its real template, headless at 1080 × 1920: the level manager
// over level files written into a temporary folder, the save document, the audio service over a
// recording device and a stand-in gameplay screen with its coin icon. The mode is spawned and
// initialised the way the gameplay screen does it, and its level ends are recorded.
//
//   ModeFixture play(GameplayType::Blitz, {level1, level2});
//   play.spawn(Scenes::CreateBlitzGameplay);
//   play.dragWord(u"кот");
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../engine/audio/RecordingDevice.h"
#include "../../support/Stepping.h"
#include "../../support/TempFolder.h"
#include "../Sounds/TestAudioClips.h"
#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/Gameplay.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Assets.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "scenes/Art.h"
#include "scenes/UiBuild.h"

class ModeFixture {
public:
    static constexpr double FrameTime = 1.0 / 60;

    // `levels` are the level file texts of the mode's list, in order; the list repeats from its
    // first level. `classicRecord` decides the hint buttons (1 shows find letter).
    ModeFixture(GameplayType type, const std::vector<std::string>& levels, int classicRecord = 1,
                engine::Vector2Int screen = {1080, 1920})
        : type(type) {
        engine::Culture::SetCurrent("ru_RU");
        engine::UI::Install(runtime, screen);
        Art::Load();
        GameplayPanel::SetGameplayType(type);
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(classicRecord);
        engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            BuildAudio();
            BuildScreen();
        });
        const std::string mode = type == GameplayType::Blitz ? "Blitz" : "Quiz";
        const auto manager = engine::Instantiate([&] {
            auto* levelManager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
            levelManager->classicLevels = std::make_shared<LevelDataHolder>(Write("Classic", levels), 1);
            levelManager->quizLevels = std::make_shared<LevelDataHolder>(Write("Quiz", levels), 1);
            levelManager->blitzLevels = std::make_shared<LevelDataHolder>(Write("Blitz", levels), 1);
            return levelManager;
        });
        levelsArrive();
        (void)manager;
    }

    // The mode from its template, initialised with the mode's current level, as the gameplay
    // screen does; its level ends are recorded.
    template <class Mode>
    Mode* spawn(const GameplayTemplate& modeTemplate) {
        Gameplay* made = modeTemplate(gameplayParent);
        made->Initialize(LevelManager::Instance()->GetLevel(type), fliersParent, panel);
        made->OnLevelEnd.AddListener(
            [this](const Gameplay::LevelEndInfo& info) { levelEnds.push_back(info); });
        mode = made;
        step();
        return dynamic_cast<Mode*>(made);
    }

    // The screen closes: the mode goes with its whole tree.
    void leave() {
        engine::Object::Destroy(mode->gameObject());
        step();
        mode = nullptr;
    }

    // Steps until the current and the next level of every list have arrived.
    void levelsArrive() {
        LevelManager* manager = LevelManager::Instance();
        StepUntil(runtime, [&] {
            return manager->levelsLoaded() && manager->quizLevels->nextLevelReady() &&
                   manager->blitzLevels->nextLevelReady();
        });
    }

    Level currentLevel() const { return LevelManager::Instance()->GetLevel(type); }

    // The cells of a word of the level now on the board.
    std::vector<engine::Vector2Int> cellsOf(std::u16string_view word) const {
        for (const Level::Word& entry : currentLevel().Words)
            if (entry.wordText == word && entry.letterIndexes) return *entry.letterIndexes;
        throw std::invalid_argument("no such word on the board: " + engine::ToUtf8(std::u16string(word)));
    }

    // The pixel at the centre of a cell of the mode's board.
    engine::Vector2 cellCenter(engine::Vector2Int cell) const {
        const FieldGrid* grid = mode->gameField->FieldGrid();
        const engine::Vector2 corner = grid->GridPointToScreen(cell);
        const float c = grid->CellSize().x;
        const float s = MainCanvas::scaleFactor();
        return {(corner.x + c / 2) * s, (corner.y - c / 2) * s};
    }

    // --- pointer 0, one frame each ---
    void pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        engine::Input::Feed({kind, 0, at});
        step();
    }
    // Press on the first cell, move over the run in a few frames, release on the last.
    void drag(engine::Vector2Int from, engine::Vector2Int to, int frames = 4) {
        pointer(engine::PointerEvent::Kind::Down, cellCenter(from));
        const engine::Vector2 a = cellCenter(from), b = cellCenter(to);
        for (int i = 1; i <= frames; ++i)
            pointer(engine::PointerEvent::Kind::Move, a + (b - a) * (float(i) / frames));
        pointer(engine::PointerEvent::Kind::Up, b);
    }
    void dragWord(std::u16string_view word) {
        const auto cells = cellsOf(word);
        drag(cells.front(), cells.back());
    }
    // A tap on the middle of a component's rectangle, such as a hint button.
    void click(const engine::Component& target) {
        const engine::Vector3 middle = engine::GetRectTransform(target.gameObject())->position();
        pointer(engine::PointerEvent::Kind::Down, middle.xy());
        pointer(engine::PointerEvent::Kind::Up, middle.xy());
    }

    void step(double dt = FrameTime) {
        // Level files are read on worker threads; like the app headless, a frame waits for them,
        // so a busy machine cannot make the next board late.
        engine::Assets::WaitForPendingReads();
        runtime.Step(dt);
    }
    void advance(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / FrameTime - 1e-9));
        for (int i = 0; i < frames; ++i) step();
    }
    bool run_until(const std::function<bool()>& condition, double maxSeconds = 15) {
        for (double t = 0; t < maxSeconds; t += FrameTime) {
            if (condition()) return true;
            step();
        }
        return condition();
    }

    // This frame drawn headless, written as a PNG into the folder.
    engine::Image screenshot(const std::filesystem::path& file) {
        const engine::Vector2Int size = engine::UI::screenSize();
        auto renderer = engine::MakeHeadlessRenderer(size.x, size.y);
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, {0.36f, 0.66f, 0.96f, 1});
        auto frame = renderer->Capture();
        if (!frame) throw std::runtime_error("the headless renderer captured nothing");
        frame->WritePng(file);
        return *frame;
    }

    PlayerSaveData& save() const { return SaveSystem::SaveData(); }

    GameplayType type;
    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = folder.path(), .seed = 11}};
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    AudioManager::Clips clips = TestAudioClips();
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* gameplayParent = nullptr;
    engine::RectTransform* fliersParent = nullptr;
    engine::RectTransform* coinIcon = nullptr;
    GameplayPanel* panel = nullptr;
    Gameplay* mode = nullptr;
    std::vector<Gameplay::LevelEndInfo> levelEnds;

private:
    std::vector<std::string> Write(const std::string& mode, const std::vector<std::string>& levels) {
        std::vector<std::string> addresses;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            addresses.push_back(engine::Format("Levels/{0}/{1}.json", mode, i));
            folder.Write(addresses.back(), levels[i]);
        }
        return addresses;
    }

    void BuildAudio() {
        auto* object = engine::GameObject::Create("AudioManager");
        auto* sound = engine::GameObject::Create("Sounds", object)->AddComponent<engine::AudioSource>();
        sound->SetPlayOnAwake(false);
        auto* manager = object->AddComponent<AudioManager>(clips);
        manager->musicSource =
            engine::GameObject::Create("Music", object)->AddComponent<engine::AudioSource>();
        manager->soundSource = sound;
    }

    // What the gameplay screen gives a mode: a parent over the whole canvas, the fliers' parent
    // over it and the coin counter's icon at the top right.
    void BuildScreen() {
        auto* screen = UiBuild::StretchedObject("GameplayScreen", canvas);
        panel = screen->gameObject()->AddComponent<GameplayPanel>();
        gameplayParent = UiBuild::StretchedObject("GameplayParent", screen);
        fliersParent = UiBuild::StretchedObject("Fliers", screen);
        coinIcon = UiBuild::Box("CoinIcon", screen, {-100, -90}, {72, 72});
        coinIcon->SetAnchorMin({1, 1});
        coinIcon->SetAnchorMax({1, 1});
        UiBuild::Picture(coinIcon, "coin");
        panel->coinIconTarget = coinIcon;
    }
};
