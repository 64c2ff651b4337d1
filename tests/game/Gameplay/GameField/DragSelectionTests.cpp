// Dragging across the board: snapping to eight directions, the run's text and letters, the
// capsule that follows the finger, the mode's verdict and the colour order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardLevels.h"
#include "Gameplay/Gameplay.h"
#include "engine/text/Utf.h"
#include "support/BoardHarness.h"

using engine::Vector2Int;

namespace {

// Feeds pointer events to a built eight by eight board and reads back what each drag reported.
// While the finger is down a capsule follows it, and the release adds a report with the run's text
// and letters. The board's judge then decides: an accepted run keeps its capsule under the found
// words, uses up a colour and raises OnLevelChanged, while a rejected one leaves nothing behind.
// Tests about geometry replace the judge so that any run is kept and its end cell can be read.
class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = std::make_unique<Level>(BoardHarness::LevelFrom(boardlevels::EightDirections()));
        board.build(*level);
        // The listener is added after the build, so the count starts with the test's own drags.
        changes = Gameplay::OnLevelChanged.AddListener([this] { ++levelChanges; });
    }
    // The event is static and outlives the fixture, while the listener holds `this`. Left in
    // place, it would count into a destroyed object during a later test.
    void TearDown() override { Gameplay::OnLevelChanged.RemoveListener(changes); }

    // Like LastCells, this reads the newest report and must not be called before a drag has ended
    // with one.
    std::string LastText() const { return engine::ToUtf8(board.reports.back().selectedWord); }
    std::vector<Vector2Int> LastCells() const {
        std::vector<Vector2Int> cells;
        for (const auto& letter : board.reports.back().fieldLetters) cells.push_back(letter->BoardIndex());
        return cells;
    }
    // The capsule that follows the finger (none between drags).
    SelectionVisuals* Dragged() const {
        return board.field->newSelectionParent->gameObject()->GetComponentInChildren<SelectionVisuals>();
    }
    // Counts by clip over the voices the device lists, adding each comparison as 0 or 1.
    int Plays(const engine::AudioClipPtr& clip) const {
        int count = 0;
        for (const auto& [id, voice] : board.device->voices) count += voice.clip == clip;
        return count;
    }
    // A run that spells no word is otherwise rejected and loses its capsule, along with the end
    // cell the test wants to check.
    void AcceptEverything() {
        board.judge = [](const GameField::SelectionInfo&) { return true; };
    }

    BoardHarness board;
    std::unique_ptr<Level> level;
    engine::ListenerId changes = 0;
    int levelChanges = 0;
};

}  // namespace

TEST_F(DragTest, WordsAreFoundInEveryDirection) {
    std::set<std::pair<int, int>> directions;
    int found = 0;
    for (const Level::Word& word : level->Words) {
        ASSERT_TRUE(word.letterIndexes) << engine::ToUtf8(word.wordText);
        const Vector2Int first = word.letterIndexes->front(), last = word.letterIndexes->back();
        // Each difference is reduced to its sign, so a word from (7, 1) to (5, 1) counts as {-1,
        // 0}. Without {0, 0} there are 3 x 3 - 1 = 8 such pairs, which the set must hold in full.
        directions.insert({(last.x > first.x) - (last.x < first.x), (last.y > first.y) - (last.y < first.y)});

        board.drag(first, last);
        ++found;
        EXPECT_EQ(board.reports.back().selectedWord, word.wordText);
        EXPECT_EQ(LastCells(), *word.letterIndexes);
        EXPECT_EQ(static_cast<int>(board.keptCapsules().size()), found) << "the capsule stays";
        for (const auto& letter : board.reports.back().fieldLetters) EXPECT_TRUE(letter->oqupiedBySelection);
        EXPECT_EQ(board.keptCapsules().back()->startFieldPos(), first);
        EXPECT_EQ(board.keptCapsules().back()->endFieldPos(), last);
    }
    EXPECT_EQ(directions.size(), 8u);
    EXPECT_EQ(levelChanges, found);
    EXPECT_EQ(Plays(board.clips.CorrectWordSelectedSound), found);
    EXPECT_EQ(Dragged(), nullptr);
}

