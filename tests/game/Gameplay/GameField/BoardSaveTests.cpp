// The board's snapshot and its restore: letters, capsules, the colour order and the counter, the
// window before the delayed restore step, and the Blitz stage reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "BoardLevels.h"
#include "engine/storage/Json.h"
#include "support/BoardHarness.h"
#include "support/LogCapture.h"

using engine::Vector2Int;
using Selection = FieldSave::FieldSelectionSaveData;

namespace {

// Plays words on an eight by eight board, takes a snapshot and checks what a second board makes of
// it. Find drags a word, GetFieldSave reads the board out, and Resume sets up a new board and
// hands it the record. Letters, colour order and counter are in place right after a resume, while
// the capsules come from a step half a second later. The tests therefore advance the clock past
// that step, or act before it on purpose. The colours have to be set before a build or restore,
// because the order is a permutation of their indexes.
const std::vector<engine::Color> ThreeColours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

// The record as it goes through the save document.
FieldSave ThroughStorage(const FieldSave& save) {
    // Going through text gives the copy vectors of its own, so a resumed board cannot agree with
    // the save merely by sharing pointers with it.
    engine::json::Writer writer;
    FieldSaveToJson(writer, save);
    return FieldSaveFromJson(engine::json::Parse(writer.Take()));
}

// Giving both ends of both ranges makes a length mismatch a plain false instead of a read past the
// end. For a count of 3, {2, 0, 1} passes, while {0, 0, 1} fails because 2 is missing.
bool IsPermutation(const std::vector<int>& order, int count) {
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    return std::is_permutation(order.begin(), order.end(), expected.begin(), expected.end());
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = std::make_unique<Level>(BoardHarness::LevelFrom(boardlevels::EightDirections()));
        board.field->selectionColors = ThreeColours;
        board.build(*level);
    }
    // Needs a word whose letterIndexes is set. The drag runs from its first to its last letter, so
    // an accepted word adds one capsule and moves the colour counter on by one.
    void Find(int wordIndex) {
        const auto& cells = *level->Words[static_cast<std::size_t>(wordIndex)].letterIndexes;
        board.drag(cells.front(), cells.back());
    }
    // A new screen, as when the player comes back to the level.
    void Resume(const FieldSave& save) {
        // The new board starts without the test's three colours, so they go in again before the
        // restore checks the saved order against them. board.words is carried over from the old
        // board and has to match the cells in the save.
        board.recreate();
        board.field->selectionColors = ThreeColours;
        board.restore(ThroughStorage(save), board.words);
    }
    // Alpha is forced to 1 because capsules fade in, so colours can be compared at any moment of
    // the fade.
    std::vector<engine::Color> KeptColours() const {
        std::vector<engine::Color> colours;
        for (SelectionVisuals* capsule : board.keptCapsules())
            colours.push_back(capsule->image->color().WithAlpha(1));
        return colours;
    }
    // The indexes are places in the shuffled order, not places in selectionColors, so they run 0,
    // 1, 2, 0 whatever the shuffle was. The list must be present, which it is not after
    // ResetField.
    static std::vector<int> ColourIndexes(const FieldSave& save) {
        std::vector<int> indexes;
        for (const Selection& s : *save.FieldSelectionSaveDatas) indexes.push_back(s.FieldColorIndex);
        return indexes;
    }

    BoardHarness board;
    std::unique_ptr<Level> level;
};

}  // namespace

