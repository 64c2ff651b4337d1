/*
 * Turns the board's live objects into plain save data, and that data into JSON and back. The
 * snapshot constructor converts letters and capsules one by one through the two small constructors
 * above it. Writer and reader meet only in the key names, so a key changed on one side alone is no
 * longer found and its member keeps the default. The spelling of the keys, Oqupied included, is
 * thus part of the stored format.
 */
#include "Levels/FieldSave.h"

#include "Gameplay/GameField/FieldLetter.h"
#include "Gameplay/GameField/SelectionVisuals.h"

namespace json = engine::json;
using Letter = FieldSave::FieldLetterSaveData;
using Selection = FieldSave::FieldSelectionSaveData;

// The three flags are passed by position, so their order here must match the value constructor:
// selection, word, removed.
FieldSave::FieldLetterSaveData::FieldLetterSaveData(const FieldLetter& fieldLetter)
    : FieldLetterSaveData(fieldLetter.Letter(), fieldLetter.oqupiedBySelection, fieldLetter.OqupiedByWord(),
                          fieldLetter.RemovedFromField()) {}

FieldSave::FieldSelectionSaveData::FieldSelectionSaveData(const SelectionVisuals& selection)
    : FieldSelectionSaveData(selection.colorIndex(), selection.startFieldPos(), selection.endFieldPos()) {}

FieldSave::FieldSave(const engine::Array2D<engine::Handle<FieldLetter>>& fieldLetters,
                     const std::optional<std::vector<engine::Handle<SelectionVisuals>>>& selections,
                     std::shared_ptr<std::vector<int>> selectionColorIndexes, int lastSelectionColorIndex)
    : FieldLettersSaveData(fieldLetters.rows(), fieldLetters.columns()),
      SelectionColorIndexes(std::move(selectionColorIndexes)),
      LastSelectionColorIndex(lastSelectionColorIndex) {
    // Every cell of the board must hold a letter object by now, because each one is read through
    // its handle.
    for (int row = 0; row < fieldLetters.rows(); ++row)
        for (int column = 0; column < fieldLetters.columns(); ++column)
            FieldLettersSaveData(row, column) = Letter(*fieldLetters(row, column));
    // A board without a capsule list leaves the member absent, while an empty list gives a
    // present, empty one.
    if (!selections) return;
    FieldSelectionSaveDatas.emplace();
    for (const auto& selection : *selections) FieldSelectionSaveDatas->emplace_back(*selection);
}

namespace {

// Writes one complete object into the writer it is given. The grid writer calls it once per cell,
// so Begin and End must stay balanced.
void LetterToJson(json::Writer& writer, const Letter& letter) {
    writer.BeginObject();
    writer.Key("Letter").Char(letter.Letter);
    writer.Key("OqupiedBySelection").Bool(letter.OqupiedBySelection);
    writer.Key("OqupiedByWord").Bool(letter.OqupiedByWord);
    writer.Key("RemovedFromField").Bool(letter.RemovedFromField);
    writer.EndObject();
}

Letter LetterFromJson(const engine::Json& value) {
    Letter letter;
    json::ReadMember(value, "Letter", letter.Letter, json::ReadChar);
    json::ReadMember(value, "OqupiedBySelection", letter.OqupiedBySelection, json::ReadBool);
    json::ReadMember(value, "OqupiedByWord", letter.OqupiedByWord, json::ReadBool);
    json::ReadMember(value, "RemovedFromField", letter.RemovedFromField, json::ReadBool);
    return letter;
}

void SelectionToJson(json::Writer& writer, const Selection& selection) {
    writer.BeginObject();
    writer.Key("FieldColorIndex").Int(selection.FieldColorIndex);
    // Cells are (column, row), the reverse of the grid's indexing: the letter at
    // FieldLettersSaveData(1, 4) is the cell (4, 1) here.
    writer.Key("StartFieldIndex").Cell(selection.StartFieldIndex);
    writer.Key("EndFieldIndex").Cell(selection.EndFieldIndex);
    writer.EndObject();
}

Selection SelectionFromJson(const engine::Json& value) {
    Selection selection;
    json::ReadMember(value, "FieldColorIndex", selection.FieldColorIndex, json::ReadInt);
    json::ReadMember(value, "StartFieldIndex", selection.StartFieldIndex, json::ReadCell);
    json::ReadMember(value, "EndFieldIndex", selection.EndFieldIndex, json::ReadCell);
    return selection;
}

}  // namespace

// The colour order is read through the pointer shared with the board, so what is written is its
// content at this moment, not at the time of the snapshot.
void FieldSaveToJson(json::Writer& writer, const FieldSave& save) {
    writer.BeginObject();
    writer.Key("FieldLettersSaveData").Array2D(save.FieldLettersSaveData, [&](const Letter& letter) {
        LetterToJson(writer, letter);
    });
    writer.Key("FieldSelectionSaveDatas")
        .NullableArray(save.FieldSelectionSaveDatas,
                       [&](const Selection& selection) { SelectionToJson(writer, selection); });
    writer.Key("SelectionColorIndexes").NullableArray(save.SelectionColorIndexes, [&](int index) {
        writer.Int(index);
    });
    writer.Key("LastSelectionColorIndex").Int(save.LastSelectionColorIndex);
    writer.EndObject();
}

FieldSave FieldSaveFromJson(const engine::Json& value) {
    FieldSave save;
    json::ReadMember(value, "FieldLettersSaveData", save.FieldLettersSaveData, [](const engine::Json& rows) {
        return json::ReadArray2D<Letter>(rows, LetterFromJson);
    });
    json::ReadMember(value, "FieldSelectionSaveDatas", save.FieldSelectionSaveDatas,
                     [](const engine::Json& selections) {
                         return json::ReadOptionalArray<Selection>(selections, SelectionFromJson);
                     });
    // Loading builds a list of the save's own; the sharing with a board set up by the snapshot
    // constructor does not pass through JSON.
    json::ReadMember(
        value, "SelectionColorIndexes", save.SelectionColorIndexes,
        [](const engine::Json& indexes) { return json::ReadSharedArray<int>(indexes, json::ReadInt); });
    json::ReadMember(value, "LastSelectionColorIndex", save.LastSelectionColorIndex, json::ReadInt);
    return save;
}
