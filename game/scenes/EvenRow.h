#pragma once
// Spaces the shown children of a row evenly across its width: each takes the middle of an equal
// share, so a row keeps its look whichever of its buttons are shown.
#include "engine/core/Component.h"

class EvenRow : public engine::Component {
public:
    void Update() override;
};
