// Quiz through its real template: the questions with their partly hidden answers, the verdicts,
// the question change, the coins, the level end, resuming, and questions that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Gameplay/GameField/HintButton.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "UIOther/CoinsOnTheWay.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "game/Gameplay/GameField/BoardLevels.h"
#include "game/Gameplay/ModeFixture.h"
#include "scenes/QuizTemplate.h"
#include "support/LogCapture.h"

namespace {

using boardlevels::LevelText;

// The answer line shows this 16-character tag in place of a hidden letter, so counting the tag
// counts the letters still hidden.
const std::string Coin = "<sprite index=0>";

// The word order of a level is also the order of its questions. Each word lies in a row of its
// own, from the first column, so a drag from its first to its last cell selects it. Level one has
// three answers and level two has two.
std::vector<std::string> TwoLevels() {
    return {LevelText({"ЛУНАЖ", "МАРСЩ", "КОМЕТ", "ФЭЮЦШ"}, {"луна", "марс", "комет"}),
            LevelText({"ОКЕАН", "ВОЛГА", "ЖЩФЭЮ"}, {"океан", "волга"})};
}

// Each row holds a one-based level number, the question and the answer, in the order of that
// level's words. Questions with a comma inside are quoted, so the table also checks that such a
// comma does not split the field.
constexpr const char* TwoLevelsQuestions =
    "1,Естественный спутник Земли,луна\n"
    "1,\"Четвёртая планета от Солнца, которую называют Красной\",марс\n"
    "1,Небесные тела с хвостами,комет\n"
    "2,\"Тихий, Атлантический или Индийский\",океан\n"
    "2,Самая длинная река Европы,волга\n";

// Counts matches that do not overlap, as the search resumes behind the whole match. The part must
// not be empty: an empty one matches at the same place for ever.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// True when the order holds each index from 0 to length - 1 exactly once. For length 4, {2, 0, 3,
// 1} passes, while {7, 8} and {0, 0, 1, 2} fail; the unshuffled order passes too.
bool IsShuffleOf(const std::vector<int>& order, int length) {
    std::vector<int> sorted = order;
    std::ranges::sort(sorted);
    std::vector<int> all(static_cast<std::size_t>(length));
    std::iota(all.begin(), all.end(), 0);
    return sorted == all;
}

// The built-in question table for one test, the shipped one back afterwards.
class QuestionsResource {
public:
    // The shipped table is read in the initialiser list, before the body replaces it. No text
    // means that the table is taken away altogether, which differs from registering an empty one.
    explicit QuestionsResource(const std::optional<std::string>& text)
        : shipped(engine::Resources::LoadText("Questions")) {
        if (text)
            engine::Resources::Register("Questions", *text);
        else
            engine::Resources::Unregister("Questions");
    }
    ~QuestionsResource() {
        if (shipped) engine::Resources::Register("Questions", *shipped);
    }

private:
    std::optional<std::string> shipped;
};

class QuizTest : public ::testing::Test {
protected:
    // Also used to resume: after play.leave() a second call spawns a new mode over the same save
    // and replaces both pointers, which until then point into the destroyed tree.
    QuizGameplay* start() {
        quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
        field = quiz->questionField.get();
        return quiz;
    }
    // Usable while a level is in progress; the level end clears the words pointer that is
    // dereferenced here.
    const std::vector<Word>& savedWords() const { return *play.save().quizGameplayLevelInfo.words; }
    std::string question() const { return field->questionText->text(); }
    std::string answer() const { return field->answerText->text(); }

    // Declared before the mode fixture, so the test's table is in place before a mode can be
    // spawned and the shipped one returns after the fixture is gone.
    QuestionsResource questions{TwoLevelsQuestions};
    ModeFixture play{GameplayType::Quiz, TwoLevels()};
    QuizGameplay* quiz = nullptr;
    QuestionField* field = nullptr;
};

}  // namespace

