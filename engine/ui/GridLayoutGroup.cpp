/*
 * Places children by writing their anchors, size and position. Enabled grids enter a per-runtime
 * list that LayOutAll goes through, while LayoutRebuilder walks the given subtree itself and does
 * not use the list.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
PerRuntime<std::vector<GridLayoutGroup*>> enabledGrids;
}  // namespace

void GridLayoutGroup::SetLayout() {
    int index = 0;
    for (const auto& child : gameObject()->children()) {
        auto* rect = GetRectTransform(child.get());
        // Skipped before the index moves on, so an inactive child leaves no empty cell.
        if (!rect || !child->activeSelf()) continue;
        // With 2 columns, index 3 lands in column 1 of row 1.
        const int column = index % constraintCount_, row = index / constraintCount_;
        ++index;
        const Vector2 pivot = rect->pivot();
        // With both anchors in the parent's top-left corner, the size delta is the whole size and
        // positions count from that corner.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSizeDelta(cellSize_);
        const float left = padding_.left + static_cast<float>(column) * (cellSize_.x + spacing_.x);
        const float top = padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        // The position is that of the pivot, and y grows upward, so the distance down is negated.
        // A first cell of 100 × 100 with a centred pivot and no padding sits at (50, -50).
        rect->SetAnchoredPosition({left + cellSize_.x * pivot.x, -(top + cellSize_.y * (1 - pivot.y))});
    }
}

void GridLayoutGroup::OnEnable() {
    enabledGrids->push_back(this);
}

void GridLayoutGroup::OnDisable() {
    std::erase(*enabledGrids, this);
}

void GridLayoutGroup::LayOutAll() {
    for (GridLayoutGroup* grid : *enabledGrids) grid->SetLayout();
}

namespace {
void RebuildBelow(GameObject& object) {
    for (auto* grid : object.GetComponents<GridLayoutGroup>())
        if (grid->enabled()) grid->SetLayout();
    for (const auto& child : object.children()) RebuildBelow(*child);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) RebuildBelow(*rect->gameObject());
}

}  // namespace engine
