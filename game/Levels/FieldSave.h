#pragma once
// A snapshot of the board of a level in progress.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Array2D.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/storage/Json.h"

class FieldLetter;
class SelectionVisuals;

class FieldSave {
public:
    // One board cell.
    struct FieldLetterSaveData {
        char16_t Letter = 0;
        // A found word's capsule covers the cell.
        bool OqupiedBySelection = false;
        // The cell belongs to some word of the level, found or not.
        bool OqupiedByWord = false;
        // The magic wand took the letter away.
        bool RemovedFromField = false;

        FieldLetterSaveData() = default;
        FieldLetterSaveData(char16_t letter, bool oqupiedBySelection, bool oqupiedByWord,
                            bool removedFromField)
            : Letter(letter),
              OqupiedBySelection(oqupiedBySelection),
              OqupiedByWord(oqupiedByWord),
              RemovedFromField(removedFromField) {}
        // The cell as the board shows it now.
        explicit FieldLetterSaveData(const FieldLetter& fieldLetter);
        bool operator==(const FieldLetterSaveData&) const = default;
    };

    // One found-word capsule; cells are (x = column, y = row).
    struct FieldSelectionSaveData {
        int FieldColorIndex = 0;
        engine::Vector2Int StartFieldIndex;
        engine::Vector2Int EndFieldIndex;

        FieldSelectionSaveData() = default;
        FieldSelectionSaveData(int fieldColorIndex, engine::Vector2Int startFieldIndex,
                               engine::Vector2Int endFieldIndex)
            : FieldColorIndex(fieldColorIndex),
              StartFieldIndex(startFieldIndex),
              EndFieldIndex(endFieldIndex) {}
        // A kept capsule of the board.
        explicit FieldSelectionSaveData(const SelectionVisuals& selection);
        bool operator==(const FieldSelectionSaveData&) const = default;
    };

    // [row, column], the size of the board.
    engine::Array2D<FieldLetterSaveData> FieldLettersSaveData;
    // The capsules in the board's order; absent for none.
    std::optional<std::vector<FieldSelectionSaveData>> FieldSelectionSaveDatas;
    // The board's own colour order, shared rather than copied.
    std::shared_ptr<std::vector<int>> SelectionColorIndexes;
    // The board's running count of kept capsules.
    int LastSelectionColorIndex = 0;

    FieldSave() = default;
    FieldSave(engine::Array2D<FieldLetterSaveData> fieldLettersSaveData,
              std::optional<std::vector<FieldSelectionSaveData>> fieldSelectionSaveDatas,
              std::shared_ptr<std::vector<int>> selectionColorIndexes, int lastSelectionColorIndex)
        : FieldLettersSaveData(std::move(fieldLettersSaveData)),
          FieldSelectionSaveDatas(std::move(fieldSelectionSaveDatas)),
          SelectionColorIndexes(std::move(selectionColorIndexes)),
          LastSelectionColorIndex(lastSelectionColorIndex) {}
    // A snapshot of the board's objects: every letter cell [row, column], the kept capsules in
    // finding order (none when the board has no capsule list), the board's own colour order and
    // its running count of kept capsules.
    FieldSave(const engine::Array2D<engine::Handle<FieldLetter>>& fieldLetters,
              const std::optional<std::vector<engine::Handle<SelectionVisuals>>>& selections,
              std::shared_ptr<std::vector<int>> selectionColorIndexes, int lastSelectionColorIndex);
};

void FieldSaveToJson(engine::json::Writer& writer, const FieldSave& save);
// Missing keys leave their members at their defaults; throws engine::JsonReadError on a bad value.
FieldSave FieldSaveFromJson(const engine::Json& value);