TEST_F(DragTest, TheFingerSnapsToTheNearestOfEightDirections) {
    AcceptEverything();
    struct Case {
        Vector2Int first, finger;
        std::vector<Vector2Int> run;
        const char* text;  // the level's own lower-case letters, in drag order
        const char* why;
    };
    // The direction switches halfway between two neighbours, at 22.5 degrees, and the larger of
    // the two offsets gives the length. From (1, 3) to (5, 2) the offsets are 4 and 1, about 14
    // degrees, so the run stays on the row and ends at (5, 3). From (2, 2) to (4, 3) it becomes a
    // diagonal of two steps to (4, 4). A run that would leave the grid is cut at the last cell
    // inside.
    for (const Case& c : {
             Case{{0, 2},
                  {3, 0},
                  {{0, 2}, {1, 1}, {2, 0}},
                  "лшт",
                  "a diagonal three long leaves the grid after (2, 0)"},
             Case{{2, 2}, {4, 3}, {{2, 2}, {3, 3}, {4, 4}}, "мир", "26.6 degrees is a diagonal two long"},
             Case{{1, 3},
                  {5, 2},
                  {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}},
                  "щфиэю",
                  "a small drift stays on the row"},
             Case{{6, 0},
                  {7, 4},
                  {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}},
                  "эожуг",
                  "a steep one stays in the column"},
             Case{{2, 0}, {0, 0}, {{2, 0}, {1, 0}, {0, 0}}, "ток", "backwards"},
             Case{{5, 5}, {5, 5}, {{5, 5}}, "ж", "one cell"},
             Case{{7, 7}, {4, 4}, {{7, 7}, {6, 6}, {5, 5}, {4, 4}}, "сшжр", "up and left"},
         }) {
        // The board is kept between the cases, so later runs cross letters already taken: (2, 0)
        // is in both the first and the fifth. A covered letter can still be part of a new run.
        board.drag(c.first, c.finger);
        EXPECT_EQ(LastCells(), c.run) << c.why;
        EXPECT_EQ(LastText(), c.text) << c.why;
        EXPECT_EQ(board.keptCapsules().back()->endFieldPos(), c.run.back()) << c.why;
    }
}

TEST_F(DragTest, AFingerOffTheBoardIsClampedToItsEdge) {
    AcceptEverything();
    board.press({1, 0});
    const engine::Vector2 corner = board.CellCenter({7, 0});
    // The grid's own conversion returns cells beyond the board, so the clamping has to happen in
    // the drag. The run ends at column 7 and has 7 - 1 + 1 = 7 letters.
    board.pointer(engine::PointerEvent::Kind::Move, {corner.x + 900, corner.y + 40});
    board.pointer(engine::PointerEvent::Kind::Up, {corner.x + 900, corner.y + 40});
    EXPECT_EQ(LastCells().front(), (Vector2Int{1, 0}));
    EXPECT_EQ(LastCells().back(), (Vector2Int{7, 0}));
    EXPECT_EQ(LastCells().size(), 7u);
}

TEST_F(DragTest, APressHeldOnOneCellReportsThatLetterUnderAnUnturnedSquare) {
    AcceptEverything();
    board.press({3, 3});
    // The finger does not move, so start and end are the same cell and there is no direction to
    // take an angle from. The capsule must still be one cell wide and unturned.
    board.advance(0.1);
    SelectionVisuals* capsule = Dragged();
    ASSERT_NE(capsule, nullptr);
    const float cell = board.field->FieldGrid()->CellSize().x;
    EXPECT_NEAR(capsule->visualsRectTransform->rect().width, cell, 1e-3f);
    EXPECT_LT(
        engine::Quaternion::Angle(capsule->rectTransform()->localRotation(), engine::Quaternion::Identity()),
        0.01f);
    board.release({3, 3});
    EXPECT_EQ(LastText(), "и");
    EXPECT_EQ(LastCells(), (std::vector<Vector2Int>{{3, 3}}));
}

