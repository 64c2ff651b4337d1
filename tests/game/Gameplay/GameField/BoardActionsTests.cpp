// What the player does to the board besides dragging words: find-letter marks, the magic wand and
// the half-turn, and the hand-over of the found words at level end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardLevels.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "support/BoardHarness.h"
#include "support/LogCapture.h"

using engine::Vector2;
using engine::Vector2Int;

namespace {

// Drives a built board through the harness with drags, hints, wand presses and half-turns, then
// compares the letters, kept capsules, saved state and word cells with what the action should
// leave. The tests share one listener on the static level-changed event: the counter tells them
// both that an action was announced and, for a turn, when it has finished. Build has to run before
// the other helpers, since they read the level and the board it makes. Found words and find-letter
// marks lie in the same list of kept capsules, and the board's save tells them apart.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        changes = Gameplay::OnLevelChanged.AddListener([this] { ++levelChanges; });
    }
    // The event is static and outlives the fixture, while the listener holds this fixture's
    // pointer, so it has to be removed before the next test raises the event.
    void TearDown() override { Gameplay::OnLevelChanged.RemoveListener(changes); }

    void Build(const std::string& text) {
        level = std::make_unique<Level>(BoardHarness::LevelFrom(text));
        board.build(*level);
    }
    // Reads the board's current words at the call, so after a half-turn the same index gives the
    // turned cells. Code that needs the cells from before a turn has to copy them first.
    const std::vector<Vector2Int>& Cells(int word) const {
        return *(*board.words)[static_cast<std::size_t>(word)].indexes;
    }
    void Find(int word) { board.drag(Cells(word).front(), Cells(word).back()); }
    // The letters are indexed row by row: on a board of seven columns cell {6, 4} is 4 * 7 + 6 =
    // 34. This holds while the list is complete; once letters are handed to the win animation the
    // list is shorter and the index no longer fits.
    FieldLetter* LetterAt(Vector2Int cell) const {
        return board.letters()[static_cast<std::size_t>(cell.y * level->LetterField.columns() + cell.x)];
    }
    // The shown find-letter marks: the kept capsules that are not saved as found words.
    std::vector<SelectionVisuals*> Marks() const {
        // A mark hidden by a drag that starts on it is still kept but inactive, so it is not
        // counted here.
        std::vector<SelectionVisuals*> marks;
        for (SelectionVisuals* capsule : board.keptCapsules())
            if (capsule->gameObject()->activeSelf() && !IsWordCapsule(capsule)) marks.push_back(capsule);
        return marks;
    }
    // Takes a fresh save at the call and matches both ends in their order, so a one-cell mark on
    // the first letter of a found word is not mistaken for that word's capsule.
    bool IsWordCapsule(SelectionVisuals* capsule) const {
        const FieldSave save = board.field->GetFieldSave();
        const std::vector<FieldSave::FieldSelectionSaveData>& found = save.FieldSelectionSaveDatas.value();
        return std::any_of(found.begin(), found.end(), [&](const FieldSave::FieldSelectionSaveData& saved) {
            return saved.StartFieldIndex == capsule->startFieldPos() &&
                   saved.EndFieldIndex == capsule->endFieldPos();
        });
    }
    int Removed() const {
        int count = 0;
        for (FieldLetter* letter : board.letters()) count += letter->RemovedFromField();
        return count;
    }
    // The middle of a capsule's bar on screen.
    static Vector2 Middle(SelectionVisuals* capsule) {
        // Corners 0 and 2 are opposite, so their average is the centre at any rotation of the bar:
        // (10, 20) and (50, 40) give (30, 30).
        const auto corners = capsule->visualsRectTransform->GetWorldCorners();
        return Vector2{corners[0].x + corners[2].x, corners[0].y + corners[2].y} / 2;
    }
    bool Near(Vector2 a, Vector2 b) const { return (a - b).Magnitude() < 0.01f; }

    BoardHarness board;
    std::unique_ptr<Level> level;
    engine::ListenerId changes = 0;
    int levelChanges = 0;
};

}  // namespace

