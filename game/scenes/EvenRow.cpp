#include "scenes/EvenRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void EvenRow::Update() {
    auto* row = engine::GetRectTransform(gameObject());
    std::vector<engine::RectTransform*> shown;
    for (int i = 0; i < row->childCount(); ++i)
        if (engine::RectTransform* child = row->GetChild(i); child->gameObject()->activeSelf()) shown.push_back(child);
    const float width = row->rect().width;
    const float share = width / static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // About the row's centre, where the children are anchored.
        const float x = (static_cast<float>(i) + 0.5f) * share - width / 2;
        shown[i]->SetAnchoredPosition({x, shown[i]->anchoredPosition().y});
    }
}