TEST_F(DragTest, TheCapsuleFollowsTheFingerAndEachNewEndCellBounces) {
    const int clicksBefore = Plays(board.clips.ButtonClickSound);
    board.press({0, 0});
    EXPECT_EQ(Plays(board.clips.ButtonClickSound), clicksBefore + 1) << "the first letter bounces";
    board.moveTo({1, 0});
    EXPECT_EQ(Dragged()->endFieldPos(), (Vector2Int{1, 0}));
    // Many frames pass here without a new end cell and must add no click. The total of three comes
    // from the press and the two moves.
    board.advance(0.2);  // the finger rests on one end cell
    board.moveTo({2, 0});
    EXPECT_EQ(Dragged()->endFieldPos(), (Vector2Int{2, 0}));
    // The bar reaches half a cell past both end centres, so cells 0 to 2 give a length of 2 + 1 =
    // 3 cells.
    EXPECT_NEAR(Dragged()->visualsRectTransform->rect().width, 3 * board.field->FieldGrid()->CellSize().x,
                1e-3f);
    EXPECT_EQ(Plays(board.clips.ButtonClickSound), clicksBefore + 3);
    EXPECT_TRUE(board.field->IsDragging());
    board.release({2, 0});
    EXPECT_FALSE(board.field->IsDragging());
    EXPECT_EQ(LastText(), "кот");
}

TEST_F(DragTest, ARejectedRunLeavesNoCapsuleAndItsColourComesAgain) {
    // SetUp has already built a board with other colours, and the order is drawn at the build. A
    // new board is needed for three known colours to take effect.
    board.recreate();
    board.field->selectionColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    board.build(*level);
    std::vector<engine::Color> kept;
    const auto colourOfNextDrag = [&] {
        board.press({3, 0});
        // The colour is copied before the release, because the rejected capsule is gone
        // afterwards.
        const engine::Color colour = Dragged()->image->color();
        board.release({3, 0});  // "ж" is no word
        return colour;
    };
    for (const Level::Word& word : level->Words) {
        const engine::Color offered = colourOfNextDrag();
        EXPECT_EQ(colourOfNextDrag(), offered) << "a rejected drag does not use its colour up";
        EXPECT_EQ(Dragged(), nullptr);
        board.drag(word.letterIndexes->front(), word.letterIndexes->back());
        kept.push_back(board.keptCapsules().back()->image->color().WithAlpha(1));
        EXPECT_EQ(kept.back(), offered.WithAlpha(1));
    }
    // The three colours, shuffled, then the same order again.
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_NE(kept[0], kept[2]);
    // Eight words over three colours use the order as 0, 1, 2, 0, 1, 2, 0, 1, so each colour from
    // the fourth on equals the one three places before.
    for (std::size_t i = 3; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 3]) << i;
    // The loop makes two rejected drags for each word, 16 in all, and none of them may be counted.
    EXPECT_EQ(levelChanges, static_cast<int>(level->Words.size())) << "only kept capsules change the level";
}

TEST_F(DragTest, AKeptCapsuleSettlesAtAlpha065UnderTheFoundWords) {
    board.drag({0, 0}, {2, 0});
    SelectionVisuals* capsule = board.keptCapsules().back();
    // Acceptance moves the capsule from the parent used for dragging to the one for found words,
    // which is why Dragged no longer finds it.
    EXPECT_EQ(capsule->rectTransform()->parent(), board.field->oldSelectionsParent.get());
    board.advance(0.3);
    EXPECT_NEAR(capsule->image->color().a, 0.65f, 1e-3f);
    EXPECT_NEAR(capsule->image->color().r, board.field->GetColor(0).r, 1e-6f);
}

