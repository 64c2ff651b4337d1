/*
 * Runs the letter board: it builds the cells, turns a drag into a straight run of letters, keeps
 * the capsules of found words and the hint marks, and saves, restores and turns all of this. A
 * press starts a capsule, Update snaps and collects the run, OnPointerUp reports it and
 * EndSelection keeps or destroys the capsule. lettersData is the source the cells are built from,
 * so it is set before CreateField. Saved capsules are made by a delayed routine, and until then
 * their records stand in for them.
 */
#include "Gameplay/GameField/GameField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "Sounds/AudioManager.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

using engine::Vector2;
using engine::Vector2Int;

namespace {

constexpr float RestoreDelay = 0.51f;
constexpr int MagicWandLetters = 5;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The colour slot of a capsule id; ids never go negative, but a damaged save might.
int Slot(int id, int count) {
    // Adding count before the second remainder lifts negative ids: with 5 colours, id 7 gives 2
    // and id -1 gives 4. The count must not be 0.
    return ((id % count) + count) % count;
}

// Sorts a copy and compares it with 0, 1, 2 and so on: {2, 0, 1} passes for a count of 3, {0, 0,
// 2} fails at index 1. This keeps the lookups in GetColor within range.
bool IsPermutation(const std::vector<int>& order, std::size_t count) {
    if (order.size() != count) return false;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) return false;
    return true;
}

}  // namespace

::HintButtonsProvider* GameField::HintButtonsProvider() const {
    return hintButtonsProvider.get();
}

// --- building ---

void GameField::InitializeField(const engine::Array2D<Level::Letter>& letters) {
    // CreateField reads both the size and the letters from here.
    lettersData = letters;
    CreateField(nullptr, nullptr);
    selections.emplace();
    selectionColorIndexes = CreateSelectionColorIndexes(static_cast<int>(selectionColors.size()));
    handedOver = false;
    SetMagicWandGate();
}

void GameField::InitiailizeField(const FieldSave& fieldSave) {
    // A restore still waiting from an earlier board would otherwise add its capsules to this one.
    DropPendingRestore();
    const auto& saved = fieldSave.FieldLettersSaveData;
    const int rows = saved.rows(), cols = saved.columns();
    lettersData = engine::Array2D<Level::Letter>(rows, cols);
    FlagGrid removed(rows, cols), covered(rows, cols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            lettersData(row, col) = Level::Letter(saved(row, col));
            removed(row, col) = saved(row, col).RemovedFromField;
            covered(row, col) = saved(row, col).OqupiedBySelection;
        }
    }
    CreateField(&removed, &covered);
    // The colour order and the counter are taken over at once and the capsule list is started
    // empty, so a press, a hint or a snapshot before the restore step finds a complete board; the
    // saved capsules are answered from the record until the step has made them.
    selectionColorIndexes = UsableColorOrder(fieldSave.SelectionColorIndexes);
    selectionVisualId = fieldSave.LastSelectionColorIndex;
    selections.emplace();
    restoringSelections =
        fieldSave.FieldSelectionSaveDatas.value_or(std::vector<FieldSave::FieldSelectionSaveData>{});
    // The routine waits before it does any work, so its id is stored here before the routine sets
    // it back to 0.
    restoreRoutine = StartCoroutine(CreateSelections());
    handedOver = false;
    SetMagicWandGate();
}

// Makes a capsule from each saved record, places it on the grid and moves it among the old
// selections. The delay is the only point where it gives up control, so the steps after it run in
// one go.
engine::Routine GameField::CreateSelections() {
    co_await engine::WaitForSeconds{RestoreDelay};
    std::vector<engine::Handle<SelectionVisuals>> restored;
    for (const auto& saved : *restoringSelections) {
        SelectionVisuals* capsule = CreateSelectionVisuals(saved.FieldColorIndex);
        PlaceSelection(*capsule, saved.StartFieldIndex, saved.EndFieldIndex);
        capsule->rectTransform()->SetParent(oldSelectionsParent.get(), true);
        capsule->FadeIntoTransparent();
        restored.emplace_back(capsule);
    }
    // Words found since the resume came later, so their capsules stay after these.
    selections->insert(selections->begin(), restored.begin(), restored.end());
    // Dropped only once the capsules are in the list, so a snapshot finds each saved capsule
    // either in the record or in the list, not in both.
    restoringSelections.reset();
    restoreRoutine = 0;
    // Hints read from the save were only collected until now; their marks go up after the
    // capsules.
    for (const Vector2Int cell : savedWordHints) ShowLoadedWordHint(cell);
}

