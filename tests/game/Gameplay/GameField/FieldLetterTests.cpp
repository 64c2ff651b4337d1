// One letter cell: what it shows and remembers, the bounce, the fall-off under the magic wand,
// the level-end tweens, and tweens that outlive their letter.
#include <gtest/gtest.h>

#include "BoardLevels.h"
#include "engine/tween/Tween.h"
#include "support/BoardHarness.h"
#include "support/LogCapture.h"

using engine::Vector2;

namespace {

// Each test gets a freshly built board of three columns and two rows. Cells (0,0) and (1,0) belong
// to the word and the other four are fillers, and the tests rely on that split to reach both sides
// of the removal rules.
class LetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Row 0: the word "ёж" and a filler; row 1: fillers.
        board.build(BoardHarness::LevelFrom(boardlevels::LevelText({"ЁЖФ", "ЩЦШ"}, {"ёж"})));
    }
    // Letters are stored row by row and the 3 is the width of the level text in SetUp, so At(1, 1)
    // reads index 4. A level of another width needs this factor changed with it.
    FieldLetter* At(int x, int y) const { return board.letters()[y * 3 + x]; }
    static engine::RectTransform* TextRect(FieldLetter* letter) { return letter->text->rectTransform(); }
    static bool Shown(const engine::Handle<engine::Text>& text) { return text->gameObject()->activeSelf(); }
    // Adds one for each voice whose clip is the button click. Tests compare it with an earlier
    // count rather than with an absolute number.
    int Clicks() const {
        int count = 0;
        for (const auto& [id, voice] : board.device->voices)
            count += voice.clip == board.clips.ButtonClickSound;
        return count;
    }

    BoardHarness board;
};

}  // namespace

TEST_F(LetterTest, ACellShowsItsLetterUpperCasedAndKeepsTheLevelsOwn) {
    FieldLetter* yo = At(0, 0);
    EXPECT_EQ(yo->text->text(), "Ё");
    EXPECT_EQ(yo->backgroundText->text(), "Ё");
    EXPECT_FALSE(Shown(yo->backgroundText)) << "the ghost waits for the magic wand";
    // The level text spells the row in capitals, yet the cell keeps the lower-case letter; only
    // the two texts are upper-cased.
    EXPECT_EQ(yo->Letter(), u'ё');
    EXPECT_EQ(yo->BoardIndex(), (engine::Vector2Int{0, 0}));
    EXPECT_EQ(At(2, 1)->BoardIndex(), (engine::Vector2Int{2, 1}));
    EXPECT_TRUE(yo->OqupiedByWord());
    EXPECT_FALSE(At(2, 0)->OqupiedByWord());
    EXPECT_TRUE(At(2, 0)->CanRemoveFromField());
    EXPECT_FALSE(yo->CanRemoveFromField());

    board.drag({0, 0}, {1, 0});
    EXPECT_EQ(board.reports.back().selectedWord, u"ёж") << "selections are built from the level's letters";
}

TEST_F(LetterTest, TheFlyingLetterStartsAtTheShownLettersBottomLeft) {
    FieldLetter* letter = At(1, 1);
    const engine::Vector3 start = letter->BottomLeftPos();
    const auto corners = engine::GetRectTransform(letter->gameObject())->GetWorldCorners();
    // The start must lie strictly inside the lower left quarter of the cell. With corners at x 100
    // and 200, for instance, only values between 100 and 150 pass.
    EXPECT_GT(start.x, corners[0].x);
    EXPECT_LT(start.x, (corners[0].x + corners[2].x) / 2);
    EXPECT_GT(start.y, corners[0].y);
    EXPECT_LT(start.y, (corners[0].y + corners[2].y) / 2);
}

TEST_F(LetterTest, AFillerFallsOffTheScreenAndLeavesItsGhost) {
    FieldLetter* filler = At(2, 0);
    filler->RemoveFromField();
    EXPECT_TRUE(filler->RemovedFromField());
    EXPECT_FALSE(filler->CanRemoveFromField());
    EXPECT_TRUE(Shown(filler->backgroundText));
    // Stops halfway through the fall, after the shake has run out, when the letter is still shown
    // and already turned.
    board.advance(filler->shakeTime + filler->fallDownJumpTime / 2);
    EXPECT_TRUE(Shown(filler->text)) << "still falling";
    EXPECT_GT(engine::Quaternion::Angle(TextRect(filler)->rotation(), engine::Quaternion::Identity()), 0.0f);

    // Goes half a fall time past the end, so the values below are final ones.
    board.advance(filler->fallDownJumpTime);
    EXPECT_FALSE(Shown(filler->text));
    EXPECT_TRUE(Shown(filler->backgroundText));
    EXPECT_FLOAT_EQ(TextRect(filler)->anchoredPosition().y, -MainCanvas::canvasSize().y);
    // The sideways drift may go to either side, so only its size is bounded.
    EXPECT_LE(std::abs(TextRect(filler)->anchoredPosition().x), filler->fallDownJumpXDistance);
}

