/*
 * Each frame the rows' switches are compared with those the last Arrange() stored, and a
 * difference lays the card out again.
 */
#include "scenes/CardColumn.h"

std::vector<bool> CardColumn::Shown() const {
    std::vector<bool> shown;
    for (const Row& row : rows) {
        // A row without shownBy needs at least one part, since front() on an empty list is
        // undefined.
        const engine::GameObject* object = row.shownBy ? row.shownBy.get() : row.parts.front()->gameObject();
        shown.push_back(object->activeSelf());
    }
    return shown;
}

void CardColumn::Arrange() {
    arranged_ = Shown();
    float height = 2 * padding;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (arranged_[i]) height += rows[i].band;
    auto* card = engine::GetRectTransform(gameObject());
    card->SetSizeDelta({card->sizeDelta().x, height});
    if (shadow) shadow->SetSizeDelta({shadow->sizeDelta().x, height});
    // Measured from the card's centre: padding 20 and bands 100 and 60 give height 200, middles 30
    // and -50.
    float top = height / 2 - padding;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!arranged_[i]) continue;
        const float middle = top - rows[i].band / 2;
        for (const auto& part : rows[i].parts)
            part->SetAnchoredPosition({part->anchoredPosition().x, middle});
        top -= rows[i].band;
    }
}

void CardColumn::LateUpdate() {
    if (Shown() != arranged_) Arrange();
}
