#pragma once
// The real gameplay screen and win panel from the game's templates on a headless 1080 × 1920
// screen (one canvas unit per pixel), with the panel controller, a main menu page, the level
// manager over three one-level lists, the ad service and the audio service over a recording
// device. Every mode template is a small stand-in mode on a real board: its words are found by
// dragging over the board, and it ends its level when the caller says so.
//
//   GameplayScreenHarness screen; screen.ShowGameplay(); screen.FindWords(3);
//   screen.mode()->EndLevel(); screen.Advance(5.5);
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../engine/audio/RecordingDevice.h"
#include "../../support/LogCapture.h"
#include "../../support/Stepping.h"
#include "../../support/TempFolder.h"
#include "../Sounds/TestAudioClips.h"
#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "scenes/AdsSetup.h"
#include "scenes/BoardTemplates.h"
#include "scenes/FlierTemplates.h"
#include "scenes/GameplayScreen.h"
#include "scenes/HintButtonsTemplate.h"
#include "scenes/UiBuild.h"
#include "scenes/WinPanelTemplates.h"

// A mode with the base rules only: a drag over an unfound word finds it; the test ends the level.
class StandInMode : public Gameplay {
public:
    // What the level end reports besides the found words (for a Blitz run: the earlier stages').
    int starMultiplier = 1;
    bool showStars = true;
    int wordsOfEarlierStages = 0;
    std::string name;

    void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                    GameplayPanel* panel) override {
        Gameplay::Initialize(level, flyingLettersParent, panel);
        gameField->InitializeField(level.LetterField);
        SaveLevel();
    }
    void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selection) override {
        const bool valid = WordExtensions::CanUnlockWord(words, selection.selectedWord);
        if (valid) WordExtensions::UnlockWord(words, selection.selectedWord);
        gameField->EndSelection(valid, selection.fieldLetters);
    }
    void EndLevel() {
        LevelEnd();
        OnLevelEnd.Invoke({FoundWords() + wordsOfEarlierStages, starMultiplier, showStars});
    }
    int FoundWords() const {
        int found = 0;
        for (const Word& word : *words) found += word.isUnlocked ? 1 : 0;
        return found;
    }
    const WordArray& Words() const { return words; }
    void UseHint() override {}
    bool CanUseHint() override { return false; }
};

class GameplayScreenHarness {
public:
    static constexpr double Frame = 1.0 / 80;  // every time of the level end falls on a frame

    // Five words across the first five rows, "кот" to "лес", and the level's theme in the name.
    static std::string LevelText(const std::string& name) {
        return "{\"level\":1,\"name\":\"" + name +
               "\",\"result\":[[\"к\",\"о\",\"т\",\"ы\",\"ф\"],[\"д\",\"о\",\"м\",\"э\",\"ц\"],"
               "[\"с\",\"о\",\"н\",\"ю\",\"щ\"],[\"л\",\"у\",\"к\",\"ъ\",\"ш\"],"
               "[\"л\",\"е\",\"с\",\"ь\",\"ч\"]],\"words\":[\"кот\",\"дом\",\"сон\",\"лук\",\"лес\"]}";
    }

    // How the stand-in templates build their mode.
    struct ModeLayout {
        bool levelLabel = false;
        int starMultiplier = 1;
        bool showStars = true;
        int wordsOfEarlierStages = 0;
    };