TEST_F(ActionsTest, AMarkGoesWithAValidWordThatStartsOnIt) {
    Build(boardlevels::EightDirections());
    struct Case {
        int word;    // marked word
        bool valid;  // the run from its first cell is a word
        bool markRemains;
        const char* why;
    };
    // Both cases run on one board in this order. The first mark is gone with its word, and the
    // second survives its rejected run, which leaves exactly one mark for the check after the
    // loop.
    for (const Case& c : {
             Case{0, true, false, "the marked word found"},
             Case{1, false, true, "a rejected run shows the mark again"},
         }) {
        const int changesBefore = levelChanges;
        board.field->ShowNewWordHint(Cells(c.word).front());
        EXPECT_EQ(levelChanges, changesBefore + 1) << c.why;
        // The newest capsule is last in the list; in the second case the capsule of the word found
        // in the first case comes before it.
        SelectionVisuals* mark = board.keptCapsules().back();
        EXPECT_EQ(mark->startFieldPos(), Cells(c.word).front());

        board.press(Cells(c.word).front());
        EXPECT_FALSE(mark->gameObject()->activeSelf()) << "hidden while a drag starts on it";
        // The rejected run stops on the word's second cell, so it starts on the mark but is too
        // short to be the word.
        const Vector2Int end = c.valid ? Cells(c.word).back() : Cells(c.word)[1];
        board.moveTo(end);
        board.release(end);
        board.advance(BoardHarness::FrameTime);
        const auto kept = board.keptCapsules();
        // Looks for the address alone, because a mark that went with its word may already be
        // destroyed. It is dereferenced below only if it is still in the list.
        const bool present = std::find(kept.begin(), kept.end(), mark) != kept.end();
        EXPECT_EQ(present, c.markRemains) << c.why;
        if (present) {
            EXPECT_TRUE(mark->gameObject()->activeSelf()) << c.why;
        }
    }
    // A valid word that starts elsewhere leaves the remaining mark alone.
    Find(2);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(Marks()[0]->startFieldPos(), Cells(1).front());
}

// Two words are found before the marks are placed. If marks shared the words' colour counter, the
// first mark would come out with colour 2 instead of 0.
TEST_F(ActionsTest, MarksRunThroughTheColoursOnTheirOwnAndKeepTheirAlpha) {
    Build(boardlevels::EightDirections());
    Find(0);
    Find(1);
    board.field->ShowNewWordHint(Cells(2).front());
    board.field->ShowNewWordHint(Cells(3).front());
    board.advance(0.5);
    const auto marks = Marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->image->color(), board.field->GetColor(0)) << "the first mark takes the first colour";
    EXPECT_EQ(marks[1]->image->color(), board.field->GetColor(1));
    EXPECT_EQ(marks[1]->colorIndex(), 1);
    const float cell = board.field->FieldGrid()->CellSize().x;
    // A mark starts and ends on the same cell, so its bar is one cell wide.
    EXPECT_NEAR(marks[0]->visualsRectTransform->rect().width, cell, 1e-3f) << "one cell";
}

TEST_F(ActionsTest, TheWandTakesFiveFillersAtATimeUntilNoneAreLeft) {
    Build(boardlevels::TwelveFillers());
    HintButton& wand = board.buttons->MagicWand();
    const int wands = SaveSystem::SaveData().magicWandHintAmount;
    std::set<FieldLetter*> taken;
    // Running totals for twelve fillers: 5, then 10, then the last press finds just two left and
    // ends at 12. That short press still costs a whole wand, hence three wands in all.
    for (const int expected : {5, 10, 12}) {
        const int changesBefore = levelChanges;
        board.click(wand);
        EXPECT_EQ(Removed(), expected);
        EXPECT_EQ(levelChanges, changesBefore + 1);
        for (FieldLetter* letter : board.letters())
            if (letter->RemovedFromField()) {
                EXPECT_FALSE(letter->OqupiedByWord());
                // Removed letters stay in the list with a flag, so each pass meets the earlier
                // ones again. The set ends at twelve only if the three presses took different
                // letters and brought none back.
                taken.insert(letter);
            }
    }
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_EQ(SaveSystem::SaveData().magicWandHintAmount, wands - 3);

    // None left: the gate stops the button before anything is spent or raised.
    EXPECT_FALSE(wand.CanUseButton());
    const int changesBefore = levelChanges;
    board.click(wand);
    EXPECT_EQ(SaveSystem::SaveData().magicWandHintAmount, wands - 3);
    EXPECT_EQ(levelChanges, changesBefore);
}

