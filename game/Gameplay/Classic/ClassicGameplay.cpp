/*
 * Runs a Classic level from its setup to the step to the next one. Initialize prepares the words,
 * then the word list, then the board, and saves last. Each finished selection is either rejected
 * or unlocks its word, sends its letters to the list and schedules a redraw; once no locked word
 * is left, LevelEnd advances the saved progress. The saved Classic record doubles as the number of
 * the level in play, so its value depends on whether LevelEnd has already raised it.
 */
#include "Gameplay/Classic/ClassicGameplay.h"

#include <algorithm>
#include <numeric>

#include "Advertisment/AnalyticsProvider.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/UIPanelsController.h"
#include "Utils/Extensions.h"
#include "Utils/Utils.h"

int ClassicGameplay::ClassicRecord() { return SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord(); }

// Level 5 is a multiple of 5 too, but the first test keeps it out.
bool ClassicGameplay::NeedToHideWords(int levelNum) { return levelNum > 9 && levelNum % 5 == 0; }

void ClassicGameplay::Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                                 GameplayPanel* newGameplayPanel) {
    // Read before the setup and the save below can store words. A resumed level thus skips
    // HideWords and does not get a second pair hidden.
    const bool freshLevel = !currentGameplayLevelInfo().words;
    Gameplay::Initialize(level, flyingLettersParent, newGameplayPanel);
    NetworkAds::Instance()->CheckBannerRequirements();
    if (freshLevel && NeedToHideWords(ClassicRecord())) HideWords();
    // The label keeps this level's number while the record moves on at the level end.
    levelCounter->SetEnabled(false);
    levelName = level.Name.value_or("");
    wordList->UpdateTextField(words, levelName);

    auto& info = currentGameplayLevelInfo();
    if (info.fieldSave)
        gameField->InitiailizeField(*info.fieldSave);
    else
        gameField->InitializeField(level.LetterField);

    StartCoroutine(Utils::Delay(HintTutorialDelay, [this] { gameplayHintTutorial->TryShowHint(); }));
    if (RateUsPanel::CanAskForRate()) UIPanelsController::Instance().ShowMiscPanel(MiscPanelType::RateUs, true, true);
    // With the counter switched off, this call is what puts the current number into the label.
    levelCounter->UpdateText();
    // Saving comes last so that the save is taken after the hidden words are picked and the board
    // is filled.
    SaveLevel();
}

// Shuffles the word indexes and takes the first ones, so no word is picked twice: the order 3, 0,
// 4, 1, 2 hides words 3 and 0. With a single word the minimum lowers the count to 1.
void ClassicGameplay::HideWords() {
    std::vector<int> order(words->size());
    std::iota(order.begin(), order.end(), 0);
    order = Extensions::Shuffle(order);
    const std::size_t count = std::min<std::size_t>(hiddenWords, order.size());
    for (std::size_t i = 0; i < count; ++i) (*words)[static_cast<std::size_t>(order[i])].hidden = true;
}

void ClassicGameplay::OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) {
    const std::u16string& selected = selectionInfo.selectedWord;
    if (!WordExtensions::CanUnlockWord(words, selected)) {
        gameField->EndSelection(false, selectionInfo.fieldLetters);
        return;
    }
    gameField->EndSelection(true, selectionInfo.fieldLetters);
    WordExtensions::UnlockWord(words, selected);

    // The position in the word array also indexes the list's start indexes and coin rows. After a
    // first word of 4 letters and a space, the second word starts at character 5, so its letter 2
    // lands on character 7.
    const auto first = std::find_if(words->begin(), words->end(), [&](const Word& w) { return w.word == selected; });
    const auto b = static_cast<std::size_t>(first - words->begin());
    const int s = wordList->wordStartIndexes()[b];
    const std::vector<bool> coins = wordList->CoinPositions()[b];

    engine::Sequence flights = FlySelectedLetters(
        selectionInfo,
        [&](int i) {
            return wordList->LandingOn(s + i, selected[static_cast<std::size_t>(i)], selectionInfo.letterFontSize);
        },
        [&](int i) -> std::optional<FlyingCoin::FlyingCoinData> {
            // A letter outside the coin row, or one that is not a coin icon, sends no coin.
            if (static_cast<std::size_t>(i) >= coins.size() || !coins[static_cast<std::size_t>(i)]) return std::nullopt;
            return FlyingCoin::FlyingCoinData{.targetCoinIcon = gameplayPanel->coinIconTarget,
                                              .startWorldPos = wordList->GetLetterMiddlePoint(s + i),
                                              .startHeight = wordList->GetLetterHeight(s + i)};
        });
    // The found word keeps its old look until its letters have landed.
    flights.AppendInterval(RedrawDelay).OnComplete([self = engine::Handle<ClassicGameplay>(this)] {
        // The flights can outlast this object, so the handle is tested before the redraw.
        if (self) self->wordList->UpdateTextField(self->words, self->levelName);
    });

    // Counted after the unlock, so in a level of 6 words the fourth find leaves 2 and writes to
    // disk. The level end does not wait for the flights or the redraw scheduled above.
    const auto left = std::count_if(words->begin(), words->end(), [](const Word& w) { return !w.isUnlocked; });
    if (left == 2) SaveSystem::Instance().SaveToDisk();
    if (left == 0) LevelEnd();
}

// The order matters. Finishing level 10 reports 10 to analytics, then raises the record to 11, and
// the gift is kept under 11. Listeners of OnLevelEnd are called last, when the saved progress has
// already moved on.
void ClassicGameplay::LevelEnd() {
    Gameplay::LevelEnd();
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    AnalyticsProvider::OnClassicLevelEnd(info.GameplayRecord());
    info.SetGameplayRecord(info.GameplayRecord() + 1);
    ClassicWinPanelContent::KeepEarnedGift(info.GameplayRecord());
    info.levelId += 1;
    LevelManager* levels = LevelManager::Instance();
    if (!levels) throw engine::NullReferenceError("There is no level manager to move Classic on");
    levels->ReplaceCurrentAndLoadNext(GameplayType::Classic);
    const auto found = std::count_if(words->begin(), words->end(), [](const Word& w) { return w.isUnlocked; });
    OnLevelEnd.Invoke(LevelEndInfo{.CompletedWords = static_cast<int>(found), .StarMultiplier = 1, .ShowStars = true});
}

// Picks at random among words neither found nor highlighted, so a hint is not spent on a word that
// already had one; with none left it does nothing.
void ClassicGameplay::UseHint() {
    std::vector<Word> candidates;
    for (const Word& word : *words)
        if (!word.isUnlocked && !word.isHighlighted) candidates.push_back(word);
    if (candidates.empty()) return;
    UseHintOnWord(Extensions::Shuffle(candidates).front(), false);
}

// Uses the same condition as UseHint; the two must stay in step, or a hint could be offered that
// has no word to act on.
bool ClassicGameplay::CanUseHint() {
    return std::any_of(words->begin(), words->end(), [](const Word& w) { return !w.isUnlocked && !w.isHighlighted; });
}