// Stops the routine and clears its record together: a record left behind would still be added to
// each snapshot.
void GameField::DropPendingRestore() {
    if (restoreRoutine != 0) StopCoroutine(restoreRoutine);
    restoreRoutine = 0;
    restoringSelections.reset();
}

// Accepts the saved order only if it holds each colour index once. If the game has 8 colours and
// the save lists 6, a new order is made with a warning; a save without an order gets a new one
// silently.
std::shared_ptr<std::vector<int>> GameField::UsableColorOrder(
    const std::shared_ptr<std::vector<int>>& saved) const {
    if (saved && IsPermutation(*saved, selectionColors.size())) return saved;
    if (saved) {
        engine::Log::Warning("The saved capsule colour order does not fit the " +
                             std::to_string(selectionColors.size()) + " colours; a new order is made");
    }
    return CreateSelectionColorIndexes(static_cast<int>(selectionColors.size()));
}

// The pending restore goes first, because its routine would insert into the list that is emptied
// at the end.
void GameField::ResetField() {
    DropPendingRestore();
    ClearFieldLetters();
    if (selections)
        for (const auto& capsule : *selections)
            if (auto* visuals = capsule.get()) visuals->DestroySelection();
    selections.reset();
}

// Without a board an empty grid is saved. Capsules still waiting to be restored are put before
// those found since, the order the restore itself produces: two waiting and one new give three
// records, the new one last.
FieldSave GameField::GetFieldSave() const {
    FieldSave save(fieldLetters ? *fieldLetters : engine::Array2D<engine::Handle<FieldLetter>>(), selections,
                   selectionColorIndexes, selectionVisualId);
    if (restoringSelections) {
        auto& records = save.FieldSelectionSaveDatas;
        if (!records) records.emplace();
        records->insert(records->begin(), restoringSelections->begin(), restoringSelections->end());
    }
    return save;
}

// Builds a letter object for each entry of lettersData. A null flag grid means that no cell is
// removed or covered.
void GameField::CreateField(const FlagGrid* removedFromField, const FlagGrid* oqupiedBySelection) {
    const int rows = lettersData.rows(), cols = lettersData.columns();
    fieldLetters.emplace(rows, cols);
    auto* grid = engine::GetRectTransform(fieldGrid->gameObject());
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            FieldLetter* letter = engine::Instantiate(fieldLetterTemplate, grid);
            // Arrays are indexed (row, col) but cells are (x, y), hence the swap: row 2, column 5
            // becomes cell (5, 2).
            letter->Init(lettersData(row, col), {col, row});
            letter->oqupiedBySelection = oqupiedBySelection && (*oqupiedBySelection)(row, col);
            // Must follow Init, which hides the background text that a removed cell shows.
            if (removedFromField && (*removedFromField)(row, col)) letter->RemoveImmediately();
            (*fieldLetters)(row, col) = letter;
        }
    }
    // Laid out last, when all the letters are children of the grid.
    fieldGrid->CalculateGridLayout(rows, cols);
}

void GameField::ClearFieldLetters() {
    if (!fieldLetters) return;
    for (const auto& handle : *fieldLetters) {
        if (auto* letter = handle.get()) {
            // Hidden at once: the grid lays out only the letters that replace these in this frame.
            letter->gameObject()->SetActive(false);
            engine::Object::Destroy(letter->gameObject());
        }
    }
    // From here until the next CreateField, GetFieldLetter answers null for any cell.
    fieldLetters.reset();
}

// Null means no board, a cell outside it or a destroyed letter; CollectSelectedLetters relies on
// this to stop at the edge.
FieldLetter* GameField::GetFieldLetter(Vector2Int cell) const {
    if (!fieldLetters || !fieldLetters->Contains(cell.y, cell.x)) return nullptr;
    return (*fieldLetters)(cell.y, cell.x).get();
}

// Used by both the wand and its gate, so the button is not offered when there is no letter to
// take.
std::vector<FieldLetter*> GameField::RemovableLetters() const {
    std::vector<FieldLetter*> letters;
    if (!fieldLetters) return letters;
    for (const auto& handle : *fieldLetters)
        if (auto* letter = handle.get(); letter && letter->CanRemoveFromField()) letters.push_back(letter);
    return letters;
}

