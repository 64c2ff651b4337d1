#pragma once
// The board's geometry: the cell and board size that fit the board area, conversions between
// screen positions and cells, and the animated half-turn of the board.
//
// Cells are (x = column, y = row), row 0 on top; screen positions are pixels with y up; cell sizes
// and the corners GridPointToScreen gives are canvas units (pixels divided by the canvas scale).
// Both conversions measure from the grid's first child, the letter of cell (0, 0), so they hold
// while that letter is in place and unturned.
#include <functional>

#include "UIOther/WidthSizeFitter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

class FieldGrid : public engine::Component {
public:
    // Designer values. The grid layout sits on the grid object; its spacing is taken to be zero.
    engine::Handle<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Handle<engine::RectTransform> backgroundImage;
    engine::Handle<WidthSizeFitter> parentSizeFitter;
    float RotationAnimationTime = 1;
    float AnimationScale = 1;

    engine::Vector2 CellSize() const { return gridLayoutGroup->cellSize(); }
    // The half-turn tween is running.
    bool IsAnimating() const { return isAnimating; }

    // Sizes the cells so the board fits the area (the height decides unless the board would be
    // too wide), lays the letters out and resizes board and background, keeping the top edge.
    void CalculateGridLayout(int rows, int cols);
    // The top-left corner of a cell, in canvas units; any cell, also outside the grid.
    engine::Vector2 GridPointToScreen(engine::Vector2Int cell) const;
    // The cell under a pixel position; not clamped.
    engine::Vector2Int ScreenPointToGrid(engine::Vector2 screenPosition) const;
    // Turns the grid and `transformToAnimateAswell` by 180 degrees with a scale pulse, the letters
    // counter-turning so they stay upright; ends with the grid unturned and calls onComplete.
    void AnimateFieldRotation(std::function<void()> onComplete,
                              engine::RectTransform* transformToAnimateAswell);
    // Letters moved away afterwards are no longer laid out.
    void DisableGridLayout();

private:
    engine::Rect FirstLetterRect() const;
    // The grid's own rectangle and the board area's, found on first use.
    engine::RectTransform* rectTransform() const;
    engine::RectTransform* parentRectTransform() const;

    mutable engine::Handle<engine::RectTransform> cachedRectTransform;
    mutable engine::Handle<engine::RectTransform> cachedParentRectTransform;
    bool isAnimating = false;
};
