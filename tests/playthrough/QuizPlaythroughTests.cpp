// Quiz played from its card through the real scenes: a level asked through to its win panel with
// every coin paid at the find and shown on the counter as it arrives, a level left and resumed
// with the same letters hidden, and its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Gameplay/GameField/FlyingCoin.h"
#include "Gameplay/QuizGameplay/QuestionField.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Levels/QuestionDataBase.h"
#include "UIPanels/OtherPanels/WinPanels/QuizWinPanelContent.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "playthrough/ModePlaythrough.h"
#include "playthrough/PictureChecks.h"
#include "scenes/UiBuild.h"

namespace {

using modeplay::ModeGame;
using modeplay::ShippedWords;

// Quiz-specific probes on top of the shared driver. Each one looks its objects up anew, so they
// keep working after a restart once the mode has been opened again.
class QuizGame : public ModeGame {
public:
    using ModeGame::ModeGame;

    // Throws through mode() unless the gameplay screen is playing Quiz, so call it only between
    // playFromCard and leaving the level. A reference kept from it must not be used after a
    // restart.
    QuestionField& field() const { return *mode<QuizGameplay>().questionField; }
    // Until the question whose answer is `word` stands whole on the screen.
    void asked(const std::u16string& word) {
        // Both conditions are needed: the matching answer tells which question is set, the alpha
        // that its text has faded in. Throwing instead of an EXPECT stops the test here, before it
        // drags a word at the wrong moment.
        if (!game.run_until(
                [&] { return field().lastAnswer() == word && field().questionText->alpha() >= 1; }, 4))
            throw std::runtime_error("The question for " + engine::ToUtf8(word) + " never showed");
    }
    // One flag per position, true where a coin lies, so the count of true flags is what the find
    // should pay.
    int coinsShown() const {
        const auto& coins = field().CoinPositions();
        return static_cast<int>(std::count(coins.begin(), coins.end(), true));
    }
    // Counts the coin objects that exist at this moment; a coin that has reached the counter is
    // expected to be gone from the list.
    int coinsInFlight() const {
        return static_cast<int>(game.runtime().FindObjectsOfType<FlyingCoin>().size());
    }
};

// The question the table holds for this answer of the first Quiz level.
std::string TableQuestion(std::size_t answerIndex, const std::u16string& word) {
    // Level key 0 is the first level, and its rows are expected in the same order as the words of
    // the level file. A missing row throws from at().
    const auto& row = QuestionDataBase::Questions().at(0).questions.at(answerIndex);
    // Not fatal: on a mismatch the failure is recorded and the row's question is still returned
    // for the caller to compare.
    EXPECT_EQ(row.AnswerText, engine::ToUtf8(word)) << "the question belongs to the word on the board";
    return row.QuestionText;
}

}  // namespace

TEST(QuizPlaythroughTest, ALevelFromTheCardPaysItsCoinsAtTheFindShowsEachOnArrivalAndEndsOnTheWinPanel) {
    QuizGame g(modeplay::PlayerWithOpenCards());
    g.playFromCard(GameplayType::Quiz);
    const auto words = ShippedWords("Quiz", 0);
    ASSERT_GE(words.size(), 2u);
    // The balances before the first find; the totals at the end are measured from these.
    const int mastery = g.save().MasteryPoints();
    const int money = g.save().Money();
    const engine::DateTime startedAt = engine::Time::Now();
    int paid = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(engine::ToUtf8(words[i]));
        g.asked(words[i]);
        EXPECT_EQ(g.field().questionNumText->text(), "Вопрос " + std::to_string(i + 1));
        EXPECT_EQ(g.field().questionText->text(), TableQuestion(i, words[i]));
        const int coins = g.coinsShown();
        EXPECT_EQ(coins, QuestionField::GetAmountOfHiddenLetters(static_cast<int>(words[i].size())));
        // The last word has no later answer to try, hence the bound.
        if (i + 1 < words.size()) {
            // A later answer is refused while this one is asked.
            g.game.dragWord(words[i + 1]);
            EXPECT_EQ(g.field().lastAnswer(), words[i]);
        }

        // Read after the refused drag, so this pair checks only the accepted find. A payment for
        // the refused word would still show in the final total, which counts from the money at the
        // start.
        const int before = g.save().Money();
        const int shownBefore = g.coinsOnCounter();
        g.game.dragWord(words[i]);
        EXPECT_EQ(g.save().Money(), before + coins) << "in the save at the find";
        if (i + 1 < words.size()) {
            EXPECT_EQ(g.field().questionNumText->text(), "Вопрос " + std::to_string(i + 2))
                << "the number at once";
        }
        // The counter shows each coin as it reaches it, not before.
        int most = 0;
        // Until the first arrival the counter may stand still, so only a risen counter is judged.
        // With 3 coins and 2 still flying it must have risen by exactly 1; a rise of 2 or 3 at
        // that point means a coin was counted before it landed.
        bool shownEarly = false;
        EXPECT_TRUE(g.game.run_until(
            [&] {
                const int inFlight = g.coinsInFlight();
                const int shown = g.coinsOnCounter() - shownBefore;
                most = std::max(most, inFlight);
                if (shown > 0 && shown != coins - inFlight) shownEarly = true;
                return shown == coins && inFlight == 0;
            },
            6));
        // The highest number seen at once equals the payment, so the coins must all be in the air
        // together at some moment.
        EXPECT_EQ(most, coins);
        EXPECT_FALSE(shownEarly);
        paid += coins;
        if (i + 1 == words.size()) {
            ASSERT_TRUE(g.levelEnds(1)) << "the last answer ends the level";
        }
    }

    const auto& info = g.save().quizGameplayLevelInfo;
    EXPECT_EQ(info.GameplayRecord(), 1);
    EXPECT_EQ(info.levelId, 1);
    // A finished level leaves no stored field behind, unlike one left halfway.
    EXPECT_FALSE(info.fieldSave.has_value());
    EXPECT_GT(info.lastCompleteTime.Ticks(), startedAt.Ticks());

    ASSERT_TRUE(g.waitForWinPanelButtons(15));
    // The cast doubles as the check that Quiz shows its own kind of win content. The assert after
    // it is fatal because the pointer is used below.
    auto* content = dynamic_cast<QuizWinPanelContent*>(g.winPanel().currentWinPanel());
    ASSERT_NE(content, nullptr);
    g.game.advance(1);
    // For a level of 5 words the gain is 10.
    const int gain = 2 * static_cast<int>(words.size());
    EXPECT_EQ(content->initialMasteryPoints(), mastery + gain)
        << "two mastery points an answer, by the stars";
    EXPECT_EQ(g.save().MasteryPoints(), mastery + gain);
    EXPECT_EQ(g.save().Money(), money + paid);

    g.nextRestsTheCard(GameplayType::Quiz);
    // The step before this also restarts the game, so here the total is read after a restart: the
    // coins were kept and not paid a second time.
    EXPECT_EQ(g.save().Money(), money + paid);
}

