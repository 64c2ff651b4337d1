// A page for trying the word board by hand until the game modes exist: the current Classic level
// on the board with its hint-button row, a word list, and a simple judge that accepts the level's
// words, sends their letters flying into the list and offers the next level at the end.
#include <algorithm>
#include <memory>
#include <string>

#include "Gameplay/GameField/FlyingLetter.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/GameField/Word.h"
#include "Advertisment/AnalyticsProvider.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/MainCanvas.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "dev/DevScenes.h"
#include "scenes/BoardTemplates.h"
#include "scenes/FlierTemplates.h"
#include "scenes/HintButtonsTemplate.h"
#include "scenes/StartupScene.h"
#include "scenes/UiBuild.h"

namespace Dev {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

constexpr float WordListFontSize = 52;
constexpr engine::Color FoundWordColor{0.0f, 0.62f, 0.45f, 1};
const char* const FoundWordTag = "<color=#009E73>";
const char* const Separator = "   ";

// Judges the board's selections like Classic: a run is a word when its text is an unfound word of
// the level. Also answers the find-letter and rotate buttons.
class DevBoard : public engine::Component {
public:
    engine::Handle<GameField> field;
    engine::Handle<engine::Text> wordList;
    engine::Handle<RectTransform> flyingLettersParent;
    engine::Handle<engine::Button> nextLevel;
    std::shared_ptr<const Level> level;

    // The board is built in the first frame, once the canvas has its size.
    void Start() override {
        words = std::make_shared<std::vector<Word>>();
        for (const Level::Word& word : level->Words)
            words->push_back(Word{word.wordText, word.letterIndexes});
        field->InitializeField(level->LetterField);
        ShowWords();
    }

    void OnEnable() override {
        HintButtonsProvider& buttons = *field->HintButtonsProvider();
        buttons.Hint().CanUseButton = [this] { return NextHintWord() != nullptr; };
        selectionListener =
            field->OnSelectionEnd.AddListener([this](const GameField::SelectionInfo& info) { Judge(info); });
        rotateListener = buttons.OnFieldRotate().AddListener([this] { field->RotateField(words); });
        hintListener = buttons.OnUseHint().AddListener([this] { UseHint(); });
    }

    void OnDisable() override {
        // The board and the button row may go first when the scene ends.
        if (auto* board = field.get()) board->OnSelectionEnd.RemoveListener(selectionListener);
        if (auto* buttons = field ? field->HintButtonsProvider() : nullptr) {
            buttons->OnFieldRotate().RemoveListener(rotateListener);
            buttons->OnUseHint().RemoveListener(hintListener);
        }
    }

private:
    void ShowWords() {
        std::string text;
        for (const Word& word : *words) {
            if (!text.empty()) text += Separator;
            const std::string shown = engine::ToUtf8(engine::Culture::Current().ToUpper(word.word));
            text += word.isUnlocked ? FoundWordTag + shown + "</color>" : shown;
        }
        wordList->SetText(text);
    }

    void Judge(const GameField::SelectionInfo& info) {
        const bool valid = WordExtensions::CanUnlockWord(words, info.selectedWord);
        if (valid) WordExtensions::UnlockWord(words, info.selectedWord);
        field->EndSelection(valid, info.fieldLetters);
        if (!valid) return;
        FlyLetters(info);
        ShowWords();
        const bool allFound =
            std::all_of(words->begin(), words->end(), [](const Word& w) { return w.isUnlocked; });
        if (allFound) nextLevel->gameObject()->SetActive(true);
    }

    // Every letter of the word flies to its place in the list.
    void FlyLetters(const GameField::SelectionInfo& info) {
        const auto& characters = wordList->textInfo().characterInfo;
        const std::size_t first = FirstCharacterOf(info.selectedWord);
        auto* listRect = wordList->rectTransform();
        for (std::size_t i = 0; i < info.fieldLetters.size() && first + i < characters.size(); ++i) {
            const FieldLetter& letter = *info.fieldLetters[i];
            FlyingLetter* flier = SpawnFlier<FlyingLetter>(Scenes::CreateFlyingLetter,
                                                           flyingLettersParent.get(), letter.BottomLeftPos());
            const std::u16string shown =
                engine::Culture::Current().ToUpper(std::u16string(1, letter.Letter()));
            flier->DoFlyToLetter({.letter = engine::ToUtf8(shown),
                                  .initialFontSize = info.letterFontSize,
                                  .endFontSize = WordListFontSize,
                                  .endPos = listRect->TransformPoint(characters[first + i].bottomLeft),
                                  .endColor = FoundWordColor});
        }
    }

