#pragma once
// The tutorial level's guide: a preview capsule over the next word whose coloured part grows from
// the first letter to the last every 2 s, with a hand riding its end. Shown for the first three
// words, hidden while the player drags and once a word is found.
#include <vector>

#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/SelectionVisuals.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

class ClassicTutorialSelection : public engine::Component {
public:
    // Words the preview guides through.
    static constexpr int GuidedWords = 3;
    static constexpr float ShowDelay = 0.5f;
    static constexpr float GrowTime = 2;

    // Designer values.
    engine::Handle<SelectionVisuals> selection;
    // The growing part; its right anchor is animated.
    engine::Handle<engine::RectTransform> tutorialVisuals;
    engine::Handle<engine::UIImage> selectionImage;
    engine::Handle<engine::RectTransform> tutorialHand;
    engine::Handle<engine::RectTransform> tutorialHandTarget;

    // Reads every word's first and last cell; the preview shows the first word 0.5 s later.
    void Init(const WordArray& words, GameField* field);
    // The preview over word `step`; nothing past the guided words.
    void ShowSelection(int step);
    void HideSelection() { showingSelection = false; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Handle<::FieldGrid> fieldGrid;
    engine::Handle<GameField> gameField;
    std::vector<engine::Vector2Int> startIndexes;
    std::vector<engine::Vector2Int> endIndexes;
    std::vector<int> wordLengths;
    bool showingSelection = false;
    float defaltPixelsPerUnitMultiplier = 1;

    engine::ListenerId showListener = 0;
    engine::ListenerId hideListener = 0;
};
