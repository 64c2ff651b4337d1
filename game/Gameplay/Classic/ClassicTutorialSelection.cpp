/*
 * Shows the player which cells to drag over in the tutorial level. Init stores the end cells and
 * length of each word, ShowSelection lays the capsule over one of them and starts its endless
 * growth, and Update decides each frame whether it is visible. Two static events of the tutorial
 * gameplay drive it: one hides the preview, the other shows the next step.
 */
#include "Gameplay/Classic/ClassicTutorialSelection.h"

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

void ClassicTutorialSelection::OnEnable() {
    // The events are static and outlive this component, and the listeners hold a bare this, so
    // OnDisable must remove them by the ids kept here.
    showListener = ClassicTutorialGameplay::OnSelectWordAnimationComplete.AddListener(
        [this](int step) { ShowSelection(step); });
    hideListener = ClassicTutorialGameplay::OnSelectionEnd.AddListener([this] { HideSelection(); });
}

void ClassicTutorialSelection::OnDisable() {
    ClassicTutorialGameplay::OnSelectWordAnimationComplete.RemoveListener(showListener);
    ClassicTutorialGameplay::OnSelectionEnd.RemoveListener(hideListener);
}

void ClassicTutorialSelection::Init(const WordArray& words, GameField* field) {
    startIndexes.clear();
    endIndexes.clear();
    wordLengths.clear();
    for (const Word& word : *words) {
        // Each word needs at least one cell: value() throws when the indexes are absent, and
        // front() needs an element.
        const std::vector<engine::Vector2Int>& cells = word.indexes.value();
        startIndexes.push_back(cells.front());
        endIndexes.push_back(cells.back());
        wordLengths.push_back(static_cast<int>(cells.size()));
    }
    gameField = field;
    fieldGrid = field->FieldGrid();
    // The unscaled value is read once, before ShowSelection changes it, so each step scales from
    // the same base.
    defaltPixelsPerUnitMultiplier = selectionImage->pixelsPerUnitMultiplier();
    StartCoroutine(Utils::Delay(ShowDelay, [this] { ShowSelection(0); }));
}

void ClassicTutorialSelection::ShowSelection(int step) {
    if (step >= GuidedWords || step < 0 || step >= static_cast<int>(startIndexes.size())) return;
    const auto k = static_cast<std::size_t>(step);
    const engine::Vector2 c = fieldGrid->CellSize();
    const engine::Color color = gameField->GetColor(step);
    selectionImage->SetColor(color);
    // A cell 100 wide keeps the base value; one 150 wide divides it by 1.5.
    selectionImage->SetPixelsPerUnitMultiplier(defaltPixelsPerUnitMultiplier / (c.x / 100));
    selection->Init(c.x, color, step);
    tutorialHandTarget->SetAnchoredPosition({-0.5f * c.x, 0});
    tutorialHand->SetSizeDelta({0.75f * c.x, 0.75f * c.y});
    showingSelection = true;
    selection->StartSelection(fieldGrid->GridPointToScreen(startIndexes[k]), startIndexes[k]);
    selection->UpdateSelection(fieldGrid->GridPointToScreen(endIndexes[k]), endIndexes[k]);

    // The previous step's loop never ends by itself and would keep moving the same anchor.
    engine::Tweens::Kill(tutorialVisuals.get());
    // Starts with the first letter covered: for five letters the anchor goes from 0.2 to 1.
    tutorialVisuals->SetAnchorMax({1.0f / static_cast<float>(wordLengths[k]), 1});
    engine::DOAnchorMax(tutorialVisuals.get(), {1, 1}, GrowTime).SetLoops(-1, engine::LoopType::Restart);
}

void ClassicTutorialSelection::Update() {
    // A drag hides the preview without clearing the flag, so it returns if the drag finds nothing.
    const bool shown = showingSelection && !(gameField && gameField->IsDragging());
    selection->gameObject()->SetActive(shown);
    tutorialHand->gameObject()->SetActive(shown);
    tutorialHand->SetPosition(tutorialHandTarget->position());
}