// The condition is worked out anew on each call, so it follows the letters as they go. It captures
// a handle, and so answers false once the board is destroyed.
void GameField::SetMagicWandGate() {
    auto* provider = hintButtonsProvider.get();
    if (!provider) return;
    const engine::Handle<GameField> self(this);
    // A board handed over to the level end is finished: a wand there would cost a use for nothing.
    provider->MagicWand().CanUseButton = [self] {
        return self && !self->handedOver && !self->RemovableLetters().empty();
    };
}

// --- drag and verdict ---

SelectionVisuals* GameField::CreateSelectionVisuals(int visualId) {
    SelectionVisuals* capsule = engine::Instantiate(selectionVisualsTemplate, newSelectionParent.get());
    // The slot is the place in the colour order, not the colour's own index, which GetColor looks
    // up.
    capsule->Init(fieldGrid->CellSize().x, GetColor(visualId),
                  Slot(visualId, static_cast<int>(selectionColors.size())));
    return capsule;
}

// Maps an id to a slot and the slot through the shuffled order. With the order {2, 0, 1}, id 4
// falls in slot 1 and gets selectionColors[0].
engine::Color GameField::GetColor(int colorIndex) const {
    const auto& order = *selectionColorIndexes;
    return selectionColors.at(
        static_cast<std::size_t>(order.at(Slot(colorIndex, static_cast<int>(order.size())))));
}

// Shuffling the numbers 0 to count - 1 yields an order that UsableColorOrder accepts later, as
// long as the number of colours stays the same.
std::shared_ptr<std::vector<int>> GameField::CreateSelectionColorIndexes(int count) {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    return std::make_shared<std::vector<int>>(Extensions::Shuffle(order));
}

// A finger outside the board counts as being on the nearest edge cell: with 10 columns, column 12
// becomes 9 and -1 becomes 0. The board must have at least one cell, or the clamp's bounds would
// cross.
Vector2Int GameField::GetClampedGridPoint(Vector2 screenPoint) const {
    const Vector2Int cell = fieldGrid->ScreenPointToGrid(screenPoint);
    return {std::clamp(cell.x, 0, lettersData.columns() - 1), std::clamp(cell.y, 0, lettersData.rows() - 1)};
}

void GameField::OnPointerDown(const engine::PointerEventData& eventData) {
    // A press can come while the screen is still being built, before the board has its letters.
    if (!fieldLetters || fieldLetters->empty() || !selectionColorIndexes) return;
    // Only pointer 0 may drag, matching Update, which reads touch 0.
    if (fieldGrid->IsAnimating() || eventData.pointerId != 0) return;
    isDragging = true;
    currentSelectionVisuals = CreateSelectionVisuals(selectionVisualId);
    firstSelectedLetterIndex = lastSelectedLetterIndex = GetClampedGridPoint(eventData.position);
    // Kept in pixels: horizontal and vertical runs reuse one of its coordinates to stay on the
    // starting row or column.
    startDragPos = eventData.position;
    currentSelectionVisuals->StartSelection(fieldGrid->GridPointToScreen(firstSelectedLetterIndex),
                                            firstSelectedLetterIndex);
    if (auto* letter = GetFieldLetter(firstSelectedLetterIndex)) letter->AnimateBounce();
    // A hint mark on this cell makes way for the new capsule; EndSelection shows it again or
    // destroys it.
    if (auto* hint = FindHint(firstSelectedLetterIndex)) hint->visuals->gameObject()->SetActive(false);
    // This press's own one-letter run, so that a release before the first frame step reports this
    // press and not the previous drag.
    CollectSelectedLetters();
}

void GameField::Update() {
    if (!isDragging) return;
    // Taken before the end moves, so that UpdateSelectionInBounds can tell whether it reached
    // another letter.
    previousSelectedFieldLetter = GetFieldLetter(lastSelectedLetterIndex);
    UpdateRawSelection(engine::Input::GetTouch(0).position);
    UpdateSelectionInBounds();
    // Drawn last, because collecting the letters may have pulled the end back onto the board.
    currentSelectionVisuals->UpdateSelection(fieldGrid->GridPointToScreen(lastSelectedLetterIndex),
                                             lastSelectedLetterIndex);
}