// Both ways of leaving run on one game and one level. Pass 0 finds word 0 and leaves at word 1;
// pass 1 goes on from there, finds word 1 and leaves at word 2.
TEST(QuizPlaythroughTest, ALeftLevelResumesAtItsAnswerWithTheSameLettersHiddenHoweverItWasLeft) {
    QuizGame g(modeplay::PlayerWithOpenCards());
    g.playFromCard(GameplayType::Quiz);
    const auto words = ShippedWords("Quiz", 0);
    // Two passes use up two words, and the third is dragged after the loop.
    ASSERT_GE(words.size(), 3u);
    const struct {
        const char* how;
        void (*leave)(QuizGame&);
    } ways[] = {{"back button", [](QuizGame& g) { g.leaveByBackButton(); }},
                {"window closed", [](QuizGame& g) {
                     // Another seed, so letters drawn anew would differ from the stored ones.
                     g.game.seed += 1000;
                     // Nothing in the game is told to leave first, so what resumes can only come
                     // from what was stored during play.
                     g.game.restart();
                 }}};
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].how);
        g.asked(words[i]);
        g.game.dragWord(words[i]);
        g.asked(words[i + 1]);
        // The text, the coin flags and the hidden letters are taken as copies, because the field
        // and the save they come from may be replaced by the time they are compared.
        const std::string answer = g.field().answerText->text();
        const std::vector<bool> coins = g.field().CoinPositions();
        const auto hidden = (*g.save().quizGameplayLevelInfo.words)[i + 1].hiddenLetters;
        // Checked before leaving: the closed window gives no later chance to store the letters.
        ASSERT_TRUE(hidden.has_value()) << "the order is stored as the answer is asked";
        ways[i].leave(g);

        ASSERT_TRUE(g.onMenu());
        EXPECT_FALSE(g.cooling(GameplayType::Quiz)) << "an unfinished level does not rest the card";
        g.playFromCard(GameplayType::Quiz);
        EXPECT_EQ(g.field().questionNumText->text(), "Вопрос " + std::to_string(i + 2));
        EXPECT_EQ(g.field().questionText->text(), TableQuestion(i + 1, words[i + 1]));
        EXPECT_EQ(g.field().answerText->text(), answer) << "the same letters hidden";
        EXPECT_EQ(g.field().CoinPositions(), coins);
        EXPECT_EQ((*g.save().quizGameplayLevelInfo.words)[i + 1].hiddenLetters, hidden);
        // Found words stay found and no others are opened: after pass 0 only word 0, after pass 1
        // words 0 and 1.
        for (std::size_t w = 0; w < words.size(); ++w)
            EXPECT_EQ((*g.save().quizGameplayLevelInfo.words)[w].isUnlocked, w <= i) << "word " << w;
        EXPECT_EQ(g.save().quizGameplayLevelInfo.levelId, 0) << "the same level";
    }
    g.game.dragWord(words[2]);
    EXPECT_EQ(g.field().questionNumText->text(), "Вопрос 4") << "the resumed level plays on";
}