TEST(QuestionFieldTest, LongerAnswersHideMoreLetters) {
    // Entry length - 1 is the number hidden for that length: 4 letters hide 2 and 5 hide 3. The
    // later tests count coins by these figures. From 12 to 14 letters the number stays at 7.
    const int hidden[] = {0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 7};
    for (int length = 1; length <= 14; ++length)
        EXPECT_EQ(QuestionField::GetAmountOfHiddenLetters(length), hidden[length - 1])
            << length << " letters";
    EXPECT_EQ(QuestionField::GetAmountOfHiddenLetters(0), 0);
}

TEST_F(QuizTest, AFreshLevelAsksItsFirstQuestionWithTheAnswerPartlyHiddenAndStoresIt) {
    start();
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 1");
    EXPECT_EQ(question(), "Естественный спутник Земли");
    EXPECT_EQ(Count(answer(), Coin), 2);
    EXPECT_EQ(std::ranges::count(field->CoinPositions(), true), 2);
    EXPECT_EQ(field->CoinPositions().size(), 4u);
    ASSERT_TRUE(play.save().quizGameplayLevelInfo.fieldSave.has_value()) << "stored at once";
    ASSERT_TRUE(savedWords()[0].hiddenLetters.has_value());
    // The stored order covers all four letters, although just two of them are hidden.
    EXPECT_TRUE(IsShuffleOf(*savedWords()[0].hiddenLetters, 4));
    // The visible letters are the answer's own, upper case, where no coin is.
    std::string visible;
    for (std::size_t i = 0; i < 4; ++i)
        if (!field->CoinPositions()[i]) visible += engine::ToUtf8(std::u16string(1, u"ЛУНА"[i]));
    // Sizes are in UTF-8 bytes, where a Cyrillic letter takes two: two tags of 16 and two letters
    // make 36.
    EXPECT_EQ(answer().size(), 2 * Coin.size() + visible.size());
}

TEST_F(QuizTest, OnlyTheCurrentAnswerIsTakenAndItsCoinsArePaidAtOnceAndShownOnArrival) {
    start();
    const int money = play.save().Money();
    play.dragWord(u"марс");
    EXPECT_FALSE(savedWords()[1].isUnlocked) << "a later answer is refused";
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 1");

    play.dragWord(u"луна");
    EXPECT_TRUE(savedWords()[0].isUnlocked);
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 2") << "the number changes at once";
    // The number has moved on, but the text still belongs to the answered question until the
    // change reaches it.
    EXPECT_EQ(question(), "Естественный спутник Земли");
    EXPECT_EQ(play.fliersParent->childCount(), 4);

    EXPECT_EQ(play.save().Money(), money + 2) << "in the save as the answer is taken";
    EXPECT_EQ(CoinsOnTheWay::Count(), 2);

    // The checks follow one change by its time since the answer: the full old answer at 1.1 s, the
    // new question still faint at 2.0 s and fully visible at 2.4 s.
    play.advance(1.1);
    EXPECT_EQ(answer(), "ЛУНА") << "the found answer in full";
    EXPECT_EQ(CoinsOnTheWay::Count(), 2) << "not shown before they arrive";
    play.advance(0.9);
    EXPECT_EQ(question(), "Четвёртая планета от Солнца, которую называют Красной");
    EXPECT_EQ(Count(answer(), Coin), 2);
    EXPECT_LT(field->questionText->alpha(), 0.2f) << "the new question fades in";
    play.advance(0.4);
    EXPECT_EQ(field->questionText->alpha(), 1);
    // Despite its name, this is the answer to the question now on screen, not the one found last.
    EXPECT_EQ(field->lastAnswer(), u"марс");

    ASSERT_TRUE(play.run_until([&] { return CoinsOnTheWay::Count() == 0; }, 4));
    // Two more seconds after the last arrival give a second payment time to show up, were the
    // arriving coins to pay again.
    play.advance(2);
    EXPECT_EQ(play.save().Money(), money + 2) << "one coin per hidden letter, paid once";
}

