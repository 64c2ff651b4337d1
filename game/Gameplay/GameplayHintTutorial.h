#pragma once
#include <array>

// The one-time tutorials of the hint buttons.
class GameplayHintTutorial {
public:
    // The Classic records at which the find-letter, rotate and magic-wand buttons appear and their
    // tutorials are offered, in that order.
    static constexpr std::array<int, 3> hintLevelNums{1, 4, 5};
};