TEST_F(SaveTest, AFreshBoardsSnapshotHoldsItsLettersAndColourOrder) {
    const FieldSave save = board.field->GetFieldSave();
    ASSERT_EQ(save.FieldLettersSaveData.rows(), 8);
    ASSERT_EQ(save.FieldLettersSaveData.columns(), 8);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const auto& cell = save.FieldLettersSaveData(row, col);
            EXPECT_EQ(cell.Letter, level->LetterField(row, col).letter);
            EXPECT_EQ(cell.OqupiedByWord, level->LetterField(row, col).oqupiedByWord);
            EXPECT_FALSE(cell.OqupiedBySelection);
            EXPECT_FALSE(cell.RemovedFromField);
        }
    }
    // A built board without found words has an empty list, whereas a reset board has none at all.
    ASSERT_TRUE(save.FieldSelectionSaveDatas);
    EXPECT_TRUE(save.FieldSelectionSaveDatas->empty());
    EXPECT_EQ(save.LastSelectionColorIndex, 0);
    ASSERT_TRUE(save.SelectionColorIndexes);
    EXPECT_TRUE(IsPermutation(*save.SelectionColorIndexes, 3));
    // This compares the two shared pointers, not the numbers behind them. Writing through one
    // snapshot's vector would therefore change the board's order as well.
    EXPECT_EQ(save.SelectionColorIndexes, board.field->GetFieldSave().SelectionColorIndexes)
        << "the board's own order, not a copy";
}