TEST_F(QuizTest, TheLastAnswerEndsTheLevelAtOnceWithDoubleMastery) {
    play.runtime.SetLocalTime(1'700'000'000'000'000);
    start();
    // Looked up while the level runs: cellsOf searches the mode's current level and throws for a
    // word it lacks, and the level end moves levelId on to the second level, which has no such
    // word.
    const auto moon = play.cellsOf(u"луна");
    play.dragWord(u"луна");
    play.dragWord(u"марс");
    play.advance(2.5);
    play.dragWord(u"комет");
    ASSERT_EQ(play.levelEnds.size(), 1u);
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 3);
    EXPECT_EQ(play.levelEnds[0].StarMultiplier, 2);
    EXPECT_TRUE(play.levelEnds[0].ShowStars);
    const auto& info = play.save().quizGameplayLevelInfo;
    EXPECT_EQ(info.GameplayRecord(), 1);
    EXPECT_EQ(info.levelId, 1);
    EXPECT_EQ(info.lastCompleteTime, engine::Time::Now());
    EXPECT_FALSE(info.fieldSave.has_value());
    EXPECT_FALSE(info.words);
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 3") << "no question change after the last answer";

    // Nothing is taken or stored any more.
    play.drag(moon.front(), moon.back());
    // This event makes a running level store itself, so raising it by hand shows that the finished
    // one stays out of the save.
    Gameplay::OnLevelChanged.Invoke();
    EXPECT_FALSE(play.save().quizGameplayLevelInfo.fieldSave.has_value());
    EXPECT_FALSE(quiz->CanUseHint());
    EXPECT_EQ(play.levelEnds.size(), 1u);
}

TEST_F(QuizTest, TwoAnswersFoundWithinOneChangeEachTakeTheirTurn) {
    start();
    play.dragWord(u"луна");
    // Half a second is well inside the change of about two seconds, so the second answer arrives
    // while the first change is still running.
    play.advance(0.5);
    play.dragWord(u"марс");
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 3");
    play.advance(3);
    EXPECT_EQ(question(), "Небесные тела с хвостами") << "the later change comes last";
    // The third answer has five letters, so three are hidden.
    EXPECT_EQ(Count(answer(), Coin), 3);
    EXPECT_EQ(field->lastAnswer(), u"комет");
}

TEST_F(QuizTest, AResumedLevelAsksTheSameAnswerWithTheSameLettersHidden) {
    start();
    play.dragWord(u"луна");
    // Waits for the change to finish; earlier, the answer line would still show the found answer
    // instead of the partly hidden one to compare.
    play.advance(2.5);
    // Text and order are copied because leave() destroys the field they are read from.
    const std::string shown = answer();
    const auto order = savedWords()[1].hiddenLetters;
    play.leave();

    start();
    EXPECT_EQ(field->questionNumText->text(), "Вопрос 2");
    EXPECT_EQ(question(), "Четвёртая планета от Солнца, которую называют Красной")
        << "at once, without a change";
    EXPECT_EQ(answer(), shown);
    EXPECT_EQ(savedWords()[1].hiddenLetters, order);
    play.dragWord(u"марс");
    EXPECT_TRUE(savedWords()[1].isUnlocked);
}

TEST_F(QuizTest, TheFindLetterHintMarksTheCurrentAnswerOnce) {
    start();
    HintButton& hint = play.mode->gameField->HintButtonsProvider()->Hint();
    const int hints = play.save().letterFindHintAmount;
    play.click(hint);
    EXPECT_TRUE(savedWords()[0].isHighlighted);
    EXPECT_FALSE(savedWords()[1].isHighlighted);
    // The answer is already marked, so this click must cost nothing: two clicks use up one hint.
    play.click(hint);
    EXPECT_EQ(play.save().letterFindHintAmount, hints - 1);
}

