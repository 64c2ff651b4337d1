#pragma once
// One capsule over a straight run of cells: a square root centred on the start cell, turned
// toward the end cell, with a visible bar stretched from the start cell to the end cell. The root
// is anchored at its parent's lower-left corner; the bar starts at the root's left edge, centred
// vertically, and grows to the right.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

class SelectionVisuals : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::RectTransform> visualsRectTransform;
    engine::Handle<engine::UIImage> image;

    engine::Vector2Int startFieldPos() const { return startFieldPos_; }
    // Stays (0, 0) on a hint mark, which is never stretched.
    engine::Vector2Int endFieldPos() const { return endFieldPos_; }
    // The position in the board's colour order that gave the colour; saved with the capsule.
    int colorIndex() const { return colorIndex_; }

    // Sizes the capsule for cells of `size` canvas units and colours it. Runs once, right after
    // the capsule is created under the board's new-capsule parent.
    void Init(float size, engine::Color color, int randomizedColorIndex);
    // `startPos` and `endPos` are cells' top-left corners as FieldGrid.GridPointToScreen gives them.
    void StartSelection(engine::Vector2 startPos, engine::Vector2Int newStartFieldPos);
    void UpdateSelection(engine::Vector2 endPos, engine::Vector2Int newEndFieldPos);
    void SetSelection(engine::Vector2 startPos, engine::Vector2 endPos, engine::Vector2Int newStartFieldPos,
                      engine::Vector2Int newEndFieldPos);
    // The kept capsule's look: alpha 0.65 in 0.25 s.
    void SetColorTransparent();
    // Alpha 0 at once, then 0.65 in 0.25 s.
    void FadeIntoTransparent();
    // Hands the bar, with a centred pivot and its place on screen, to `newParent` and destroys the
    // capsule root.
    engine::RectTransform* TransformIntoDummy(engine::RectTransform* newParent);
    void DestroySelection();

    // The capsule root's rectangle, found on first use.
    engine::RectTransform* rectTransform() const;

private:
    void RecalculateOffsets(float size);

    mutable engine::Handle<engine::RectTransform> cachedRectTransform;
    float cellSize = 0;
    // From a cell's top-left corner to the root's anchored position on that cell's centre.
    engine::Vector2 offset;
    engine::Vector2Int startFieldPos_;
    engine::Vector2Int endFieldPos_;
    int colorIndex_ = 0;
};
