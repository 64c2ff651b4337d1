#pragma once
// Narrows a wrapped text's rectangle about its centre to the least width that keeps its number
// of lines, so the lines come out about even and the last never holds one word alone. It follows
// the text and the width it was given as they change.
#include <string>

#include "engine/core/Component.h"

class BalancedLines : public engine::Component {
public:
    void LateUpdate() override;

private:
    void Balance();

    bool measured = false;
    // The rectangle's own size beyond its anchors, before any narrowing.
    float fullSizeDelta = 0;
    std::string balancedText;
    float balancedParentWidth = -1;
};