// The middle word is dropped from the board. Were questions matched by place among the remaining
// words, the third word would get the second row's question.
TEST(QuizQuestionsTest, AWordTheGridDoesNotHoldLeavesTheOthersTheirOwnQuestions) {
    QuestionsResource questions{"1,Спутник Земли,луна\n1,Колючий зверёк,ёж\n1,Красная планета,марс\n"};
    ModeFixture play(GameplayType::Quiz, {LevelText({"ЛУНАЖ", "МАРСЩ", "ФЭЮЦШ"}, {"луна", "ёж", "марс"})});
    auto* quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
    play.dragWord(u"луна");
    play.advance(2.5);
    EXPECT_EQ(quiz->questionField->questionText->text(), "Красная планета");
    EXPECT_EQ(quiz->questionField->questionNumText->text(), "Вопрос 3") << "its number in the level";
    play.dragWord(u"марс");
    ASSERT_EQ(play.levelEnds.size(), 1u);
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 2);
}

// Question 2 is checked because it is the one all three cases lack; in the second case the first
// question is still in the table.
TEST(QuizQuestionsTest, AQuestionTheTableLacksIsAskedWithTheStandInAndTheLevelPlaysOn) {
    const struct {
        const char* what;
        std::optional<std::string> table;
    } cases[] = {{"no questions for the level", "2,Самая длинная река Европы,волга\n"},
                 {"fewer questions than words", "1,Естественный спутник Земли,луна\n"},
                 {"no question table", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each round and destroyed after the mode fixture, so no case sees the table
        // of the one before.
        QuestionsResource questions{c.table};
        ModeFixture play(GameplayType::Quiz, TwoLevels());
        LogCapture log;
        auto* quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
        QuestionField& field = *quiz->questionField;
        play.dragWord(u"луна");
        play.advance(2.5);
        EXPECT_EQ(field.questionText->text(), field.missingQuestionText);
        EXPECT_EQ(Count(field.answerText->text(), Coin), 2) << "the answer line still shows";
        EXPECT_TRUE(log.Contains("has no question 2"));
        play.dragWord(u"марс");
        play.dragWord(u"комет");
        EXPECT_EQ(play.levelEnds.size(), 1u);
    }
}

TEST(QuizFaultTest, ALevelWithoutWordsEndsAtOnceAndLeavesTheCardOpen) {
    QuestionsResource questions{TwoLevelsQuestions};
    // The second level is a normal one, so the list has something to move on to.
    ModeFixture play(GameplayType::Quiz, {LevelText({"ЖЩФЭ", "ЮЦШХ"}, {}), TwoLevels()[1]});
    LogCapture log;
    play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
    play.advance(0.5);
    ASSERT_EQ(play.levelEnds.size(), 1u);
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 0);
    const auto& info = play.save().quizGameplayLevelInfo;
    EXPECT_EQ(info.GameplayRecord(), 0) << "nothing was played";
    // A default DateTime means that no completion was recorded.
    EXPECT_EQ(info.lastCompleteTime, engine::DateTime()) << "the card does not cool down";
    EXPECT_EQ(info.levelId, 1) << "the next play gets the next level";
    EXPECT_TRUE(log.Contains("has no question left to ask"));
}

TEST(QuizFaultTest, SavedHiddenLettersThatDoNotFitTheirAnswerAreDrawnAnew) {
    QuestionsResource questions{TwoLevelsQuestions};
    ModeFixture play(GameplayType::Quiz, TwoLevels());
    play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
    // The mode must be gone before the save is altered, so that the next spawn reads the altered
    // order on resuming.
    play.leave();
    (*play.save().quizGameplayLevelInfo.words)[0].hiddenLetters = std::vector<int>{7, 8};
    LogCapture log;
    auto* quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
    // Fetched again from the save, which shows that the new order was stored as well as drawn.
    const auto& order = (*play.save().quizGameplayLevelInfo.words)[0].hiddenLetters;
    ASSERT_TRUE(order.has_value());
    EXPECT_TRUE(IsShuffleOf(*order, 4));
    EXPECT_EQ(Count(quiz->questionField->answerText->text(), Coin), 2);
    EXPECT_TRUE(log.Contains("do not fit"));
}