TEST_F(ActionsTest, TheWandChoosesAtRandom) {
    Build(boardlevels::TwelveFillers());
    board.field->RemoveUnusedLetters();
    std::vector<Vector2Int> chosen;
    // The letters are walked row by row, so the chosen cells come out in board order whatever
    // order they were removed in, and can be compared with the first five directly.
    for (FieldLetter* letter : board.letters())
        if (letter->RemovedFromField()) chosen.push_back(letter->BoardIndex());
    const std::vector<Vector2Int> firstFive{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}};
    EXPECT_NE(chosen, firstFive);
}

TEST_F(ActionsTest, TheWandGateFollowsTheBoard) {
    struct Case {
        std::string level;
        bool before, after;
        const char* why;
    };
    for (const Case& c : {
             Case{boardlevels::ThreeFillers(), true, false, "three fillers all go at once"},
             Case{boardlevels::NoFillers(), false, false, "every letter is in a word"},
         }) {
        // A new board for each case, so letters removed in the first do not affect the gate in the
        // second.
        board.recreate();
        Build(c.level);
        EXPECT_EQ(board.buttons->MagicWand().CanUseButton(), c.before) << c.why;
        // Calls the field directly instead of pressing the button, so the gate's new answer comes
        // from the letters left on the board.
        board.field->RemoveUnusedLetters();
        EXPECT_EQ(board.buttons->MagicWand().CanUseButton(), c.after) << c.why;
    }
    // The board here is that of the last case: with every letter in a word, the call removed
    // nothing.
    EXPECT_EQ(Removed(), 0);
}

TEST_F(ActionsTest, TwoHalfTurnsBringEverythingBack) {
    Build(boardlevels::FiveBySeven());
    Find(0);
    board.field->ShowNewWordHint(Cells(1).front());
    board.field->RemoveUnusedLetters();
    board.advance(2);
    const FieldSave original = board.field->GetFieldSave();
    // Copies the words themselves and not just the shared pointer, because the turn changes the
    // cells in the board's words. With a shared list the turned cells would be compared with
    // themselves.
    const WordArray originalWords = std::make_shared<std::vector<Word>>(*board.words);
    // 6 and 4 are the last column and row of this board of seven columns and five rows; a level of
    // another size needs other numbers. Applying it twice gives the starting cell again.
    const auto turn = [](Vector2Int cell) { return Vector2Int{6 - cell.x, 4 - cell.y}; };
    EXPECT_EQ(turn({0, 0}), (Vector2Int{6, 4}));
    EXPECT_EQ(turn({1, 3}), (Vector2Int{5, 1}));
    EXPECT_EQ(turn({3, 2}), (Vector2Int{3, 2}));

    for (int half = 1; half <= 2; ++half) {
        const int changesBefore = levelChanges;
        board.field->RotateField(board.words);
        // The level change is raised after the letters are rebuilt and the capsules re-placed, so
        // waiting for it, and not for the end of the animation, lets the checks below see the
        // finished board.
        ASSERT_TRUE(board.run_until([&] { return levelChanges > changesBefore; }, 3)) << half;
        EXPECT_EQ(levelChanges, changesBefore + 1);
        const FieldSave now = board.field->GetFieldSave();
        // After the first turn the contents of {1, 3} are expected at {5, 1}; after the second
        // they are back at {1, 3}.
        const auto expectedCell = [&](Vector2Int cell) { return half == 1 ? turn(cell) : cell; };

        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 7; ++col) {
                const Vector2Int at = expectedCell({col, row});
                // The saved letters are addressed by row and then column, so y goes first.
                EXPECT_EQ(now.FieldLettersSaveData(at.y, at.x), original.FieldLettersSaveData(row, col))
                    << half << ": " << col << "," << row;
                EXPECT_EQ(LetterAt(at)->text->gameObject()->activeSelf(),
                          !original.FieldLettersSaveData(row, col).RemovedFromField);
            }
        const auto& capsule = (*now.FieldSelectionSaveDatas)[0];
        const auto& saved = (*original.FieldSelectionSaveDatas)[0];
        EXPECT_EQ(capsule.StartFieldIndex, expectedCell(saved.StartFieldIndex)) << half;
        EXPECT_EQ(capsule.EndFieldIndex, expectedCell(saved.EndFieldIndex)) << half;
        // Compares letter by letter, so a word has to keep its reading order through the turn and
        // not merely cover the same cells.
        for (std::size_t w = 0; w < board.words->size(); ++w)
            for (std::size_t i = 0; i < Cells(int(w)).size(); ++i)
                EXPECT_EQ(Cells(int(w))[i], expectedCell((*(*originalWords)[w].indexes)[i])) << half;
        ASSERT_EQ(Marks().size(), 1u);
        EXPECT_EQ(Marks()[0]->startFieldPos(), Cells(1).front())
            << "the mark stays on its word's first letter";

        // On screen the capsules lie over their turned cells, upright again.
        const auto kept = board.keptCapsules();
        // Exactly one word was found, so the search has a result to dereference.
        SelectionVisuals* found =
            *std::find_if(kept.begin(), kept.end(), [&](SelectionVisuals* c) { return IsWordCapsule(c); });
        EXPECT_TRUE(
            Near(Middle(found), (board.CellCenter(Cells(0).front()) + board.CellCenter(Cells(0).back())) / 2))
            << half;
        EXPECT_TRUE(Near(Middle(Marks()[0]), board.CellCenter(Cells(1).front()))) << half;
        // The capsules already stand at their turned cells, so a rotation left on their parent
        // would swing them a second time.
        EXPECT_EQ(board.field->oldSelectionsParent->localRotation(), engine::Quaternion::Identity());
    }
    // After two turns the found word is still found where it was.
    board.judge = [](const GameField::SelectionInfo&) { return true; };
    board.drag(Cells(2).front(), Cells(2).back());
    EXPECT_EQ(board.reports.back().selectedWord, u"лес");
}