    // Where the word's first letter stands among the list's characters (tags take no place).
    std::size_t FirstCharacterOf(const std::u16string& text) const {
        std::size_t position = 0;
        for (const Word& word : *words) {
            if (word.word == text) return position;
            position += word.word.size() + std::char_traits<char>::length(Separator);
        }
        return position;
    }

    Word* NextHintWord() const {
        for (Word& word : *words)
            if (!word.isUnlocked && !word.isHighlighted && word.indexes) return &word;
        return nullptr;
    }

    void UseHint() {
        Word* word = NextHintWord();
        if (!word) return;
        field->ShowNewWordHint(word->indexes->front());
        WordExtensions::HighlightWord(words, word->word);
    }

    WordArray words;
    engine::ListenerId selectionListener = 0, rotateListener = 0, hintListener = 0;
};

// All four buttons show from a Classic record of 6; the development board starts there.
void ShowEveryHintButton() {
    auto& record = SaveSystem::SaveData().clasicGameplayLevelInfo;
    if (record.GameplayRecord() >= 6) return;
    engine::Log::Info("The development board raises the Classic record to 6 so that every hint button shows");
    record.SetGameplayRecord(6);
}

// The progress a finished Classic level makes: its analytics milestone, the record and the level
// index, then the next level of the list.
void FinishClassicLevel() {
    auto& classic = SaveSystem::SaveData().clasicGameplayLevelInfo;
    AnalyticsProvider::OnClassicLevelEnd(classic.GameplayRecord());
    classic.SetGameplayRecord(classic.GameplayRecord() + 1);
    ++classic.levelId;
    LevelManager::Instance()->ReplaceCurrentAndLoadNext(GameplayType::Classic);
}

DevBoard* BuildScreen(const std::shared_ptr<DevPages>& pages, std::shared_ptr<const Level> level) {
    auto* screen = StretchedObject("BoardPage", pages->canvas);
    Label(Box("Theme", screen, {0, 840}, {1000, 110}), level->Name.value_or(""), 84, AccentText);
    auto* listBox = Box("WordList", screen, {0, 660}, {1000, 220});
    Picture(listBox, "panel", {1, 1, 1, 0.9f})->SetRaycastTarget(false);
    auto* wordList = Label(StretchedObject("Words", listBox), "", WordListFontSize);
    wordList->SetWordWrapping(true);

    auto* boardBox = Box("Board", screen, {0, 20}, {0, Scenes::BoardAreaSize.y});
    boardBox->SetAnchorMin({0, 0.5f});
    boardBox->SetAnchorMax({1, 0.5f});
    GameField* field = Scenes::CreateBoard(boardBox);
    HintButtonsProvider* buttons = Scenes::CreateHintButtons(screen);
    engine::GetRectTransform(buttons->gameObject())->SetAnchoredPosition({0, -620});
    field->hintButtonsProvider = buttons;

    auto* fliers = StretchedObject("FlyingLetters", screen);
    // The buttons keep the pages' record alive; it refers to the pages only through handles.
    TextButton("Widgets", screen, {-260, -850}, {440, 130}, "Виджеты", [pages] { pages->ShowWidgets(); });
    auto* next = TextButton("NextLevel", screen, {260, -850}, {440, 130}, "Дальше", [pages] {
        FinishClassicLevel();
        pages->NextBoard(pages);
    });
    next->gameObject()->SetActive(false);

    auto* judge = screen->gameObject()->AddComponent<DevBoard>();
    judge->field = field;
    judge->wordList = wordList;
    judge->flyingLettersParent = fliers;
    judge->nextLevel = next;
    judge->level = std::move(level);
    return judge;
}

}  // namespace

engine::GameObject* BuildBoardPage(const std::shared_ptr<DevPages>& pages) {
    ShowEveryHintButton();
    auto level = std::make_shared<const Level>(LevelManager::Instance()->GetLevel(GameplayType::Classic));
    return engine::Instantiate([&] { return BuildScreen(pages, level); })->gameObject();
}

}  // namespace Dev