TEST(QuizPicturesTest, TheQuestionAndTheWinPanelShowWholeOnEveryScreenShape) {
    using namespace pictures;
    // The screen size is fixed when a game is built, so each shape plays a game of its own.
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::string suffix = std::string("-") + shape.name + ".png";
        QuizGame g(modeplay::PlayerWithOpenCards(), shape.screen);
        g.playFromCard(GameplayType::Quiz);
        const auto words = ShippedWords("Quiz", 0);
        g.asked(words[0]);
        g.game.advance(0.5);
        QuestionField& field = g.field();
        auto image = g.game.screenshot("quiz-question" + suffix);
        ExpectTextWhole(*field.questionNumText, shape.screen, "the question's number");
        ExpectTextWhole(*field.questionText, shape.screen, "the question");
        // The shares are fractions of the part's rectangle: 0.02 asks for more than 2 percent of
        // its pixels near the text colour.
        ExpectColorIn(g.game, image, *field.questionText, field.questionText->color(), 0.02,
                      "the question shows");
        ExpectTextWhole(*field.answerText, shape.screen, "the answer");
        ExpectColorIn(g.game, image, *field.answerText, field.GetColor(), 0.008, "the answer's letters show");
        ExpectColorIn(g.game, image, *field.answerText, {0.98f, 0.75f, 0.2f, 1}, 0.01, "its coins show",
                      0.4f);

        // The wait before each drag matters, since an answer is refused while another is asked.
        // For the first word it returns quickly, as that question is already up.
        for (const auto& word : words) {
            g.asked(word);
            g.game.dragWord(word);
        }
        ASSERT_TRUE(g.levelEnds(1));
        // The stripe rests in the middle only briefly, so its picture has to be taken before the
        // wait for the win panel.
        ASSERT_TRUE(StripeInTheMiddle(g.game, *g.screen().winAnimations));
        image = g.game.screenshot("quiz-win-stripe" + suffix);
        ExpectStripeSays(g.game, image, *g.screen().winAnimations, "Победа!", shape.screen);
        ASSERT_TRUE(g.waitForWinPanelButtons(15));
        g.game.advance(1);
        image = g.game.screenshot("quiz-win" + suffix);
        auto& content = *g.winPanel().currentWinPanel();
        const auto& card = WinCard(content);
        ExpectOnScreen(card, shape.screen, "the win card");
        ExpectColorIn(g.game, image, card, UiBuild::Paper, 0.5, "the win card shows");
        // Found by its object name, so this name must match the one the win card is built with.
        auto& title = *card.gameObject()->FindChild("Title")->GetComponent<engine::Text>();
        ExpectTextWhole(title, shape.screen, "the title");
        EXPECT_EQ(title.text(), "Все ответы найдены!");
        ExpectColorIn(g.game, image, title, UiBuild::Ink, 0.02, "the title shows");
        ExpectTextWhole(*content.masteryPoints, shape.screen, "the mastery points");
        ExpectOnScreen(*content.nextLevelButton, shape.screen, "the next button");
        ExpectColorIn(g.game, image, *content.nextLevelButton, UiBuild::Accent, 0.4, "the next button shows");
    }
}

TEST(QuizPicturesTest, EveryShippedQuestionAndAnswerFitsTheQuestionAreaOnEveryScreenShape) {
    using namespace pictures;
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        QuizGame g(modeplay::PlayerWithOpenCards(), shape.screen);
        g.playFromCard(GameplayType::Quiz);
        QuestionField& field = g.field();
        // The text's own rectangle in local units, the same space in which the letters' corners
        // are given, so the two compare directly on any screen.
        const engine::Rect box = engine::GetRectTransform(field.questionText->gameObject())->rect();
        for (const auto& [level, questions] : QuestionDataBase::Questions())
            for (std::size_t i = 0; i < questions.questions.size(); ++i) {
                const auto& row = questions.questions[i];
                SCOPED_TRACE(row.QuestionText);
                Word answer{.word = engine::ToUtf16(row.AnswerText)};
                // Questions are set straight on the open field, without playing up to them, so
                // rows of later levels are covered too. The layout is read right after, with no
                // frame advanced.
                field.SetQuestion(answer, level, static_cast<int>(i), false);
                ExpectTextWhole(*field.questionText, shape.screen, "the question");
                ExpectTextWhole(*field.answerText, shape.screen, "the answer");
                for (const auto& c : field.questionText->textInfo().characterInfo) {
                    if (!c.isVisible) continue;
                    // ExpectTextWhole compares letters with the text's width only; this adds the
                    // height, with one unit of slack. The y axis points up, so box.y is the bottom
                    // edge.
                    EXPECT_GE(c.bottomLeft.y, box.y - 1) << "the question runs out at the bottom";
                    EXPECT_LE(c.topRight.y, box.y + box.height + 1) << "the question runs out at the top";
                }
                // Fitting by shrinking is accepted only down to the field's own minimum size.
                EXPECT_GE(field.questionText->fontSize(), field.minQuestionFontSize);
            }
    }
}
