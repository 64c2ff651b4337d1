/*
 * Sizes the letter board, converts between cells and points, and plays the board's rotation.
 * CalculateGridLayout must run first, as the conversions use its cell size and the place of the
 * first letter. Columns count from the left and rows from the top, while the y of points grows
 * upwards. Nothing is stored about the board's position; it is read from the first letter on each
 * conversion.
 */
#include "Gameplay/GameField/FieldGrid.h"

#include <cmath>

#include "UIOther/MainCanvas.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

using engine::Vector2;

engine::RectTransform* FieldGrid::rectTransform() const {
    // Looked up on first use and kept, which is why a const method can fill it.
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}

engine::RectTransform* FieldGrid::parentRectTransform() const {
    if (!cachedParentRectTransform) cachedParentRectTransform = rectTransform()->parent();
    return cachedParentRectTransform.operator->();
}

void FieldGrid::CalculateGridLayout(int rows, int cols) {
    // The parent's rectangle is read next, so its size must be brought up to date first. Both rows
    // and cols must be above zero, as they are divisors.
    parentSizeFitter->UpdateSize();
    const engine::Rect area = parentRectTransform()->rect();
    const engine::RectOffset& padding = gridLayoutGroup->padding();
    const float columns = static_cast<float>(cols);
    // Cells are square and the tighter side decides. In an area of 600 by 800 without padding, 8
    // rows give 100; 5 columns then fit, but 8 would need 800, so the cell becomes 75.
    float cell = (area.height - padding.vertical()) / static_cast<float>(rows);
    if (cell * columns > area.width - padding.horizontal())
        cell = (area.width - padding.horizontal()) / columns;

    gridLayoutGroup->SetCellSize({cell, cell});
    gridLayoutGroup->SetConstraintCount(cols);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());

    const Vector2 size{cell * columns + padding.horizontal(),
                       cell * static_cast<float>(rows) + padding.vertical()};
    backgroundImage->SetSizeDelta(size);
    // Resized about the top edge, so the board hangs from the top of its area.
    Extensions::SetPivot(rectTransform(), {0.5f, 1});
    rectTransform()->SetSizeDelta(size);
    // The pivot returns to the centre, so that the rotation turns the board about its middle.
    Extensions::SetPivot(rectTransform(), {0.5f, 0.5f});
}

engine::Rect FieldGrid::FirstLetterRect() const {
    // Needs at least one letter, and child 0 has to be the one in the top left cell.
    return Extensions::GetScreenRect(rectTransform()->GetChild(0));
}

Vector2 FieldGrid::GridPointToScreen(engine::Vector2Int cell) const {
    const engine::Rect first = FirstLetterRect();
    const float s = MainCanvas::scaleFactor();
    const Vector2 c = CellSize();
    // The top left corner of the cell in canvas units, which are pixels divided by the scale. With
    // the first letter at x = 40, scale 2 and cells of 100, column 3 starts at 20 + 300 = 320.
    return {first.x / s + c.x * static_cast<float>(cell.x),
            (first.y + first.height) / s - c.y * static_cast<float>(cell.y)};
}

engine::Vector2Int FieldGrid::ScreenPointToGrid(Vector2 screenPosition) const {
    const engine::Rect first = FirstLetterRect();
    const float s = MainCanvas::scaleFactor();
    const Vector2 c = CellSize();
    // Takes pixels and does not clamp, so callers must check the range. With the same numbers x =
    // 700 gives 3.3 and column 3, while x = 30 gives -0.05, which floor turns into -1 where a
    // plain cast would give 0.
    const float column = std::floor((screenPosition.x / s - first.x / s) / c.x);
    const float row = std::floor(((first.y + first.height) / s - screenPosition.y / s) / c.y);
    return {static_cast<int>(column), static_cast<int>(row)};
}

void FieldGrid::AnimateFieldRotation(std::function<void()> onComplete,
                                     engine::RectTransform* transformToAnimateAswell) {
    isAnimating = true;
    const float half = RotationAnimationTime * 0.5f;
    // Scaling takes four fifths of a quarter turn: 0.4 s when half is 0.5 s.
    const float s = half / 5 * 4;
    auto* grid = rectTransform();
    auto* other = transformToAnimateAswell;
    // The parts are linear, so the ease set on the whole sequence is the only one shaping the
    // motion.
    const auto linear = [](engine::Tweener tween) { return tween.SetEase(engine::Ease::Linear); };

    auto turn = engine::Tweens::NewSequence();
    const auto turnTo = [&](float at, float degrees) {
        turn.Insert(at, linear(engine::DORotate(grid, {0, 0, degrees}, half)));
        turn.Insert(at, linear(engine::DORotate(other, {0, 0, degrees}, half)));
        // The letters turn back as the grid turns, so they stay upright.
        for (int i = 0; i < grid->childCount(); ++i)
            if (auto* letter = grid->GetChild(i))
                turn.Insert(at, linear(engine::DOLocalRotate(letter, {0, 0, -degrees}, half)));
    };
    // Two quarter turns fix the direction, which a single turn to 180 would leave open.
    turnTo(0, 90);
    turn.Insert(0, linear(engine::DOScale(grid, AnimationScale, s)));
    turn.Insert(0, linear(engine::DOScale(other, AnimationScale, s)));
    turnTo(half, 180);
    turn.Insert(half, linear(engine::DOScale(other, 1.0f, s)));
    // Starts late so as to end with the turn: from 0.6 to 1.0 s in that example, while the other
    // transform is back at its size by 0.9 s.
    turn.Insert(2 * half - s, linear(engine::DOScale(grid, 1.0f, s)));

    const engine::Handle<FieldGrid> self(this);
    turn.SetEase(engine::Ease::OutQuad)
        .SetTarget(grid)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (!self) return;
            self->rectTransform()->SetLocalRotation(engine::Quaternion::Identity());
            // Cleared before the callback, which therefore sees the board at rest and may start
            // another rotation.
            self->isAnimating = false;
            if (onComplete) onComplete();
        });
}

void FieldGrid::DisableGridLayout() {
    // The letters stay where the last layout put them and can then be moved one by one.
    gridLayoutGroup->SetEnabled(false);
}
