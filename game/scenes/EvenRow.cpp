/*
 * Counts the switched-on children each frame, then sets their x in child order and leaves y alone.
 */
#include "scenes/EvenRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Shown(const engine::RectTransform* child) {
    return child->gameObject()->activeSelf();
}
}  // namespace

void EvenRow::Update() {
    auto* row = engine::GetRectTransform(gameObject());
    int shown = 0;
    for (int i = 0; i < row->childCount(); ++i) shown += Shown(row->GetChild(i));
    // With nothing shown, the share below would divide by zero.
    if (shown == 0) return;
    const float width = row->rect().width;
    // Width 900 with three shown gives shares of 300 and x of -300, 0 and 300.
    const float share = width / static_cast<float>(shown);
    int place = 0;
    for (int i = 0; i < row->childCount(); ++i) {
        engine::RectTransform* child = row->GetChild(i);
        if (!Shown(child)) continue;
        // About the row's centre, where the children are anchored.
        const float x = (static_cast<float>(place++) + 0.5f) * share - width / 2;
        child->SetAnchoredPosition({x, child->anchoredPosition().y});
    }
}
