#pragma once
// How each mode's levels grow: grid size, word count, word length and directions by level number.
#include <string>
#include <vector>

#include "Grid.h"

struct Tier {
    int fromLevel = 1;  // the tier holds from this level number to the next tier's
    int rows = 8;
    int columns = 8;
    int wordCount = 5;
    int minWordLength = 3;
    int maxWordLength = 6;
    DirectionWeights directions{};
    bool shareLetters = true;
};

struct ModeSchedule {
    std::string name;  // "Classic", "Blitz" or "Quiz": the folder and the list's file name
    int levelCount = 0;
    int repeatLevelOffset = 1;  // 1-based
    std::vector<Tier> tiers;    // by rising fromLevel, the first from level 1

    const Tier& TierOf(int levelNumber) const;
};

ModeSchedule ClassicSchedule();
ModeSchedule BlitzSchedule();
ModeSchedule QuizSchedule();

// The tutorial's words go right, down and diagonally, in this order, round again past the third.
inline constexpr Direction TutorialDirections[] = {Right, Down, DownRight};
inline constexpr int TutorialSize = 6;
