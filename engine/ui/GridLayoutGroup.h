#pragma once
// Lays the active children of its object out in cells of one size, row by row from the top-left
// corner with a fixed number of columns, inside the padding. It runs every frame while enabled,
// and at once through LayoutRebuilder.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

class GridLayoutGroup final : public Component {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }
    // The fixed column count (at least 1).
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int columns) { constraintCount_ = columns < 1 ? 1 : columns; }

    // Places the children now.
    void SetLayout();

    void OnEnable() override;
    void OnDisable() override;

    // The per-frame layout of every enabled grid.
    static void LayOutAll();

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    RectOffset padding_;
    int constraintCount_ = 2;
};

class LayoutRebuilder {
public:
    // Lays out the grid on `rect`'s object and every grid below it, now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
