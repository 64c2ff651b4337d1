#pragma once
// The rate-us overlay.
#include <array>

#include "UIPanels/Abstraction/UIPanel.h"

class RateUsPanel : public UIPanel {
public:
    // The Classic records at which the game asks for a rating.
    static constexpr std::array<int, 2> RateLevelIndexes{11, 30};

    // No rating given yet and the Classic record is one of RateLevelIndexes; computed at each read.
    static bool CanAskForRate();
};