void GameField::UpdateRawSelection(Vector2 pointerPos) {
    const Vector2Int first = firstSelectedLetterIndex;
    const Vector2Int a = GetClampedGridPoint(pointerPos);
    // Rows grow downwards, so a positive dy is a drag down the screen. A drag of 3 right and 1
    // down is 18.4 degrees, 0.41 of an eighth, and rounds to 0, horizontal; 3 right and 2 down is
    // 33.7 degrees, 0.75, and rounds to 1, diagonal.
    const int dx = a.x - first.x, dy = a.y - first.y;
    // Eighths of a turn, in single precision as the snapping has always been computed.
    const float q = std::atan2(static_cast<float>(dy), static_cast<float>(dx)) * 57.29578f / 45.0f;
    // Round half to even.
    const int k = static_cast<int>(std::nearbyint(static_cast<double>(q)));
    Vector2Int last;
    // Leftward drags round to 4 or -4, depending on whether the finger is below or above the
    // starting row.
    if (k == 0 || k == 4 || k == -4) {
        last = GetClampedGridPoint({pointerPos.x, startDragPos.y});
    } else if (k == 2 || k == -2) {
        last = GetClampedGridPoint({startDragPos.x, pointerPos.y});
    } else {
        // The longer side sets the length: from (1, 5) with dx 3 and dy -2 the end is (4, 2). It
        // may lie outside the board, where CollectSelectedLetters cuts the run.
        const int length = std::max(std::abs(dx), std::abs(dy));
        last = {first.x + length * Sign(dx), first.y + length * Sign(dy)};
    }
    lastSelectedLetterIndex = last;
}

void GameField::UpdateSelectionInBounds() {
    CollectSelectedLetters();
    FieldLetter* end = GetFieldLetter(lastSelectedLetterIndex);
    // Bounces only on reaching a new letter; otherwise a resting finger would restart the bounce
    // each frame.
    if (end && end != previousSelectedFieldLetter.get()) end->AnimateBounce();
}

void GameField::CollectSelectedLetters() {
    // Copies, because the loop below rewrites lastSelectedLetterIndex while the step and the count
    // must stay fixed.
    const Vector2Int first = firstSelectedLetterIndex, last = lastSelectedLetterIndex;
    const Vector2Int step{Sign(last.x - first.x), Sign(last.y - first.y)};
    // Both ends count: from (1, 5) to (4, 2) the step is (1, -1) and there are 4 cells.
    const int count = std::max(std::abs(last.x - first.x), std::abs(last.y - first.y)) + 1;
    selectedWord.clear();
    selectedLetters.clear();
    for (int i = 0; i < count; ++i) {
        FieldLetter* letter = GetFieldLetter(first + step * i);
        // A diagonal from (1, 2) towards (4, -1) takes (1, 2), (2, 1) and (3, 0), then stops at
        // row -1, which leaves (3, 0) as the end.
        if (!letter) break;
        selectedWord.push_back(letter->Letter());
        selectedLetters.emplace_back(letter);
        lastSelectedLetterIndex = letter->BoardIndex();
    }
}

// Reports the run collected by the last frame step or by the press itself; the release position is
// not read.
void GameField::OnPointerUp(const engine::PointerEventData& eventData) {
    if (eventData.pointerId != 0 || !isDragging) return;
    isDragging = false;
    const FieldLetter* corner = GetFieldLetter({0, 0});
    OnSelectionEnd.Invoke(SelectionInfo{selectedWord, selectedLetters, corner ? corner->FontSize() : 0});
}

// The result points into the vector, so it is valid only until a hint is added or erased.
GameField::HintSelectionVisuals* GameField::FindHint(Vector2Int cell) {
    const auto found = std::find_if(hintSelectionVisuals.begin(), hintSelectionVisuals.end(),
                                    [cell](const HintSelectionVisuals& hint) { return hint.pos == cell; });
    return found == hintSelectionVisuals.end() ? nullptr : &*found;
}