TEST_F(ActionsTest, ATurnIsRefusedWhileTheBoardIsBusy) {
    Build(boardlevels::FiveBySeven());
    // Remembered to count turns at the end: one turn brings this letter to {6, 4}, while a second
    // would have carried it back to {0, 0}.
    const char16_t corner = LetterAt({0, 0})->Letter();
    // While dragging.
    board.press({1, 1});
    board.field->RotateField(board.words);
    board.advance(0.1);
    EXPECT_FALSE(board.field->FieldGrid()->IsAnimating());
    board.release({1, 1});

    // During the tween and in the frame between the two completion steps.
    const int changesBefore = levelChanges;
    board.field->RotateField(board.words);
    board.advance(0.2);
    board.field->RotateField(board.words);
    // Stops on the first frame after the tween, when the level change has not been raised yet. The
    // request that follows falls into that gap and has to be refused too.
    ASSERT_TRUE(board.run_until([&] { return !board.field->FieldGrid()->IsAnimating(); }, 3));
    EXPECT_EQ(levelChanges, changesBefore) << "the letters are rebuilt, the capsules not yet re-placed";
    board.field->RotateField(board.words);
    board.advance(2);
    EXPECT_EQ(levelChanges, changesBefore + 1);
    EXPECT_EQ(LetterAt({6, 4})->Letter(), corner) << "turned once";
}

TEST_F(ActionsTest, ATurnEndingOnABoardSwitchedOffOnItsWayOutIsDroppedQuietly) {
    Build(boardlevels::FiveBySeven());
    // Created after the board is built, so messages from building it are not examined.
    LogCapture log;
    board.field->RotateField(board.words);
    board.advance(0.2);
    // The screen switches a mode it throws away off before the end of the frame destroys it.
    board.field->gameObject()->SetActive(false);
    board.advance(2);
    for (std::size_t i = 0; i < log.lines.size(); ++i)
        EXPECT_NE(log.levels[i], engine::LogLevel::Error) << log.lines[i];
}

TEST_F(ActionsTest, AMarkPlacedDuringTheTurnEndsOnItsWord) {
    Build(boardlevels::FiveBySeven());
    board.field->RotateField(board.words);
    board.advance(0.3);
    board.field->ShowNewWordHint(Cells(1).front());  // the word's cell before the turn
    ASSERT_TRUE(board.run_until([&] { return !board.field->FieldGrid()->IsAnimating(); }, 3));
    // The capsules are re-placed in a later step than the one that ends the animation, so the mark
    // reaches its turned cell one frame on.
    board.advance(BoardHarness::FrameTime);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(Marks()[0]->startFieldPos(), Cells(1).front());
    EXPECT_TRUE(Near(Middle(Marks()[0]), board.CellCenter(Cells(1).front())));
    // Word cells and letters have to turn together: the word's new first cell must hold its first
    // letter.
    EXPECT_EQ(LetterAt(Cells(1).front())->Letter(), u'д');

    Find(1);
    EXPECT_TRUE(Marks().empty()) << "the valid drag of the word takes the mark";
}

