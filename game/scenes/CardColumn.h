#pragma once
// A card as tall as what it shows: its rows stand one under another from its top, a row that is
// switched off gives its band up, and the card with its shadow shrinks to the rows left, staying
// centred where it stands. So a card whose content leaves out a part (the tutorial's win card has
// no progress bar, the first gift no doubled claim) keeps no empty band where that part would be.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class CardColumn : public engine::Component {
public:
    struct Row {
        // Centred in the row's band, in the order drawn (a glow first, under the rest of the card).
        std::vector<engine::Handle<engine::RectTransform>> parts;
        // Canvas units from the row above to the row below.
        float band = 0;
        // The row stands while this is switched on; none: while its first part is.
        engine::Handle<engine::GameObject> shownBy;
    };

    // Designer values.
    std::vector<Row> rows;
    engine::Handle<engine::RectTransform> shadow;
    // Above the first row and under the last.
    float padding = 0;

    // Places the rows shown now and sizes the card to them.
    void Arrange();
    // Arranges again when a row has been switched on or off.
    void LateUpdate() override;

private:
    std::vector<bool> Shown() const;

    std::vector<bool> arranged_;
};
