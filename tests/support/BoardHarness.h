#pragma once
// A real word board on a headless 1080 × 1920 screen (one canvas unit per pixel): the board and
// its hint-button row from the game's templates, the audio service over a recording device and
// the save document in a temporary folder. Pointer input goes in as the window sends it, and a
// judge answers every finished drag the way a mode does.
//
//   BoardHarness board;
//   board.build(BoardHarness::LevelFrom(text));
//   board.drag({0, 0}, {3, 0});
//   board.advance(0.5);
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../engine/audio/RecordingDevice.h"
#include "BoardDriver.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/GameField/Word.h"
#include "Levels/Level.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "../game/Sounds/TestAudioClips.h"
#include "TempFolder.h"
#include "TestAudioService.h"
#include "UIOther/MainCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "scenes/BoardTemplates.h"
#include "scenes/HintButtonsTemplate.h"
#include "scenes/UiBuild.h"

class BoardHarness : public BoardDriver {
public:
    static constexpr engine::Vector2Int Screen{1080, 1920};

    // `classicRecord` decides which hint buttons the row shows: 5 shows find letter, rotate and
    // the magic wand (the watch-ad button needs the ad service and stays hidden).
    explicit BoardHarness(int classicRecord = 5) {
        engine::UI::Install(runtime, Screen);
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(classicRecord);
        engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            BuildTestAudioService(clips);
        });
        recreate();
    }

    // A level from its file text.
    static Level LevelFrom(const std::string& json) {
        const engine::TextAsset asset{"level.json", json};
        return Level(&asset);
    }

    // A new board object and hint row in place of the old ones, as a new gameplay screen makes.
    void recreate() {
        if (screen) engine::Object::Destroy(screen->gameObject());
        engine::Instantiate([&] {
            screen = UiBuild::StretchedObject("Screen", canvas);
            auto* boardBox = UiBuild::Box("Board", screen, {0, 160}, {0, Scenes::BoardAreaSize.y});
            boardBox->SetAnchorMin({0, 0.5f});
            boardBox->SetAnchorMax({1, 0.5f});
            field = Scenes::CreateBoard(boardBox);
            buttons = Scenes::CreateHintButtons(screen);
            engine::GetRectTransform(buttons->gameObject())->SetAnchoredPosition({0, -620});
            field->hintButtonsProvider = buttons;
        });
        field->OnSelectionEnd.AddListener([this](const GameField::SelectionInfo& info) {
            reports.push_back(info);
            field->EndSelection(judge(info), info.fieldLetters);
        });
        reports.clear();
        runtime.Step(FrameTime);
    }

    // A fresh board from the level; the judge accepts its words.
    void build(const Level& level) {
        words = WordsOf(level);
        field->InitializeField(level.LetterField);
        runtime.Step(FrameTime);
    }

    // A board rebuilt from a snapshot, with the words it was saved with.
    void restore(const FieldSave& save, WordArray savedWords) {
        words = std::move(savedWords);
        field->InitiailizeField(save);
        runtime.Step(FrameTime);
    }

    static WordArray WordsOf(const Level& level) {
        auto result = std::make_shared<std::vector<Word>>();
        for (const auto& word : level.Words) result->push_back(Word{word.wordText, word.letterIndexes});
        return result;
    }

    // The shown letter objects of the board, row by row.
    std::vector<FieldLetter*> letters() const {
        return engine::GetRectTransform(field->FieldGrid()->gameObject())
            ->gameObject()
            ->GetComponentsInChildren<FieldLetter>();
    }
    // The kept capsules and hint marks (found words' parent), in sibling order.
    std::vector<SelectionVisuals*> keptCapsules() const {
        return field->oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>();
    }

    // Judges like Classic: a selection is valid when its text is an unfound word.
    std::function<bool(const GameField::SelectionInfo&)> judge =
        [this](const GameField::SelectionInfo& info) {
            if (!WordExtensions::CanUnlockWord(words, info.selectedWord)) return false;
            WordExtensions::UnlockWord(words, info.selectedWord);
            return true;
        };

    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 7}};
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    AudioManager::Clips clips = TestAudioClips();
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* screen = nullptr;
    GameField* field = nullptr;
    HintButtonsProvider* buttons = nullptr;
    WordArray words = std::make_shared<std::vector<Word>>();
    std::vector<GameField::SelectionInfo> reports;

protected:
    GameField& drivenBoard() const override { return *field; }
};
