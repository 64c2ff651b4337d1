/*
 * Plays a fixed level in which only the next word in list order is accepted. Initialize builds
 * everything from its own text asset and does not call the base Initialize. wordIndex is the step
 * all parts follow: a selection is compared with it, an accepted word raises it, and the landing
 * event passes it on to the preview and the speech bubble.
 */
#include "Gameplay/Classic/ClassicTutorialGameplay.h"

#include <algorithm>

#include "Levels/SaveSystem.h"

void ClassicTutorialGameplay::Initialize(const Level&, engine::RectTransform* flyingLettersParent, GameplayPanel*) {
    // Set by hand here, since the base Initialize is not run.
    flyingLetterParent = flyingLettersParent;
    const Level level(tutorialLevelTextAsset);
    words = std::make_shared<std::vector<Word>>();
    for (const Level::Word& word : level.Words) words->push_back(Word{word.wordText, word.letterIndexes});
    levelName = level.Name.value_or("");
    wordList->UpdateTextField(words, levelName);
    gameField->InitializeField(level.LetterField);
    // Comes after the board is built, because the preview takes its grid from the field.
    classicTutorialSelection->Init(words, gameField.get());
}

void ClassicTutorialGameplay::OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) {
    const std::u16string& selected = selectionInfo.selectedWord;
    // The bound is tested first, so a selection made after the last word is refused instead of
    // reading past the array.
    const bool next = wordIndex < static_cast<int>(words->size()) &&
                      selected == (*words)[static_cast<std::size_t>(wordIndex)].word;
    if (!next) {
        gameField->EndSelection(false, selectionInfo.fieldLetters);
        return;
    }
    gameField->EndSelection(true, selectionInfo.fieldLetters);
    WordExtensions::UnlockWord(words, selected);

    const auto first = std::find_if(words->begin(), words->end(), [&](const Word& w) { return w.word == selected; });
    const int s = wordList->wordStartIndexes()[static_cast<std::size_t>(first - words->begin())];
    engine::Sequence flights = FlySelectedLetters(
        selectionInfo,
        [&](int i) {
            return wordList->LandingOn(s + i, selected[static_cast<std::size_t>(i)], selectionInfo.letterFontSize);
        },
        [](int) { return std::nullopt; });
    flights.OnComplete([self = engine::Handle<ClassicTutorialGameplay>(this)] {
        if (!self) return;
        // Read when the letters land, after the increment below: once the first word has landed
        // the value is 1, and listeners show step 1.
        OnSelectWordAnimationComplete.Invoke(self->wordIndex);
        self->wordList->UpdateTextField(self->words, self->levelName);
    });

    ++wordIndex;
    // Hides the preview at once; the landing event above brings it back for the next word.
    OnSelectionEnd.Invoke();
    if (std::none_of(words->begin(), words->end(), [](const Word& w) { return !w.isUnlocked; })) LevelEnd();
}

void ClassicTutorialGameplay::LevelEnd() {
    Gameplay::LevelEnd();
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    info.showedTutorial = true;
    info.SetGameplayRecord(info.GameplayRecord() + 1);
    const auto found = std::count_if(words->begin(), words->end(), [](const Word& w) { return w.isUnlocked; });
    OnLevelEnd.Invoke(LevelEndInfo{.CompletedWords = static_cast<int>(found), .StarMultiplier = 1, .ShowStars = true});
}
