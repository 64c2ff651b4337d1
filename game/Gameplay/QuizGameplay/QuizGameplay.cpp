/*
 * Walks the level's words in order with wordIndex as the cursor: it selects the question asked,
 * the answer accepted and the word a hint marks. Initialize puts it on the first unfound word and
 * builds or restores the board. An accepted selection advances it, sends the letters to the answer
 * line and asks the next question, until it reaches WordCount and LevelEnd runs. questionPositions
 * runs parallel to the words and must be filled before the first question.
 */
#include "Gameplay/QuizGameplay/QuizGameplay.h"

#include <algorithm>

#include "Gameplay/WordsInOrder.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "Utils/Utils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

void QuizGameplay::Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                              GameplayPanel* newGameplayPanel) {
    Gameplay::Initialize(level, flyingLettersParent, newGameplayPanel);
    questionPositions = QuestionPositions(level, *words);
    wordIndex = WordsInOrder::FirstUnfound(words);
    const bool answerLeft = wordIndex < WordCount();
    if (answerLeft) AskCurrentQuestion(false);

    auto& info = currentGameplayLevelInfo();
    if (info.fieldSave)
        gameField->InitiailizeField(*info.fieldSave);
    else
        gameField->InitializeField(level.LetterField);
    // Comes after both steps above: the snapshot needs the board in place, and the current word
    // now carries its hidden-letter order.
    SaveLevel();

    if (!answerLeft) {
        // Nothing to ask: the level ends at once, after the gameplay screen has started listening.
        engine::Log::Error(
            engine::Format("Quiz level {0} has no question left to ask; it ends at once", info.levelId + 1));
        StartCoroutine(Utils::Delay(0, [this] { LevelEnd(); }));
    }
}

std::vector<int> QuizGameplay::QuestionPositions(const Level& level, const std::vector<Word>& words) {
    std::vector<int> positions;
    // One forward pass: a level listing A, B, C whose B was left out gives 0, 2. Moving past each
    // match gives a text listed twice two different positions.
    std::size_t next = 0;
    for (const Word& word : words) {
        while (next < level.Words.size() && level.Words[next].wordText != word.word) ++next;
        // The search ran off the end, so the result stays shorter than the words and the size
        // check below rejects it.
        if (next == level.Words.size()) break;
        positions.push_back(static_cast<int>(next++));
    }
    if (positions.size() == words.size()) return positions;
    // Words that are not this level's (a save from other level files): each asks by its own place.
    engine::Log::Warning("The Quiz words do not follow their level's list; each is asked by its place");
    positions.resize(words.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    return positions;
}

void QuizGameplay::AskCurrentQuestion(bool animation) {
    const auto index = static_cast<std::size_t>(wordIndex);
    questionField->SetQuestion((*words)[index], currentGameplayLevelInfo().levelId, questionPositions[index],
                               animation);
}

void QuizGameplay::OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) {
    if (!WordsInOrder::Take(*gameField, words, wordIndex, !levelEnded(), selectionInfo)) return;
    ++wordIndex;
    // Must come before AskCurrentQuestion, which replaces CoinPositions at once; the coins would
    // otherwise follow the next answer's hidden letters.
    FlyToAnswer(selectionInfo);

    if (wordIndex == WordCount()) {
        LevelEnd();
        return;
    }
    AskCurrentQuestion(true);
}

void QuizGameplay::FlyToAnswer(const GameField::SelectionInfo& selectionInfo) {
    const std::u16string& selected = selectionInfo.selectedWord;
    const std::vector<bool>& coins = questionField->CoinPositions();
    // Letter i of the selection lands on character i of the answer line, as far as the shorter of
    // the two lists goes.
    for (std::size_t i = 0; i < selectionInfo.fieldLetters.size() && i < selected.size(); ++i) {
        const int letter = static_cast<int>(i);
        const FlyingLetter::FlyingLetterData landing{
            .letter = engine::ToUtf8(std::u16string(1, engine::Culture::Current().ToUpper(selected[i]))),
            .initialFontSize = selectionInfo.letterFontSize,
            .endFontSize = questionField->GetFontSize(),
            .endPos = questionField->GetLetterWorldPosition(letter),
            .endColor = questionField->GetColor()};
        std::optional<FlyingCoin::FlyingCoinData> coin;
        // A letter that was already visible leaves `coin` empty, so its flier releases none.
        if (i < coins.size() && coins[i])
            coin = FlyingCoin::FlyingCoinData{.targetCoinIcon = gameplayPanel->coinIconTarget,
                                              .startWorldPos = questionField->GetLetterMiddlePoint(letter),
                                              .startHeight = questionField->GetLetterHeight(letter)};
        SpawnFlier(flyingLetterTemplate, flyingLetterParent.get(),
                   selectionInfo.fieldLetters[i]->BottomLeftPos())
            ->DoFlyToLetter(landing, coin);
    }
}

void QuizGameplay::LevelEnd() {
    Gameplay::LevelEnd();
    auto& info = SaveSystem::SaveData().quizGameplayLevelInfo;
    // A level with nothing to ask was never played: no record, and the Quiz card stays open.
    const bool played = !words->empty();
    // levelId moves on even for an empty level, so the same one is not loaded again: levelId 7 and
    // record 7 become 8 and 7, or 8 and 8 after a played level. A resumed level with all its words
    // found counts as played.
    if (played) info.SetGameplayRecord(info.GameplayRecord() + 1);
    info.levelId += 1;
    if (played) info.lastCompleteTime = engine::Time::Now();
    LevelManager* levels = LevelManager::Instance();
    if (!levels) throw engine::NullReferenceError("There is no level manager to move Quiz on");
    levels->ReplaceCurrentAndLoadNext(GameplayType::Quiz);
    const auto found =
        std::count_if(words->begin(), words->end(), [](const Word& word) { return word.isUnlocked; });
    OnLevelEnd.Invoke(
        LevelEndInfo{.CompletedWords = static_cast<int>(found), .StarMultiplier = 2, .ShowStars = true});
}

void QuizGameplay::UseHint() {
    if (CanUseHint()) UseHintOnWord((*words)[static_cast<std::size_t>(wordIndex)], false);
}

bool QuizGameplay::CanUseHint() {
    // The bounds test must precede the indexing, since wordIndex equals WordCount after the last
    // answer. A highlighted word refuses a second hint; the next answer has its own flag.
    return !levelEnded() && wordIndex < WordCount() &&
           !(*words)[static_cast<std::size_t>(wordIndex)].isHighlighted;
}
