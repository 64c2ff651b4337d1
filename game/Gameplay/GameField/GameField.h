#pragma once
// The board: builds the letter cells from a level or a saved board, turns a drag into a straight
// run of cells with a capsule that follows the finger, reports each finished run to the mode and
// keeps or drops its capsule by the mode's verdict, and carries the find-letter marks, the magic
// wand, the half-turn and the level-end hand-over. It never judges a word itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/FieldLetter.h"
#include "Gameplay/GameField/SelectionVisuals.h"
#include "Gameplay/GameField/Word.h"
#include "Levels/FieldSave.h"
#include "Levels/Level.h"
#include "engine/core/Array2D.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

class HintButtonsProvider;
class WinAnimationReferences;

// Templates build one object tree under the given parent and return its component.
using FieldLetterTemplate = std::function<FieldLetter*(engine::RectTransform* parent)>;
using SelectionVisualsTemplate = std::function<SelectionVisuals*(engine::RectTransform* parent)>;

class GameField : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    // A finished drag as the mode receives it.
    struct SelectionInfo {
        // The level's own characters of the run, in drag order, without case change.
        std::u16string selectedWord;
        std::vector<engine::Handle<FieldLetter>> fieldLetters;
        float letterFontSize = 0;
    };

    // A find-letter mark: a one-cell capsule on `pos`.
    struct HintSelectionVisuals {
        engine::Vector2Int pos;
        engine::Handle<SelectionVisuals> visuals;
    };

    // Designer values.
    FieldLetterTemplate fieldLetterTemplate;
    engine::Handle<::FieldGrid> fieldGrid;
    engine::Handle<::HintButtonsProvider> hintButtonsProvider;
    SelectionVisualsTemplate selectionVisualsTemplate;
    // Kept capsules and hint marks; it turns with the board. Covers the same rectangle as
    // newSelectionParent.
    engine::Handle<engine::RectTransform> oldSelectionsParent;
    // Where every capsule is made; the dragged one stays here.
    engine::Handle<engine::RectTransform> newSelectionParent;
    // At least one.
    std::vector<engine::Color> selectionColors;

    // Raised at the end of every drag; the mode answers with EndSelection exactly once.
    engine::Event<const SelectionInfo&> OnSelectionEnd;

    ::FieldGrid* FieldGrid() const { return fieldGrid.get(); }
    ::HintButtonsProvider* HintButtonsProvider() const;
    bool IsDragging() const { return isDragging; }

    // --- building ---
    // A new board from a level's letters [row, column].
    void InitializeField(const engine::Array2D<Level::Letter>& letters);
    // A board rebuilt from a snapshot: the letters at once, the capsules and queued hint marks
    // 0.51 s later.
    void InitiailizeField(const FieldSave& fieldSave);
    // Between Blitz stages: the letters and the kept capsules go; hint marks stay.
    void ResetField();
    FieldSave GetFieldSave() const;

    // --- drag and verdict ---
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void EndSelection(bool isSelectionValid, const std::vector<engine::Handle<FieldLetter>>& fieldLetters);
    // The colour of the capsule with this id: colours follow the shuffled order, repeating.
    engine::Color GetColor(int colorIndex) const;

    // --- hints, wand, rotation, level end ---
    void ShowNewWordHint(engine::Vector2Int position);
    // Queues a mark for the restore step of a resumed board.
    void LoadWordHintFromSave(engine::Vector2Int position);
    void RemoveUnusedLetters();
    // Turns the board by 180 degrees; when it has finished, the words' cells in `words` turn too.
    // Refused while dragging or while a turn is still running.
    void RotateField(const WordArray& words);
    void SetAnimationReferences(WinAnimationReferences& animationReferences);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A yes or no per cell (a grid of bool would be a bit vector, which gives no references).
    using FlagGrid = engine::Array2D<std::uint8_t>;

    void CreateField(const FlagGrid* removedFromField, const FlagGrid* oqupiedBySelection);
    void ClearFieldLetters();
    FieldLetter* GetFieldLetter(engine::Vector2Int cell) const;
    // The letters that belong to no word and are still on the board, row by row.
    std::vector<FieldLetter*> RemovableLetters() const;
    void SetMagicWandGate();

    SelectionVisuals* CreateSelectionVisuals(int visualId);
    engine::Vector2Int GetClampedGridPoint(engine::Vector2 screenPoint) const;
    void UpdateRawSelection(engine::Vector2 pointerPos);
    void UpdateSelectionInBounds();
    // The run from the first cell toward the last, as far as the grid goes.
    void CollectSelectedLetters();
    static std::shared_ptr<std::vector<int>> CreateSelectionColorIndexes(int count);
    HintSelectionVisuals* FindHint(engine::Vector2Int cell);
    // A capsule laid over the run from `start` to `end`.
    void PlaceSelection(SelectionVisuals& visuals, engine::Vector2Int start, engine::Vector2Int end) const;

    // The restore step of a resumed board.
    engine::Routine CreateSelections();
    void DropPendingRestore();
    // The saved colour order when it fits the colours, else a new one.
    std::shared_ptr<std::vector<int>> UsableColorOrder(const std::shared_ptr<std::vector<int>>& saved) const;
    SelectionVisuals* ShowWordHint(engine::Vector2Int position);
    void ShowLoadedWordHint(engine::Vector2Int position);
    engine::Routine OnFieldRotateAnimationComplete();

    std::optional<engine::Array2D<engine::Handle<FieldLetter>>> fieldLetters;
    engine::Array2D<Level::Letter> lettersData;
    engine::Vector2 startDragPos;
    engine::Vector2Int firstSelectedLetterIndex;
    engine::Vector2Int lastSelectedLetterIndex{-10000, -10000};
    engine::Handle<FieldLetter> previousSelectedFieldLetter;
    std::u16string selectedWord;
    std::vector<engine::Handle<FieldLetter>> selectedLetters;
    std::optional<std::vector<engine::Handle<SelectionVisuals>>> selections;
    std::vector<HintSelectionVisuals> hintSelectionVisuals;
    engine::Handle<SelectionVisuals> currentSelectionVisuals;
    int selectionVisualId = 0;
    int hintSelectionVisualId = 0;
    std::shared_ptr<std::vector<int>> selectionColorIndexes;
    bool isDragging = false;
    bool isRotatingSelections = false;
    // Set once the board has handed its capsules and letters to the level end.
    bool handedOver = false;
    std::vector<engine::Vector2Int> savedWordHints;

    // A resumed board's capsules until the restore step has made them, so a snapshot taken in
    // between still carries them.
    std::optional<std::vector<FieldSave::FieldSelectionSaveData>> restoringSelections;
    engine::RoutineId restoreRoutine = 0;
    WordArray rotatingWords;
    engine::ListenerId magicWandListener = 0;
};