// Works on the capsule and the first cell of the latest drag, so it must run before another press
// replaces them.
void GameField::EndSelection(bool isSelectionValid, const std::vector<engine::Handle<FieldLetter>>& letters) {
    HintSelectionVisuals* hint = FindHint(firstSelectedLetterIndex);
    if (!isSelectionValid) {
        currentSelectionVisuals->DestroySelection();
        if (hint) hint->visuals->gameObject()->SetActive(true);
        return;
    }
    if (hint) {
        // Copied out first, since the erase invalidates the hint pointer.
        const engine::Handle<SelectionVisuals> mark = hint->visuals;
        mark->gameObject()->SetActive(false);
        hintSelectionVisuals.erase(hintSelectionVisuals.begin() + (hint - hintSelectionVisuals.data()));
        mark->DestroySelection();
    }
    // Only an accepted word moves on to the next colour; after a rejected one the next drag uses
    // the same colour again.
    selectionVisualId += 1;
    selections->push_back(currentSelectionVisuals);
    // The parent of the old selections turns together with the grid in RotateField, so kept
    // capsules have to be under it.
    currentSelectionVisuals->rectTransform()->SetParent(oldSelectionsParent.get(), true);
    currentSelectionVisuals->SetColorTransparent();
    for (const auto& handle : letters)
        if (auto* letter = handle.get()) letter->oqupiedBySelection = true;
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.CorrectWordSelectedSound(), 1);
    // Raised after the list, the id and the letter flags are updated, so a listener that takes a
    // snapshot gets the new word complete.
    Gameplay::OnLevelChanged.Invoke();
}

// Corners are measured from the grid as it stands now, so the letters must already be laid out and
// unturned.
void GameField::PlaceSelection(SelectionVisuals& visuals, Vector2Int start, Vector2Int end) const {
    visuals.SetSelection(fieldGrid->GridPointToScreen(start), fieldGrid->GridPointToScreen(end), start, end);
}

// --- hints ---

SelectionVisuals* GameField::ShowWordHint(Vector2Int position) {
    // Hints count their colours separately, so showing one does not change the colour of the next
    // word's capsule.
    SelectionVisuals* mark = CreateSelectionVisuals(hintSelectionVisualId);
    hintSelectionVisuals.push_back({position, mark});
    hintSelectionVisualId += 1;
    mark->StartSelection(fieldGrid->GridPointToScreen(position), position);
    mark->rectTransform()->SetParent(oldSelectionsParent.get(), true);
    return mark;
}

// A new hint changes the level's state and is announced; ShowLoadedWordHint skips this, as its
// hint comes from the save.
void GameField::ShowNewWordHint(Vector2Int position) {
    ShowWordHint(position);
    Gameplay::OnLevelChanged.Invoke();
}

void GameField::ShowLoadedWordHint(Vector2Int position) {
    ShowWordHint(position)->FadeIntoTransparent();
}

void GameField::LoadWordHintFromSave(Vector2Int position) {
    // Only noted here, for CreateSelections to show after its delay, so it has to be called before
    // that step runs.
    savedWordHints.push_back(position);
}

// --- magic wand ---

void GameField::RemoveUnusedLetters() {
    // Shuffling first makes the front of the list a random pick; with 3 candidates left, all 3 go.
    const std::vector<FieldLetter*> candidates = Extensions::Shuffle(RemovableLetters());
    const std::size_t count = std::min<std::size_t>(MagicWandLetters, candidates.size());
    for (std::size_t i = 0; i < count; ++i) candidates[i]->RemoveFromField();
    Gameplay::OnLevelChanged.Invoke();
}

void GameField::OnEnable() {
    if (auto* provider = hintButtonsProvider.get())
        magicWandListener = provider->OnUseMagicWand().AddListener([this] { RemoveUnusedLetters(); });
}

void GameField::OnDisable() {
    // The button row may go first when the whole screen is destroyed.
    if (auto* provider = hintButtonsProvider.get())
        provider->OnUseMagicWand().RemoveListener(magicWandListener);
    magicWandListener = 0;
}

// --- rotation ---

void GameField::RotateField(const WordArray& words) {
    // A drag holds cells of the unturned board, so no turn starts during one. The last flag also
    // covers the time between the end of the tween and the end of the rebuild, when IsAnimating is
    // no longer enough.
    if (isDragging || fieldGrid->IsAnimating() || isRotatingSelections) return;
    isRotatingSelections = true;
    rotatingWords = words;
    const engine::Handle<GameField> self(this);
    fieldGrid->AnimateFieldRotation(
        [self] {
            // A board switched off on its way out (its screen spawns the next mode) has no turn to finish.
            if (self && self->gameObject()->activeInHierarchy())
                self->StartCoroutine(self->OnFieldRotateAnimationComplete());
        },
        oldSelectionsParent.get());
}