TEST_F(LetterTest, AWordLetterOrARemovedOneDoesNotFall) {
    FieldLetter* word = At(0, 0);
    // A letter of the word refuses the call outright: no removed flag, no ghost and no tween.
    word->RemoveFromField();
    board.advance(0.2);
    EXPECT_FALSE(word->RemovedFromField());
    EXPECT_FALSE(Shown(word->backgroundText));
    EXPECT_FALSE(engine::Tweens::IsTweening(TextRect(word)));

    FieldLetter* filler = At(2, 1);
    // Sets the removed state without a tween, so a tween found after the next call could only come
    // from RemoveFromField.
    filler->RemoveImmediately();
    filler->RemoveFromField();
    EXPECT_FALSE(engine::Tweens::IsTweening(TextRect(filler))) << "already removed";
    EXPECT_FALSE(Shown(filler->text));
}

TEST_F(LetterTest, RemovingImmediatelyTrustsItsCaller) {
    // This cell belongs to the word, so RemoveFromField would refuse it; the immediate variant
    // makes no such check.
    FieldLetter* word = At(1, 0);
    word->RemoveImmediately();
    EXPECT_TRUE(word->RemovedFromField());
    EXPECT_TRUE(Shown(word->backgroundText));
    EXPECT_FALSE(Shown(word->text));
    EXPECT_EQ(TextRect(word)->anchoredPosition(), Vector2::Zero()) << "no animation";
}

TEST_F(LetterTest, ASecondBounceCutsTheFirstBackToRestAndPlaysAgain) {
    FieldLetter* letter = At(1, 1);
    auto* text = TextRect(letter);
    const int clicks = Clicks();
    letter->AnimateBounce();
    board.advance(letter->AnimationTime * 0.3);
    EXPECT_GT(text->localScale().x, 1.0f);
    EXPECT_GT(text->anchoredPosition().y, 0.0f);

    // The reset is checked before any time passes, so it has to happen inside the call. A bounce
    // begun from the raised, enlarged state could otherwise settle away from rest.
    letter->AnimateBounce();
    EXPECT_EQ(text->localScale(), engine::Vector3::One()) << "cut back to rest at once";
    EXPECT_EQ(text->anchoredPosition(), Vector2::Zero());
    EXPECT_EQ(Clicks(), clicks + 2);
    // Half the animation time is the peak of the bounce, where scale and offset reach their full
    // configured values.
    board.runtime.Step(letter->AnimationTime * 0.5);
    EXPECT_NEAR(text->localScale().x, letter->scaleBounce, 1e-4f) << "a full new bounce";
    EXPECT_NEAR(text->anchoredPosition().y, letter->posBounce, 1e-3f);
    board.advance(letter->AnimationTime);
    EXPECT_EQ(text->localScale(), engine::Vector3::One());
    EXPECT_EQ(text->anchoredPosition(), Vector2::Zero());
}

TEST_F(LetterTest, TheLevelEndLightsTheLetterUpAndFadesIt) {
    FieldLetter* letter = At(0, 0);
    letter->DoLightUp();
    // The waits bound the durations: the light-up must be over within 0.25 s and the fade within
    // another 0.125 s.
    board.advance(0.25);
    EXPECT_EQ(letter->text->color(), engine::Color::White());
    letter->DoFade();
    board.advance(0.125);
    EXPECT_FLOAT_EQ(letter->text->color().a, 0);
}

TEST_F(LetterTest, TweensOfALetterThatIsDestroyedEndQuietly) {
    LogCapture log;
    // One bounce and one fall lose their letters directly, and one of each goes with the screen,
    // so both kinds of tween meet both ways of being destroyed.
    At(1, 1)->AnimateBounce();
    At(2, 0)->RemoveFromField();
    At(2, 1)->RemoveFromField();
    At(0, 1)->AnimateBounce();
    board.advance(0.05);
    engine::Object::Destroy(At(1, 1)->gameObject());
    engine::Object::Destroy(At(2, 0)->gameObject());
    board.advance(0.05);
    // The whole screen closes while the others still move.
    engine::Object::Destroy(board.screen->gameObject());
    board.advance(2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
