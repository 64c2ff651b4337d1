/*
 * Carries a level from start to end for a mode: it takes the word list from the save record or
 * builds it from the level, links the board and hint buttons to its handlers, and saves whenever
 * OnLevelChanged is raised. Once saved or resumed, the record shares the word array, so later
 * marks reach it without copying. Ending the level sets a flag that stops further saves, hints and
 * turns.
 */
#include "Gameplay/Gameplay.h"

#include <algorithm>

#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"

void Gameplay::Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                          GameplayPanel* newGameplayPanel) {
    gameplayPanel = newGameplayPanel;
    flyingLetterParent = flyingLettersParent;
    levelEnded_ = false;
    auto& info = currentGameplayLevelInfo();
    if (!info.words) {
        words = WordsOf(level);
        return;
    }
    // The pointer is shared, not copied. Hinted words still to be found get their marks queued
    // again; found words need none.
    words = info.words;
    for (const Word& word : *words)
        if (!word.isUnlocked && word.isHighlighted) UseHintOnWord(word, true);
}

// The result may be shorter than the level's list, so positions can differ: if the second of three
// words is left out, the third lands at position 1.
WordArray Gameplay::WordsOf(const Level& level) {
    auto result = std::make_shared<std::vector<Word>>();
    for (const Level::Word& word : level.Words) {
        if (word.letterIndexes && !word.letterIndexes->empty()) {
            result->push_back(Word{word.wordText, word.letterIndexes});
            continue;
        }
        // A text listed twice is located once; the later entry is found with the first, on its cells.
        const auto located = std::find_if(level.Words.begin(), level.Words.end(), [&](const Level::Word& other) {
            return other.wordText == word.wordText && other.letterIndexes && !other.letterIndexes->empty();
        });
        if (located != level.Words.end()) {
            result->push_back(Word{word.wordText, located->letterIndexes});
            continue;
        }
        engine::Log::Warning(engine::Format("The word \"{0}\" is not on its level's grid and is left out",
                                            engine::ToUtf8(word.wordText)));
    }
    return result;
}

void Gameplay::OnEnable() {
    HintButtonsProvider* buttons = gameField->HintButtonsProvider();
    if (!buttons) throw engine::NullReferenceError("The board's hint buttons were never set");
    // The gate holds a handle, so it answers no once this mode is destroyed. The listeners below
    // capture this directly and rely on OnDisable to remove them.
    const engine::Handle<Gameplay> self(this);
    // A finished level takes no more hints: the use would be paid and never shown.
    buttons->Hint().CanUseButton = [self] { return self && !self->levelEnded_ && self->CanUseHint(); };
    // Remembers which board was subscribed, so OnDisable unsubscribes from that one even if
    // gameField has changed since.
    subscribedField = gameField;
    selectionListener = gameField->OnSelectionEnd.AddListener(
        [this](const GameField::SelectionInfo& info) { OnGameFieldSelectionEnd(info); });
    rotateListener = buttons->OnFieldRotate().AddListener([this] { RotateField(); });
    hintListener = buttons->OnUseHint().AddListener([this] { UseHint(); });
    levelChangedListener = OnLevelChanged.AddListener([this] { SaveLevel(); });
}

void Gameplay::OnDisable() {
    // The board and its buttons may go first when the template is destroyed.
    if (GameField* field = subscribedField.get()) {
        field->OnSelectionEnd.RemoveListener(selectionListener);
        if (HintButtonsProvider* buttons = field->HintButtonsProvider()) {
            if (buttons->fieldRotate) buttons->OnFieldRotate().RemoveListener(rotateListener);
            if (buttons->hint) buttons->OnUseHint().RemoveListener(hintListener);
        }
    }
    OnLevelChanged.RemoveListener(levelChangedListener);
}

void Gameplay::OnGameFieldSelectionEnd(const GameField::SelectionInfo&) {}

void Gameplay::LevelEnd() {
    // Set before the record is cleared: SaveLevel returns early from here on, so a late level
    // change cannot write the finished board back.
    levelEnded_ = true;
    gameField->SetAnimationReferences(*animationReferences);
    ResetLevelSave();
}

void Gameplay::SaveLevel() {
    if (levelEnded_) return;
    auto& info = currentGameplayLevelInfo();
    info.fieldSave = gameField->GetFieldSave();
    info.words = words;
}

void Gameplay::ResetLevelSave() {
    auto& info = currentGameplayLevelInfo();
    info.fieldSave.reset();
    // Only the record's pointer is dropped; this mode keeps its array. The next Initialize on this
    // record finds no words and builds a new list.
    info.words.reset();
}

PlayerSaveData::GameplayLevelInfo& Gameplay::currentGameplayLevelInfo() const {
    return SaveSystem::SaveData().GetGameplayLevelInfo(GameplayPanel::gameplayType());
}

void Gameplay::UseHintOnWord(const Word& word, bool fromSave) {
    if (!word.indexes || word.indexes->empty()) return;
    const engine::Vector2Int firstCell = word.indexes->front();
    // A saved word is already highlighted, so only its mark has to be queued.
    if (fromSave) {
        gameField->LoadWordHintFromSave(firstCell);
        return;
    }
    // The text is copied first: marking the words may touch the array the word lives in.
    const std::u16string text = word.word;
    gameField->ShowNewWordHint(firstCell);
    WordExtensions::HighlightWord(words, text);
}

void Gameplay::RotateField() {
    if (!levelEnded_) gameField->RotateField(words);
}

// The index given to landing and coin counts letters in drag order, and both are called before
// this method returns. The letters must still exist, since each start position is read here. An
// empty run gives an empty sequence.
engine::Sequence Gameplay::FlySelectedLetters(
    const GameField::SelectionInfo& selectionInfo,
    const std::function<FlyingLetter::FlyingLetterData(int)>& landing,
    const std::function<std::optional<FlyingCoin::FlyingCoinData>(int)>& coin) const {
    engine::Sequence flights = engine::Tweens::NewSequence();
    for (std::size_t i = 0; i < selectionInfo.fieldLetters.size(); ++i) {
        const FieldLetter& letter = *selectionInfo.fieldLetters[i];
        FlyingLetter* flier = SpawnFlier(flyingLetterTemplate, flyingLetterParent.get(), letter.BottomLeftPos());
        const int index = static_cast<int>(i);
        engine::Sequence flight = flier->DoFlyToLetter(landing(index), coin(index));
        // Append places the first flight and Join starts the others beside it: three flights of 1
        // s take 1 s together, not 3.
        if (i == 0)
            flights.Append(flight);
        else
            flights.Join(flight);
    }
    return flights;
}