TEST_F(DragTest, APressAndItsReleaseInOneFrameReportOnlyThatPress) {
    AcceptEverything();
    board.drag({0, 0}, {2, 0});  // found
    board.judge = [](const GameField::SelectionInfo&) { return false; };
    board.drag({3, 0}, {4, 0});  // rejected: its letters must not be marked by the next verdict
    AcceptEverything();
    const engine::Vector2 at = board.CellCenter({7, 0});
    // Both events are fed before the board gets a frame, so no frame lies between them to refresh
    // the run. A release that relied on such a refresh would report the rejected run from (3, 0)
    // to (4, 0).
    engine::Input::Feed({engine::PointerEvent::Kind::Down, 0, at});
    engine::Input::Feed({engine::PointerEvent::Kind::Up, 0, at});
    board.advance(BoardHarness::FrameTime);

    EXPECT_EQ(LastText(), "ю");
    EXPECT_EQ(LastCells(), (std::vector<Vector2Int>{{7, 0}}));
    const auto letters = board.letters();
    const auto covered = [&](Vector2Int cell) { return letters[cell.y * 8 + cell.x]->oqupiedBySelection; };
    EXPECT_TRUE(covered({7, 0}));
    EXPECT_FALSE(covered({3, 0}));
    EXPECT_FALSE(covered({4, 0}));
    EXPECT_EQ(board.keptCapsules().back()->startFieldPos(), (Vector2Int{7, 0}));
}

TEST_F(DragTest, OnlyTheFirstTouchDrags) {
    const engine::Vector2 at = board.CellCenter({1, 1});
    // The pointer id is 1 here and 0 for a finger that drags. It is refused even though no other
    // finger is down.
    engine::Input::Feed({engine::PointerEvent::Kind::Down, 1, at});
    board.advance(BoardHarness::FrameTime);
    EXPECT_FALSE(board.field->IsDragging());
    EXPECT_EQ(Dragged(), nullptr);
    engine::Input::Feed({engine::PointerEvent::Kind::Up, 1, at});
    board.advance(BoardHarness::FrameTime);
    EXPECT_TRUE(board.reports.empty());
}

TEST_F(DragTest, ATapWhileTheBoardTurnsIsRefusedAndItsReleaseIgnored) {
    board.field->RotateField(board.words);
    board.advance(0.1);
    // Guards the test itself: if the turn had already ended, the press would be accepted and the
    // checks below would say nothing about turning.
    ASSERT_TRUE(board.field->FieldGrid()->IsAnimating());
    board.press({2, 2});
    EXPECT_FALSE(board.field->IsDragging());
    EXPECT_EQ(Dragged(), nullptr);
    // The refused press began no drag, so its release has nothing to report.
    board.release({2, 2});
    EXPECT_TRUE(board.reports.empty());
}

// This stands outside the fixture because SetUp there builds the board at once.
TEST(BoardBeforeItsLevelTest, APressBeforeTheBoardIsBuiltIsIgnored) {
    BoardHarness board;
    // The middle of the board's area, while the board has no letters and no colour order yet.
    const engine::Vector2 middle{BoardHarness::Screen.x / 2.0f, BoardHarness::Screen.y / 2.0f + 160};
    board.pointer(engine::PointerEvent::Kind::Down, middle);
    board.pointer(engine::PointerEvent::Kind::Move, middle + engine::Vector2{200, 0});
    board.pointer(engine::PointerEvent::Kind::Up, middle + engine::Vector2{200, 0});
    EXPECT_FALSE(board.field->IsDragging());
    EXPECT_TRUE(board.reports.empty());

    const Level level = BoardHarness::LevelFrom(boardlevels::EightDirections());
    board.build(level);
    const Vector2Int first = level.Words[0].letterIndexes->front(), last = level.Words[0].letterIndexes->back();
    board.drag(first, last);
    // Exactly one report shows that the ignored press left no half-started drag behind to end with
    // the first real one.
    ASSERT_EQ(board.reports.size(), 1u);
    EXPECT_EQ(board.reports[0].selectedWord, level.Words[0].wordText);
}