    // Every mode's one level is `levelText`; the default is LevelText("...") of the mode.
    explicit GameplayScreenHarness(const std::string& levelText = {}) {
        engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 0.0});
        engine::UI::Install(runtime, {1080, 1920});
        for (const char* mode : {"Classic", "Quiz", "Blitz"})
            assets.Write(std::string("Levels/") + mode + "/0.json",
                         levelText.empty() ? LevelText(mode) : levelText);
        engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            BuildAudio();
            auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
            levels->classicLevels =
                std::make_shared<LevelDataHolder>(std::vector<std::string>{"Levels/Classic/0.json"}, 1);
            levels->quizLevels =
                std::make_shared<LevelDataHolder>(std::vector<std::string>{"Levels/Quiz/0.json"}, 1);
            levels->blitzLevels =
                std::make_shared<LevelDataHolder>(std::vector<std::string>{"Levels/Blitz/0.json"}, 1);
            menu = Page("MainMenu");
            winPanel = Scenes::CreateWinPanel(canvas);
            screen = Scenes::CreateGameplayScreen(canvas, winPanel);
            screen->gameplayTemplates = {{GameplayType::Classic, Template("Classic")},
                                         {GameplayType::Quiz, Template("Quiz")},
                                         {GameplayType::Blitz, Template("Blitz")}};
            screen->classicTutorialGameplay = Template("Tutorial");
            auto* controllerObject = engine::GameObject::Create("UIPanelsController");
            controller = controllerObject->AddComponent<UIPanelsController>();
            controller->mainPanels = {{MainPanelType::MainMenu, menu}, {MainPanelType::Gameplay, screen}};
            controller->bgPanel = Page("Background");
        });
        Scenes::CreateAdService();
        if (!StepUntil(runtime, [] { return LevelManager::Instance()->levelsLoaded(); }))
            throw std::runtime_error("The levels did not load");
        SaveSystem::SaveData().clasicGameplayLevelInfo.showedTutorial = true;
    }

    // The gameplay screen shown as the first launch shows it: at once, with its hooks.
    void ShowGameplay(GameplayType type = GameplayType::Classic) {
        GameplayPanel::SetGameplayType(type);
        controller->ShowMainPanel(MainPanelType::Gameplay, true, false);
        runtime.Step(Frame);
    }

    // A new level of the mode, after the win panel (when up) has closed, laid out and reporting
    // as `modeLayout` says, with its first `found` words found.
    void PlayLevel(GameplayType type, int found, const ModeLayout& modeLayout) {
        layout = modeLayout;
        WinPanel::HideWinPanel.Invoke();
        ShowGameplay(type);
        FindWords(found);
    }

    StandInMode* mode() const { return static_cast<StandInMode*>(screen->currentGameplay()); }
    WinAnimations& win() const { return *screen->winAnimations; }

    // Drags over the first `count` words of the level.
    void FindWords(int count) {
        const WordArray words = mode()->Words();
        for (int i = 0; i < count; ++i) Drag(words->at(i).indexes->front(), words->at(i).indexes->back());
        Advance(0.5);
    }
    void Drag(engine::Vector2Int from, engine::Vector2Int to) {
        Pointer(engine::PointerEvent::Kind::Down, CellCenter(from));
        Pointer(engine::PointerEvent::Kind::Move, (CellCenter(from) + CellCenter(to)) * 0.5f);
        Pointer(engine::PointerEvent::Kind::Move, CellCenter(to));
        Pointer(engine::PointerEvent::Kind::Up, CellCenter(to));
    }
    engine::Vector2 CellCenter(engine::Vector2Int cell) const {
        const FieldGrid* grid = mode()->gameField->FieldGrid();
        const engine::Vector2 corner = grid->GridPointToScreen(cell);
        const float half = grid->CellSize().x / 2;
        return engine::Vector2{corner.x + half, corner.y - half} * MainCanvas::scaleFactor();
    }
    void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        engine::Input::Feed({kind, 0, at});
        runtime.Step(Frame);
    }
    // A tap on the middle of a component's rectangle.
    void Tap(const engine::Component& target) {
        const engine::Vector2 middle = engine::GetRectTransform(target.gameObject())->position().xy();
        Pointer(engine::PointerEvent::Kind::Down, middle);
        Pointer(engine::PointerEvent::Kind::Up, middle);
    }
    void PressBack() {
        engine::Input::FeedBackKey();
        runtime.Step(Frame);
    }
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Step(Frame);
    }
    // How often a clip has been started.
    int Plays(const engine::AudioClipPtr& clip) const {
        int count = 0;
        for (const auto& [id, voice] : device->voices) count += voice.clip == clip ? 1 : 0;
        return count;
    }
    int MasteryPoints() const { return SaveSystem::SaveData().MasteryPoints(); }

    TempFolder folder;
    TempFolder assets;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = assets.path(), .seed = 7}};
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    AudioManager::Clips clips = TestAudioClips();
    LogCapture log;
    ModeLayout layout;
    // The names of the templates spawned, in order.
    std::vector<std::string> spawned;
    engine::RectTransform* canvas = nullptr;
    UIPanel* menu = nullptr;
    WinPanel* winPanel = nullptr;
    GameplayPanel* screen = nullptr;
    UIPanelsController* controller = nullptr;

private:
    UIPanel* Page(const std::string& name) {
        auto* rect = UiBuild::StretchedObject(name, canvas);
        rect->gameObject()->AddComponent<engine::CanvasGroup>();
        return rect->gameObject()->AddComponent<UIPanel>();
    }
    void BuildAudio() {
        auto* object = engine::GameObject::Create("AudioManager");
        auto* manager = object->AddComponent<AudioManager>(clips);
        manager->musicSource =
            engine::GameObject::Create("Music", object)->AddComponent<engine::AudioSource>();
        manager->soundSource =
            engine::GameObject::Create("Sounds", object)->AddComponent<engine::AudioSource>();
        manager->soundSource->SetPlayOnAwake(false);
    }
    GameplayTemplate Template(const std::string& name) {
        return [this, name](engine::RectTransform* parent) { return BuildMode(name, parent); };
    }
    // A word list along the top, the board in the middle, the hint row under it, and the label in
    // the top bar when the layout has one.
    Gameplay* BuildMode(const std::string& name, engine::RectTransform* parent) {
        spawned.push_back(name);
        using UiBuild::Box;
        auto* root = UiBuild::StretchedObject("StandIn" + name, parent);
        auto* wordList = Box("WordList", root, {0, 640}, {1000, 300});
        UiBuild::Label(wordList, "кот дом сон лук лес", 52);
        auto* boardBox = Box("Board", root, {0, -100}, {0, Scenes::BoardAreaSize.y});
        boardBox->SetAnchorMin({0, 0.5f});
        boardBox->SetAnchorMax({1, 0.5f});
        GameField* field = Scenes::CreateBoard(boardBox);
        auto* buttons = Scenes::CreateHintButtons(root);
        engine::GetRectTransform(buttons->gameObject())->SetAnchoredPosition({0, -700});
        field->hintButtonsProvider = buttons;

        auto* references = root->gameObject()->AddComponent<WinAnimationReferences>();
        references->wordList = wordList;
        references->field = boardBox;
        if (layout.levelLabel) references->levelLabel = Box("LevelLabel", root, {0, 870}, {400, 120});
        references->selectedLettersParent = UiBuild::StretchedObject("FoundLetters", root);
        references->selectionsParent = UiBuild::StretchedObject("FoundCapsules", root);
        references->winStripeWords = Scenes::WonStripeWords;

        auto* mode = root->gameObject()->AddComponent<StandInMode>();
        mode->gameField = field;
        mode->flyingLetterTemplate = &Scenes::CreateFlyingLetter;
        mode->animationReferences = references;
        mode->starMultiplier = layout.starMultiplier;
        mode->showStars = layout.showStars;
        mode->wordsOfEarlierStages = layout.wordsOfEarlierStages;
        mode->name = name;
        return mode;
    }
};