TEST_F(SaveTest, FiveWordsOverThreeColoursComeBackInTheirColours) {
    for (int i = 0; i < 5; ++i) Find(i);
    const FieldSave save = board.field->GetFieldSave();
    // Each index is the counter modulo the three colours, so the fourth word has 3 % 3 = 0. The
    // counter itself is saved unwrapped, as 5.
    EXPECT_EQ(ColourIndexes(save), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(save.LastSelectionColorIndex, 5);
    const auto& firstWord = *level->Words[0].letterIndexes;
    EXPECT_EQ((*save.FieldSelectionSaveDatas)[0].StartFieldIndex, firstWord.front());
    EXPECT_EQ((*save.FieldSelectionSaveDatas)[0].EndFieldIndex, firstWord.back());
    // The saved letters are addressed by row and then column, so y comes before x. The middle
    // letter of the first word, cell (1, 0), is row 0, column 1.
    EXPECT_TRUE(save.FieldLettersSaveData(firstWord[1].y, firstWord[1].x).OqupiedBySelection);
    const std::vector<engine::Color> before = KeptColours();

    Resume(save);
    EXPECT_TRUE(board.keptCapsules().empty()) << "the letters come first";
    EXPECT_TRUE(board.letters()[firstWord[1].y * 8 + firstWord[1].x]->oqupiedBySelection);
    board.advance(0.5 - BoardHarness::FrameTime);  // 0.5 s since the resume
    EXPECT_TRUE(board.keptCapsules().empty());
    // The capsules are still missing at the 0.5 s mark and exist one frame later, which pins the
    // delay to a single frame.
    board.advance(BoardHarness::FrameTime);
    ASSERT_EQ(board.keptCapsules().size(), 5u);
    EXPECT_LT(board.keptCapsules()[0]->image->color().a, 0.2f) << "they fade in";
    board.advance(0.25);
    EXPECT_NEAR(board.keptCapsules()[0]->image->color().a, 0.65f, 1e-3f);
    EXPECT_EQ(KeptColours(), before);
    EXPECT_EQ(board.keptCapsules()[3]->endFieldPos(), level->Words[3].letterIndexes->back());

    // The restored counter stands at 5, so the sixth word gets index 5 % 3 = 2 and the colour of
    // the third word. A counter that restarted would give it index 0.
    Find(5);
    EXPECT_EQ(board.keptCapsules().back()->colorIndex(), 2);
    EXPECT_EQ(KeptColours().back(), before[2]);
    EXPECT_EQ(board.field->GetFieldSave().LastSelectionColorIndex, 6);
}

TEST_F(SaveTest, ASaveWithoutAColourOrderGetsANewOne) {
    for (int i = 0; i < 2; ++i) Find(i);
    FieldSave save = board.field->GetFieldSave();
    // This drops the record's own pointer. The board that made the snapshot still holds its
    // vector.
    save.SelectionColorIndexes.reset();
    Resume(save);
    const FieldSave resumed = board.field->GetFieldSave();
    ASSERT_TRUE(resumed.SelectionColorIndexes);
    EXPECT_TRUE(IsPermutation(*resumed.SelectionColorIndexes, 3));
    board.advance(0.6);
    ASSERT_EQ(board.keptCapsules().size(), 2u);
    // The saved indexes 0 and 1 now point into the new order, so the colours may differ from those
    // before the save. They are checked against GetColor for that reason.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(KeptColours()[static_cast<std::size_t>(i)], board.field->GetColor(i).WithAlpha(1));
}

TEST_F(SaveTest, AColourOrderThatDoesNotFitTheColoursIsReplaced) {
    Find(0);
    // One list has a duplicate, one is too long for three colours and one has an index out of
    // range. Each has to be replaced as a whole, and the saved capsule must still appear.
    for (const std::vector<int>& damaged :
         {std::vector<int>{0, 0, 1}, std::vector<int>{0, 1, 2, 3}, std::vector<int>{2, 7, 0}}) {
        FieldSave save = board.field->GetFieldSave();
        // A new vector is put in place of the shared one, as writing into the old one would damage
        // the running board's order too.
        save.SelectionColorIndexes = std::make_shared<std::vector<int>>(damaged);
        // The capture has to exist before the resume, since the message is logged during the
        // restore.
        LogCapture log;
        Resume(save);
        EXPECT_TRUE(log.Contains("colour order")) << damaged.size();
        EXPECT_TRUE(IsPermutation(*board.field->GetFieldSave().SelectionColorIndexes, 3));
        board.advance(0.6);
        EXPECT_EQ(board.keptCapsules().size(), 1u);
    }
}

TEST_F(SaveTest, LettersTakenByTheWandComeBackTakenWithoutFalling) {
    board.field->RemoveUnusedLetters();
    board.advance(0.1);
    const FieldSave save = board.field->GetFieldSave();
    int removed = 0;
    for (const auto& cell : save.FieldLettersSaveData) removed += cell.RemovedFromField;
    EXPECT_EQ(removed, 5);

    Resume(save);
    int shownRemoved = 0;
    for (FieldLetter* letter : board.letters()) {
        const auto& saved = save.FieldLettersSaveData(letter->BoardIndex().y, letter->BoardIndex().x);
        EXPECT_EQ(letter->RemovedFromField(), saved.RemovedFromField);
        if (!letter->RemovedFromField()) continue;
        ++shownRemoved;
        // A restored letter is hidden at once. A running tween here would mean that the fall is
        // played again on each return to the level.
        EXPECT_FALSE(letter->text->gameObject()->activeSelf());
        EXPECT_FALSE(engine::Tweens::IsTweening(letter->text->rectTransform()));
    }
    EXPECT_EQ(shownRemoved, 5);
    board.field->RemoveUnusedLetters();
    // No time passes before this count, because a letter is flagged when the wand picks it and not
    // when its fall ends. Five restored and five new ones make 10.
    int nowRemoved = 0;
    for (FieldLetter* letter : board.letters()) nowRemoved += letter->RemovedFromField();
    EXPECT_EQ(nowRemoved, 10) << "the wand takes five new letters";
}

TEST_F(SaveTest, ASnapshotBeforeTheRestoreStepStillHoldsTheSavedCapsules) {
    for (int i = 0; i < 4; ++i) Find(i);
    const FieldSave save = board.field->GetFieldSave();
    const std::vector<engine::Color> before = KeptColours();
    Resume(save);
    const FieldSave early = board.field->GetFieldSave();
    // No capsule exists on the board yet, so a snapshot built from the visible ones would be
    // empty, and saving it would lose the four found words.
    EXPECT_EQ(early.FieldSelectionSaveDatas, save.FieldSelectionSaveDatas);
    EXPECT_EQ(*early.SelectionColorIndexes, *save.SelectionColorIndexes);
    EXPECT_EQ(early.LastSelectionColorIndex, 4);
    // What reaches storage in the window resumes like the original.
    Resume(early);
    board.advance(0.6);
    EXPECT_EQ(KeptColours(), before);
}

TEST_F(SaveTest, AWordFoundBeforeTheRestoreStepKeepsItsPlaceAfterTheSavedOnes) {
    for (int i = 0; i < 4; ++i) Find(i);
    const FieldSave save = board.field->GetFieldSave();
    Resume(save);
    Find(4);  // well within 0.51 s
    ASSERT_EQ(board.keptCapsules().size(), 1u);
    EXPECT_EQ(board.keptCapsules()[0]->colorIndex(), 4 % 3) << "the counter was taken over";
    const FieldSave during = board.field->GetFieldSave();
    // The new word's capsule is made before the four saved ones. The list still has to put the
    // saved ones first, as plain order of creation would give {1, 0, 1, 2, 0} after the step.
    EXPECT_EQ(ColourIndexes(during), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(during.LastSelectionColorIndex, 5);

    board.advance(0.6);
    ASSERT_EQ(board.keptCapsules().size(), 5u);
    EXPECT_EQ(ColourIndexes(board.field->GetFieldSave()), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(board.field->GetFieldSave().FieldSelectionSaveDatas->back().StartFieldIndex,
              level->Words[4].letterIndexes->front());
}

TEST_F(SaveTest, AHintBeforeTheRestoreStepFindsItsColour) {
    Find(0);
    const FieldSave save = board.field->GetFieldSave();
    Resume(save);
    // The mark needs the colour order, which must already be there in the window. It takes the
    // colour at index 0, although the counter stands at 1 after one found word.
    board.field->ShowNewWordHint(level->Words[3].letterIndexes->front());
    ASSERT_EQ(board.keptCapsules().size(), 1u);
    EXPECT_EQ(board.keptCapsules()[0]->image->color(), board.field->GetColor(0));
    board.advance(0.6);
    EXPECT_EQ(board.keptCapsules().size(), 2u);
    EXPECT_EQ(board.field->GetFieldSave().FieldSelectionSaveDatas->size(), 1u) << "marks are not saved";
}

TEST_F(SaveTest, QueuedHintsAppearWithTheRestoredCapsules) {
    Find(0);
    const FieldSave save = board.field->GetFieldSave();
    board.recreate();
    board.field->selectionColors = ThreeColours;
    const Vector2Int hinted = level->Words[2].letterIndexes->front();
    // The hint is queued between the new board and its restore, which is why this test repeats the
    // steps of Resume by hand.
    board.field->LoadWordHintFromSave(hinted);
    board.restore(ThroughStorage(save), board.words);
    EXPECT_TRUE(board.keptCapsules().empty());
    board.advance(0.5);
    const auto kept = board.keptCapsules();
    ASSERT_EQ(kept.size(), 2u);
    // The saved word's capsule comes first and the mark second. A queued mark fades in with the
    // capsules, unlike one shown directly, which has its full colour at once.
    EXPECT_EQ(kept[1]->startFieldPos(), hinted);
    EXPECT_LT(kept[1]->image->color().a, 0.2f);
    board.advance(0.25);
    EXPECT_NEAR(kept[1]->image->color().a, 0.65f, 1e-3f);
}

TEST_F(SaveTest, ABlitzStageChangeClearsTheBoardButKeepsMarksAndCounting) {
    Find(0);
    Find(1);
    const Vector2Int hinted = level->Words[5].letterIndexes->front();
    board.field->ShowNewWordHint(hinted);
    // Holding this pointer keeps the old vector alive, so the later comparison of pointers proves
    // that a new one was made. Comparing contents could fail by chance, as three colours have just
    // six orders.
    const auto orderBefore = board.field->GetFieldSave().SelectionColorIndexes;

    board.field->ResetField();
    board.advance(BoardHarness::FrameTime);
    EXPECT_TRUE(board.letters().empty());
    ASSERT_EQ(board.keptCapsules().size(), 1u) << "only the hint mark stays";
    EXPECT_EQ(board.keptCapsules()[0]->startFieldPos(), hinted);
    EXPECT_FALSE(board.field->GetFieldSave().FieldSelectionSaveDatas);

    board.field->InitializeField(level->LetterField);
    board.advance(BoardHarness::FrameTime);
    EXPECT_EQ(board.letters().size(), 64u);
    EXPECT_NE(board.field->GetFieldSave().SelectionColorIndexes, orderBefore)
        << "each stage has its own order";
    board.words = BoardHarness::WordsOf(*level);
    Find(2);
    // Two words before the reset and one after it make 3, as the hint mark takes no number. The
    // new word had number 2, hence colour index 2, and is alone in the new list.
    EXPECT_EQ(board.field->GetFieldSave().LastSelectionColorIndex, 3) << "ids go on across stages";
    EXPECT_EQ(board.field->GetFieldSave().FieldSelectionSaveDatas->front().FieldColorIndex, 2);
}

TEST_F(SaveTest, AHalfTurnInsideTheRestoreWindowTurnsTheCapsulesStillToCome) {
    for (int i = 0; i < 3; ++i) Find(i);
    const FieldSave save = board.field->GetFieldSave();
    // On eight columns and rows a half-turn maps x to 7 - x and y to 7 - y, so a word from (0, 0)
    // to (2, 0) then runs from (7, 7) to (5, 7).
    const auto turn = [](Vector2Int cell) { return Vector2Int{7 - cell.x, 7 - cell.y}; };
    // A quick turn ends before the restore step makes the capsules, a slow one after it.
    for (const float turnTime : {0.2f, 0.9f}) {
        SCOPED_TRACE(turnTime);
        Resume(save);
        board.field->FieldGrid()->RotationAnimationTime = turnTime;
        board.field->RotateField(board.words);
        // Two seconds cover both the slow turn and the restore step, whichever ends last.
        board.advance(2);
        const FieldSave turned = board.field->GetFieldSave();
        ASSERT_EQ(turned.FieldSelectionSaveDatas->size(), 3u);
        const auto kept = board.keptCapsules();
        ASSERT_EQ(kept.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Selection& before = (*save.FieldSelectionSaveDatas)[i];
            EXPECT_EQ((*turned.FieldSelectionSaveDatas)[i].StartFieldIndex, turn(before.StartFieldIndex)) << i;
            EXPECT_EQ((*turned.FieldSelectionSaveDatas)[i].EndFieldIndex, turn(before.EndFieldIndex)) << i;
            EXPECT_EQ(kept[i]->startFieldPos(), turn(before.StartFieldIndex)) << i;
        }
        EXPECT_EQ(turned.FieldLettersSaveData(0, 0), save.FieldLettersSaveData(7, 7));
        // The capsules already hold turned cells, so a parent left at 180 degrees would turn them
        // a second time.
        EXPECT_EQ(board.field->oldSelectionsParent->localRotation(), engine::Quaternion::Identity());
        // Turned back for the next case, the words and the board agree again.
        board.field->RotateField(board.words);
        board.advance(2);
    }
}

TEST_F(SaveTest, APendingRestoreIsDroppedByAStageResetOrAnotherRestore) {
    for (int i = 0; i < 3; ++i) Find(i);
    const FieldSave three = board.field->GetFieldSave();
    board.recreate();
    board.field->selectionColors = ThreeColours;
    board.build(*level);
    Find(5);
    const FieldSave one = board.field->GetFieldSave();

    Resume(three);
    // The reset falls inside the window. Advancing 0.6 s then passes the moment at which the three
    // capsules would have appeared.
    board.field->ResetField();
    board.advance(0.6);
    EXPECT_TRUE(board.keptCapsules().empty()) << "the reset board gets none of the saved capsules";
    EXPECT_FALSE(board.field->GetFieldSave().FieldSelectionSaveDatas);

    Resume(three);
    // The second record goes to the same field, because a new board would not show whether the
    // first delayed step was cancelled. If it still ran, there would be 3 + 1 = 4 capsules.
    board.field->InitiailizeField(ThroughStorage(one));
    board.advance(0.6);
    const auto kept = board.keptCapsules();
    ASSERT_EQ(kept.size(), 1u) << "only the second restore's capsule";
    EXPECT_EQ(kept[0]->startFieldPos(), (*one.FieldSelectionSaveDatas)[0].StartFieldIndex);
    EXPECT_EQ(board.field->GetFieldSave().FieldSelectionSaveDatas, one.FieldSelectionSaveDatas);
}
