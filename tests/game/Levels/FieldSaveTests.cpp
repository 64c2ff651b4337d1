/*
 * Checks that a saved playing field is written as one exact JSON text and comes back from that
 * text unchanged. The tests share one hand-made board and a helper that writes it to a string;
 * reading goes through the JSON parser first and the field reader second. The last test leaves
 * JSON aside and builds a level letter straight from a saved cell.
 */
#include <gtest/gtest.h>

#include "Levels/FieldSave.h"
#include "Levels/Level.h"
#include "engine/text/Culture.h"

using Letter = FieldSave::FieldLetterSaveData;
using Selection = FieldSave::FieldSelectionSaveData;

namespace {

// A 2-row, 3-column board: "кот" found along the top row, "ум" removed below.
FieldSave SmallBoard() {
    engine::Array2D<Letter> letters(2, 3);
    // The flags are occupied by selection, occupied by word and removed, in that order: ы below,
    // with false, true, false, is written as covered by a word alone.
    letters(0, 0) = Letter(u'к', true, true, false);
    letters(0, 1) = Letter(u'о', true, true, false);
    letters(0, 2) = Letter(u'т', true, true, false);
    letters(1, 0) = Letter(u'у', false, false, true);
    letters(1, 1) = Letter(u'м', false, false, true);
    letters(1, 2) = Letter(u'ы', false, true, false);
    // Cells are indexed by row and column, but a selection's points are x and y, so (0,0) to (2,0)
    // spans the three letters of row 0.
    return FieldSave(letters, std::vector<Selection>{Selection(3, {0, 0}, {2, 0})},
                     std::make_shared<std::vector<int>>(std::vector<int>{3, 1, 0, 2}), 1);
}

std::string SnapshotText(const FieldSave& save) {
    engine::json::Writer writer;
    FieldSaveToJson(writer, save);
    return writer.Take();
}

}  // namespace

TEST(FieldSaveJsonTest, TheBoardIsWrittenAsRowsOfCells) {
    const std::string text = SnapshotText(SmallBoard());
    // Comparing the whole text pins the key order, the key spelling and the lack of spaces, not
    // just the values.
    EXPECT_EQ(
        text,
        R"({"FieldLettersSaveData":[)"
        R"([{"Letter":"к","OqupiedBySelection":true,"OqupiedByWord":true,"RemovedFromField":false},)"
        R"({"Letter":"о","OqupiedBySelection":true,"OqupiedByWord":true,"RemovedFromField":false},)"
        R"({"Letter":"т","OqupiedBySelection":true,"OqupiedByWord":true,"RemovedFromField":false}],)"
        R"([{"Letter":"у","OqupiedBySelection":false,"OqupiedByWord":false,"RemovedFromField":true},)"
        R"({"Letter":"м","OqupiedBySelection":false,"OqupiedByWord":false,"RemovedFromField":true},)"
        R"({"Letter":"ы","OqupiedBySelection":false,"OqupiedByWord":true,"RemovedFromField":false}]],)"
        R"("FieldSelectionSaveDatas":[{"FieldColorIndex":3,"StartFieldIndex":{"x":0,"y":0},)"
        R"("EndFieldIndex":{"x":2,"y":0}}],"SelectionColorIndexes":[3,1,0,2],"LastSelectionColorIndex":1})");
}

TEST(FieldSaveJsonTest, AReadSnapshotEqualsTheWrittenOne) {
    const FieldSave board = SmallBoard();
    const FieldSave back = FieldSaveFromJson(engine::json::Parse(SnapshotText(board)));
    EXPECT_EQ(back.FieldLettersSaveData, board.FieldLettersSaveData);
    EXPECT_EQ(back.FieldSelectionSaveDatas, board.FieldSelectionSaveDatas);
    // Must hold before the next line dereferences the pointer; the lists are compared by content,
    // since a list read from text is a different object.
    ASSERT_NE(back.SelectionColorIndexes, nullptr);
    EXPECT_EQ(*back.SelectionColorIndexes, *board.SelectionColorIndexes);
    EXPECT_EQ(back.LastSelectionColorIndex, 1);

    // Empty and null stay apart on the way through, and a missing last colour index reads as 0,
    // which the writer then spells out.
    const FieldSave bare = FieldSaveFromJson(engine::json::Parse(
        R"({"FieldLettersSaveData":[],"FieldSelectionSaveDatas":null,"SelectionColorIndexes":null})"));
    EXPECT_TRUE(bare.FieldLettersSaveData.empty());
    EXPECT_FALSE(bare.FieldSelectionSaveDatas);
    EXPECT_EQ(bare.SelectionColorIndexes, nullptr);
    EXPECT_EQ(SnapshotText(bare),
              R"({"FieldLettersSaveData":[],"FieldSelectionSaveDatas":null,"SelectionColorIndexes":null,)"
              R"("LastSelectionColorIndex":0})");
}

TEST(FieldSaveJsonTest, TheSnapshotWritesTheBoardsColourOrderAsItIsNow) {
    FieldSave board = SmallBoard();
    // This copies the shared pointer, not the list, so the 9 put in through it must show up in the
    // board's text.
    const auto colours = board.SelectionColorIndexes;
    (*colours)[0] = 9;
    EXPECT_NE(SnapshotText(board).find(R"("SelectionColorIndexes":[9,1,0,2])"), std::string::npos);
}

TEST(FieldSaveJsonTest, DamagedSnapshotsThrow) {
    for (const char* text : {
             R"([])",
             R"({"FieldLettersSaveData":[[{"Letter":"а"}],[]]})",
             R"({"FieldLettersSaveData":[[{"Letter":"аб"}]]})",
             R"({"FieldLettersSaveData":[[{"Letter":""}]]})",
             R"({"FieldLettersSaveData":[{"Letter":"а"}]})",
             R"({"FieldSelectionSaveDatas":[{"StartFieldIndex":[0,0]}]})",
             R"({"SelectionColorIndexes":[1,"2"]})",
             R"({"LastSelectionColorIndex":null})",
         }) {
        // Every text here is well-formed JSON, so the error comes from the shape: for example rows
        // of 1 and 0 cells, or a null index, though leaving that index out is accepted.
        EXPECT_THROW(FieldSaveFromJson(engine::json::Parse(text)), engine::JsonReadError) << text;
    }
}

TEST(FieldSaveJsonTest, ALevelLetterFromASavedCellTakesTheCellAsStored) {
    // The culture outlives the test, so its name is kept here and set back at the end.
    const std::string culture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("tr_TR");  // where lower-casing would turn I into ı
    for (const Letter& saved : {Letter(u'Ж', false, true, false), Letter(u'I', true, false, true),
                                Letter(u'ё', true, true, true)}) {
        const Level::Letter letter(saved);
        EXPECT_EQ(letter.letter, saved.Letter) << "no lower-casing";
        EXPECT_EQ(letter.oqupiedByWord, saved.OqupiedByWord);
    }
    engine::Culture::SetCurrent(culture);
}
