// The Blitz and Quiz screens from their templates on the reference phone, a tablet and a tall
// phone: everything inside the gameplay screen's bands and apart, and every shipped question
// fitting its box. With FENDRA_SCREENSHOT_DIR set the screens are also written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Levels/QuestionDataBase.h"
#include "Utils/Extensions.h"
#include "game/Gameplay/ModeFixture.h"
#include "scenes/BlitzTemplate.h"
#include "scenes/GameplayLayout.h"
#include "scenes/QuizTemplate.h"

namespace {

// Spawns a mode from its template with a shipped level on a fixture of a given screen size, then
// compares rectangles as edges in screen pixels. The layout checks take their bands from the
// layout constants and find unexposed parts by object name. Text is checked character by character
// in the label's own space instead. The last test leaves layout aside and follows the size of the
// Blitz clock over time.
std::string ShippedLevel(const std::string& address) {
    // Binary mode keeps the file's bytes as they are. A file that cannot be opened gives an empty
    // string, not an error here.
    std::ifstream in(std::filesystem::path(FENDRA_ASSETS_DIR) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shapes are 9:16, 3:4 and 3:7, so both a wide and a very tall screen are covered.
const engine::Vector2Int Screens[] = {{1080, 1920}, {1440, 1920}, {1080, 2520}};

// Searches depth first, the object itself included, and returns the first match or null. The names
// used below must match those in the templates.
engine::RectTransform* Find(const engine::GameObject* object, const std::string& name) {
    if (object->name() == name) return engine::GetRectTransform(object);
    for (const auto& child : object->children())
        if (auto* found = Find(child.get(), name)) return found;
    return nullptr;
}

// A screen rectangle as its edges, in pixels, y up.
struct Edges {
    float left, bottom, right, top;
};
Edges EdgesOf(engine::RectTransform* rect) {
    // Turns a corner and a size into four edges, so that the checks can compare sides directly.
    const engine::Rect r = Extensions::GetScreenRect(rect);
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void ExpectInside(const Edges& inner, const Edges& outer, const char* what) {
    // Half a pixel of slack on each side absorbs rounding from the canvas scale; touching edges
    // count as inside.
    EXPECT_GE(inner.left, outer.left - 0.5f) << what;
    EXPECT_LE(inner.right, outer.right + 0.5f) << what;
    EXPECT_GE(inner.bottom, outer.bottom - 0.5f) << what;
    EXPECT_LE(inner.top, outer.top + 0.5f) << what;
}

// The mode label in the top bar; the panel, the board and the hint row between the bands, in
// that order from the top and apart.
void ExpectLaidOutInTheBands(ModeFixture& play) {
    const engine::Vector2Int screen = engine::UI::screenSize();
    // The layout constants are in canvas units, and the scale factor turns them into pixels to
    // match the screen rectangles.
    const float s = MainCanvas::scaleFactor();
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    const Edges topBar{0, h - Scenes::GameplayLayout::TopBarHeight * s, w, h};
    // With y pointing up, the middle band runs from the banner's upper edge to the lower edge of
    // the top bar.
    const Edges middle{0, Scenes::GameplayLayout::BannerHeight * s, w, topBar.bottom};
    const engine::GameObject* root = play.mode->gameObject();

    ExpectInside(EdgesOf(Find(root, "TopBarLabel")), topBar, "the mode's label");
    const Edges panel = EdgesOf(Find(root, "Panel"));
    const Edges board = EdgesOf(play.mode->gameField->FieldGrid()->backgroundImage.get());
    ExpectInside(panel, middle, "the panel");
    ExpectInside(board, middle, "the board");
    // Being below means a smaller y, and this order is checked without the half pixel of slack.
    EXPECT_LE(board.top, panel.bottom) << "the board lies below the panel";
    const HintButtonsProvider* buttons = play.mode->gameField->HintButtonsProvider();
    // The two buttons have different types; the casts to their common base let one list hold both.
    for (const engine::Component* button : {static_cast<const engine::Component*>(buttons->fieldRotate.get()),
                                            static_cast<const engine::Component*>(&buttons->Hint())}) {
        const Edges edges = EdgesOf(engine::GetRectTransform(button->gameObject()));
        ExpectInside(edges, middle, "a hint button");
        EXPECT_LE(edges.top, board.bottom) << "the hint row lies below the board";
    }
}

void Shoot(ModeFixture& play, const std::string& name) {
    // Without the variable nothing is written. With it, a name such as quiz on the first screen
    // gives quiz-1080x1920.png, so the shapes do not overwrite each other.
    if (const char* folder = std::getenv("FENDRA_SCREENSHOT_DIR")) {
        const engine::Vector2Int size = engine::UI::screenSize();
        play.screenshot(std::filesystem::path(folder) /
                        engine::Format("{0}-{1}x{2}.png", name, size.x, size.y));
    }
}

// Every character of the text inside its rectangle, and no word across two lines.
void ExpectFits(engine::Text& text, const std::string& what) {
    // The rectangle is in the label's local space, like the character corners, so no canvas scale
    // enters here.
    const engine::Rect area = engine::GetRectTransform(text.gameObject())->rect();
    int wordLine = -1;
    for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
        if (c.character == U' ') {
            wordLine = -1;
            continue;
        }
        EXPECT_GE(c.bottomLeft.y, area.y - 0.5f) << what;
        EXPECT_LE(c.topRight.y, area.y + area.height + 0.5f) << what;
        EXPECT_GE(c.bottomLeft.x, area.x - 0.5f) << what;
        EXPECT_LE(c.topRight.x, area.x + area.width + 0.5f) << what;
        if (wordLine == -1) wordLine = c.lineNumber;
        EXPECT_EQ(c.lineNumber, wordLine) << what << ": a word is cut across lines";
    }
}

}  // namespace

TEST(ModeTemplatesTest, BlitzKeepsToTheBandsOnEveryScreenShape) {
    for (const engine::Vector2Int screen : Screens) {
        SCOPED_TRACE(engine::Format("{0}x{1}", screen.x, screen.y));
        ModeFixture play(GameplayType::Blitz, {ShippedLevel("Levels/Blitz/120.json")}, 5, screen);
        auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
        const BlitzWordsTimer& timer = *blitz->wordsTimer;
        // One second in, the intro is still on show, with its line lying over the board.
        play.advance(1);
        ExpectLaidOutInTheBands(play);
        const Edges board = EdgesOf(play.mode->gameField->FieldGrid()->backgroundImage.get());
        ExpectInside(EdgesOf(engine::GetRectTransform(timer.levelNumAndTimeText->gameObject())), board,
                     "the intro line");
        Shoot(play, "blitz-intro");

        // The panel's parts are measured only after the intro, when they have come to rest.
        play.run_until([&] { return !timer.isInAnimation(); });
        const Edges panel = EdgesOf(Find(play.mode->gameObject(), "Panel"));
        for (const engine::Graphic* part :
             {static_cast<const engine::Graphic*>(timer.currentWord.get()),
              static_cast<const engine::Graphic*>(timer.time.get()),
              static_cast<const engine::Graphic*>(timer.backgroundTimerImage.get()),
              static_cast<const engine::Graphic*>(timer.levelRecord.get())})
            ExpectInside(EdgesOf(engine::GetRectTransform(part->gameObject())), panel, "the panel's parts");
        Shoot(play, "blitz-word");
        play.advance(26);
        Shoot(play, "blitz-danger");
    }
}

TEST(ModeTemplatesTest, QuizKeepsToTheBandsAndEveryShippedQuestionFitsItsBox) {
    for (const engine::Vector2Int screen : Screens) {
        SCOPED_TRACE(engine::Format("{0}x{1}", screen.x, screen.y));
        // One spawned mode per screen serves for all the questions; only the question field is
        // refilled.
        ModeFixture play(GameplayType::Quiz, {ShippedLevel("Levels/Quiz/060.json")}, 5, screen);
        auto* quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
        ExpectLaidOutInTheBands(play);
        Shoot(play, "quiz");

        QuestionField& field = *quiz->questionField;
        for (const auto& [level, questions] : QuestionDataBase::Questions()) {
            for (std::size_t n = 0; n < questions.questions.size(); ++n) {
                Word answer{engine::ToUtf16(questions.questions[n].AnswerText)};
                // Each question replaces the last in the same field, so its size must be worked
                // out anew and not carried over from a longer text.
                field.SetQuestion(answer, level, static_cast<int>(n), false);
                const std::string what = questions.questions[n].QuestionText;
                // The two checks belong together: the text has to fit without its font going below
                // the smallest size allowed.
                EXPECT_GE(field.questionText->fontSize(), field.minQuestionFontSize) << what;
                ExpectFits(*field.questionText, what);
                ExpectFits(*field.answerText, what);
            }
        }
    }
}

TEST(ModeTemplatesTest, TheBlitzClockBeatsOnEveryWholeSecondOnlyInTheDangerState) {
    ModeFixture play(GameplayType::Blitz, {ShippedLevel("Levels/Blitz/001.json")}, 5);
    auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
    BlitzWordsTimer& timer = *blitz->wordsTimer;
    // The intro must be over first, or its animation would mix with the beats measured here.
    ASSERT_TRUE(play.run_until([&] { return !timer.isInAnimation(); }));
    const auto scale = [&] { return engine::GetRectTransform(timer.time->gameObject())->localScale().x; };
    float largest = 1;
    const auto watch = [&](double seconds) {
        // Each watch starts its own peak at 1, so a beat from an earlier stretch cannot pass for a
        // new one. Sampling every frame catches a beat that has settled before the stretch ends.
        largest = 1;
        for (double t = 0; t < seconds; t += ModeFixture::FrameTime) {
            play.step();
            largest = std::max(largest, scale());
        }
    };
    // The clock is set to 8.9 s left. The first watch takes it to about 6.4, across 8 and 7, with
    // no beat allowed.
    timer.ResetTimer(30, 8.9f);
    watch(2.5);
    EXPECT_EQ(largest, 1) << "still from 6 s up, also across whole seconds";
    // From about 6.4 to 5.8 the clock crosses 6, where the danger state begins.
    watch(0.6);
    EXPECT_GT(largest, 1.05f) << "a beat when the danger state begins";
    // At about 5.5 the clock is back to its normal size, well before the next whole second.
    watch(0.3);
    EXPECT_NEAR(scale(), 1, 0.01f) << "the beat settles";
    // From about 5.5 to 4.6 it crosses 5, which must bring the second beat.
    watch(0.9);
    EXPECT_GT(largest, 1.05f) << "and another at the next whole second";
}