// The tween only turned the picture and left the grid unturned, so the data is turned here to
// match: first letters and flags, then, a frame later, capsules, words and hints.
engine::Routine GameField::OnFieldRotateAnimationComplete() {
    const int h = lettersData.rows(), w = lettersData.columns();
    // On a board 6 wide and 4 high, (1, 0) goes to (4, 3), and a second turn brings it back.
    const auto turn = [h, w](Vector2Int cell) { return Vector2Int{w - 1 - cell.x, h - 1 - cell.y}; };

    // Filled as separate grids, because writing in place would overwrite cells not read yet.
    engine::Array2D<Level::Letter> letters(h, w);
    FlagGrid removed(h, w), covered(h, w);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const FieldLetter& letter = *(*fieldLetters)(row, col);
            letters(h - 1 - row, w - 1 - col) = lettersData(row, col);
            removed(h - 1 - row, w - 1 - col) = letter.RemovedFromField();
            covered(h - 1 - row, w - 1 - col) = letter.oqupiedBySelection;
        }
    }
    lettersData = std::move(letters);
    // The flags have been copied from the old letters by now, so these can go.
    ClearFieldLetters();
    CreateField(&removed, &covered);
    // The old letters leave the grid at the end of this frame; cells are measured from the new ones.
    co_await engine::NextFrame{};

    // The tween turned this parent with the grid; it is set straight before the capsules are
    // placed at their turned cells.
    oldSelectionsParent->SetLocalRotation(engine::Quaternion::Identity());
    if (selections)
        for (const auto& capsule : *selections)
            if (auto* visuals = capsule.get())
                PlaceSelection(*visuals, turn(visuals->startFieldPos()), turn(visuals->endFieldPos()));
    // Words without cells are skipped; the others must follow the letters to their new places.
    if (rotatingWords)
        for (Word& word : *rotatingWords)
            if (word.indexes)
                for (Vector2Int& cell : *word.indexes) cell = turn(cell);
    // Capsules of a resumed board that the restore step has not made yet turn as well.
    if (restoringSelections)
        for (auto& saved : *restoringSelections) {
            saved.StartFieldIndex = turn(saved.StartFieldIndex);
            saved.EndFieldIndex = turn(saved.EndFieldIndex);
        }
    std::vector<HintSelectionVisuals> turned;
    for (const auto& hint : hintSelectionVisuals) {
        // A hint mark covers one cell, so its start is also its end. The turned cell is stored
        // beside the mark, as FindHint looks hints up by it.
        const Vector2Int cell = turn(hint.visuals->startFieldPos());
        PlaceSelection(*hint.visuals, cell, cell);
        turned.push_back({cell, hint.visuals});
    }
    hintSelectionVisuals = std::move(turned);
    // Announced once everything is turned, so listeners do not see letters and capsules that
    // disagree.
    Gameplay::OnLevelChanged.Invoke();
    isRotatingSelections = false;
    rotatingWords.reset();
}

// --- level end ---

void GameField::SetAnimationReferences(WinAnimationReferences& animationReferences) {
    handedOver = true;
    // Must come before the letters are moved out, or the grid would shift the remaining ones to
    // fill the gaps.
    fieldGrid->DisableGridLayout();
    std::vector<engine::Handle<engine::RectTransform>> dummies;
    if (selections)
        for (const auto& capsule : *selections)
            if (auto* visuals = capsule.get())
                dummies.emplace_back(visuals->TransformIntoDummy(animationReferences.SelectionsParent()));
    animationReferences.SelectionDummies = std::move(dummies);

    std::vector<engine::Handle<FieldLetter>> found;
    if (fieldLetters) {
        for (const auto& handle : *fieldLetters) {
            FieldLetter* letter = handle.get();
            // Only letters under a found word's capsule are handed over; the others stay on the
            // grid.
            if (!letter || !letter->oqupiedBySelection) continue;
            engine::GetRectTransform(letter->gameObject())
                ->SetParent(animationReferences.SelectedLettersParent(), true);
            found.emplace_back(letter);
        }
    }
    animationReferences.SelectedLetters = std::move(found);
}
