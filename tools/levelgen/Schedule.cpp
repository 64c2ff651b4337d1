#include "Schedule.h"

#include <stdexcept>

namespace {

//                                       R  L  D  U  DR UR DL UL
constexpr DirectionWeights RightDown = {3, 0, 3, 0, 0, 0, 0, 0};
constexpr DirectionWeights Forward = {3, 0, 3, 0, 1, 0, 0, 0};
constexpr DirectionWeights Rising = {3, 0, 3, 0, 2, 1, 0, 0};
constexpr DirectionWeights Backward = {3, 1, 3, 1, 2, 1, 0, 0};
constexpr DirectionWeights AllEight = {3, 2, 3, 2, 2, 2, 1, 1};

// How many levels each mode ships: Classic plays each of 80 themes three times before it repeats.
constexpr int ClassicLevelCount = 240;
constexpr int BlitzLevelCount = 120;
constexpr int QuizLevelCount = 60;

}  // namespace

const Tier& ModeSchedule::TierOf(int levelNumber) const {
    for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier)
        if (tier->fromLevel <= levelNumber) return *tier;
    throw std::logic_error(name + ": no tier for level " + std::to_string(levelNumber));
}

// Each row: from level, rows, columns, words, shortest and longest word, directions, crossings.

// The first levels are small, with five short words running right and down. Each of the three
// rounds of themes then plays larger: the first round keeps to short words on a small grid, the
// second brings longer words, words read backwards and all eight directions, the third the
// largest grids. Play repeats from level 11 so the easy start is not replayed.
ModeSchedule ClassicSchedule() {
    return {"Classic",
            ClassicLevelCount,
            11,
            {
                {1, 8, 8, 5, 3, 6, RightDown, true},
                {4, 8, 8, 5, 3, 6, Forward, true},
                {21, 8, 8, 6, 3, 7, Rising, true},
                {51, 9, 8, 6, 3, 8, Rising, true},
                {81, 9, 9, 7, 6, 8, Backward, true},
                {101, 10, 9, 7, 6, 9, Backward, true},
                {121, 10, 10, 8, 6, 9, AllEight, true},
                {141, 11, 10, 8, 6, 10, AllEight, true},
                {161, 11, 11, 9, 7, 10, AllEight, true},
                {181, 12, 11, 9, 7, 11, AllEight, true},
                {201, 12, 12, 10, 7, 11, AllEight, true},
            }};
}

// Blitz words are found one at a time against the clock, so they never share a letter.
ModeSchedule BlitzSchedule() {
    return {"Blitz",
            BlitzLevelCount,
            1,
            {
                {1, 8, 8, 4, 3, 6, Forward, false},
                {21, 8, 8, 5, 3, 6, Forward, false},
                {41, 9, 9, 6, 4, 7, Backward, false},
                {81, 10, 10, 7, 4, 8, AllEight, false},
                {101, 10, 10, 8, 4, 8, AllEight, false},
            }};
}

ModeSchedule QuizSchedule() {
    return {"Quiz",
            QuizLevelCount,
            1,
            {
                {1, 8, 8, 4, 3, 7, Forward, true},
                {16, 8, 8, 5, 3, 8, Rising, true},
                {31, 9, 9, 6, 3, 9, AllEight, true},
                {46, 10, 10, 7, 3, 10, AllEight, true},
            }};
}