TEST_F(ActionsTest, TheLevelEndGetsTheCapsulesInFindingOrderAndTheLettersRowByRow) {
    Build(boardlevels::EightDirections());
    // Found out of list order on purpose, so capsules sorted by word index would not match.
    for (int word : {4, 0, 6}) Find(word);
    board.field->ShowNewWordHint(Cells(1).front());
    board.advance(0.5);
    // Positions and colours are copied before the hand-over, since the word capsules are gone
    // after it.
    std::vector<Vector2> middles;
    std::vector<engine::Color> colours;
    for (SelectionVisuals* capsule : board.keptCapsules())
        if (IsWordCapsule(capsule)) {
            middles.push_back(Middle(capsule));
            colours.push_back(capsule->image->color());
        }

    auto* references = engine::Instantiate([&] {
        auto* object = engine::GameObject::Create("References");
        auto* refs = object->AddComponent<WinAnimationReferences>();
        refs->selectionsParent = UiBuild::StretchedObject("Dummies", board.canvas);
        refs->selectedLettersParent = UiBuild::StretchedObject("Letters", board.canvas);
        return refs;
    });
    // Collected by walking the letters and not the words, so a letter shared by crossing words is
    // listed once.
    std::vector<std::pair<FieldLetter*, engine::Vector3>> covered;
    for (FieldLetter* letter : board.letters())
        if (letter->oqupiedBySelection)
            covered.emplace_back(letter, engine::GetRectTransform(letter->gameObject())->position());

    board.field->SetAnimationReferences(*references);
    ASSERT_TRUE(references->SelectionDummies);
    // Three for the three found words; the mark is not handed over.
    ASSERT_EQ(references->SelectionDummies->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::RectTransform* bar = (*references->SelectionDummies)[i].get();
        EXPECT_EQ(bar->parent(), references->SelectionsParent());
        EXPECT_EQ(bar->pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_TRUE(Near(bar->position().xy(), middles[i])) << i;
        EXPECT_EQ(bar->gameObject()->GetComponent<engine::UIImage>()->color(), colours[i]) << i;
    }
    ASSERT_TRUE(references->SelectedLetters);
    ASSERT_EQ(references->SelectedLetters->size(), covered.size());
    for (std::size_t i = 0; i < covered.size(); ++i) {
        FieldLetter* letter = (*references->SelectedLetters)[i].get();
        // The same letter objects are moved to the new parent, not copies, and they keep their
        // place on screen.
        EXPECT_EQ(letter, covered[i].first) << "row by row";
        auto* rect = engine::GetRectTransform(letter->gameObject());
        EXPECT_EQ(rect->parent(), references->SelectedLettersParent());
        EXPECT_LT((rect->position() - covered[i].second).Magnitude(), 0.01f);
    }
    // Some frames later the letter must still be in place, which fails if a layout goes on
    // positioning it.
    board.advance(0.1);
    EXPECT_LT((engine::GetRectTransform(covered[0].first->gameObject())->position() - covered[0].second)
                  .Magnitude(),
              0.01f)
        << "no longer laid out";
    EXPECT_EQ(board.keptCapsules().size(), 1u) << "the capsule roots are gone, the mark stays";
    EXPECT_EQ(board.letters().size(), 64u - covered.size());
}

TEST_F(ActionsTest, ABoardWhoseButtonsWentFirstLeavesQuietly) {
    Build(boardlevels::TwelveFillers());
    LogCapture log;
    engine::Object::Destroy(board.buttons->gameObject());
    // Destruction takes effect by the end of the frame, so this frame makes sure the buttons are
    // really gone before the board is destroyed.
    board.advance(BoardHarness::FrameTime);
    engine::Object::Destroy(board.field->gameObject());
    board.advance(BoardHarness::FrameTime);
    // The message is evaluated only when the expectation fails, so the first line is not read from
    // an empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
