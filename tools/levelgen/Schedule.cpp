#include "Schedule.h"

#include <stdexcept>

namespace {

//                                       R  L  D  U  DR UR DL UL
constexpr DirectionWeights RightDown = {3, 0, 3, 0, 0, 0, 0, 0};
constexpr DirectionWeights Forward = {3, 0, 3, 0, 1, 0, 0, 0};
constexpr DirectionWeights Rising = {3, 0, 3, 0, 2, 1, 0, 0};
constexpr DirectionWeights Backward = {3, 1, 3, 1, 2, 1, 0, 0};
constexpr DirectionWeights AllEight = {3, 2, 3, 2, 2, 2, 1, 1};

}  // namespace

const Tier& ModeSchedule::TierOf(int levelNumber) const {
    for (auto tier = tiers.rbegin(); tier != tiers.rend(); ++tier)
        if (tier->fromLevel <= levelNumber) return *tier;
    throw std::logic_error(name + ": no tier for level " + std::to_string(levelNumber));
}

// The first levels are small, with five short words running right and down; the grid, the words
// and the directions grow from there. Play repeats from level 11 so the easy start is not replayed.
ModeSchedule ClassicSchedule() {
    return {"Classic",
            60,
            11,
            {
                {.fromLevel = 1,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 5,
                 .maxWordLength = 6,
                 .directions = RightDown},
                {.fromLevel = 4,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 5,
                 .maxWordLength = 6,
                 .directions = Forward},
                {.fromLevel = 11,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 6,
                 .maxWordLength = 7,
                 .directions = Rising},
                {.fromLevel = 16,
                 .rows = 9,
                 .columns = 8,
                 .wordCount = 6,
                 .maxWordLength = 8,
                 .directions = Rising},
                {.fromLevel = 21,
                 .rows = 9,
                 .columns = 9,
                 .wordCount = 7,
                 .minWordLength = 6,
                 .maxWordLength = 8,
                 .directions = Backward},
                {.fromLevel = 26,
                 .rows = 10,
                 .columns = 9,
                 .wordCount = 7,
                 .minWordLength = 6,
                 .maxWordLength = 9,
                 .directions = Backward},
                {.fromLevel = 31,
                 .rows = 10,
                 .columns = 10,
                 .wordCount = 8,
                 .minWordLength = 6,
                 .maxWordLength = 9,
                 .directions = AllEight},
                {.fromLevel = 36,
                 .rows = 11,
                 .columns = 10,
                 .wordCount = 8,
                 .minWordLength = 6,
                 .maxWordLength = 10,
                 .directions = AllEight},
                {.fromLevel = 41,
                 .rows = 11,
                 .columns = 11,
                 .wordCount = 9,
                 .minWordLength = 7,
                 .maxWordLength = 10,
                 .directions = AllEight},
                {.fromLevel = 46,
                 .rows = 12,
                 .columns = 11,
                 .wordCount = 9,
                 .minWordLength = 7,
                 .maxWordLength = 11,
                 .directions = AllEight},
                {.fromLevel = 51,
                 .rows = 12,
                 .columns = 12,
                 .wordCount = 10,
                 .minWordLength = 7,
                 .maxWordLength = 11,
                 .directions = AllEight},
            }};
}

// Blitz words are found one at a time against the clock, so they never share a letter.
ModeSchedule BlitzSchedule() {
    return {"Blitz",
            30,
            1,
            {
                {.fromLevel = 1,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 4,
                 .maxWordLength = 6,
                 .directions = Forward,
                 .shareLetters = false},
                {.fromLevel = 6,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 5,
                 .maxWordLength = 6,
                 .directions = Forward,
                 .shareLetters = false},
                {.fromLevel = 11,
                 .rows = 9,
                 .columns = 9,
                 .wordCount = 6,
                 .minWordLength = 4,
                 .maxWordLength = 7,
                 .directions = Backward,
                 .shareLetters = false},
                {.fromLevel = 21,
                 .rows = 10,
                 .columns = 10,
                 .wordCount = 7,
                 .minWordLength = 4,
                 .maxWordLength = 8,
                 .directions = AllEight,
                 .shareLetters = false},
                {.fromLevel = 26,
                 .rows = 10,
                 .columns = 10,
                 .wordCount = 8,
                 .minWordLength = 4,
                 .maxWordLength = 8,
                 .directions = AllEight,
                 .shareLetters = false},
            }};
}

ModeSchedule QuizSchedule() {
    return {"Quiz",
            20,
            1,
            {
                {.fromLevel = 1,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 4,
                 .maxWordLength = 7,
                 .directions = Forward},
                {.fromLevel = 6,
                 .rows = 8,
                 .columns = 8,
                 .wordCount = 5,
                 .maxWordLength = 8,
                 .directions = Rising},
                {.fromLevel = 11,
                 .rows = 9,
                 .columns = 9,
                 .wordCount = 6,
                 .maxWordLength = 9,
                 .directions = AllEight},
                {.fromLevel = 16,
                 .rows = 10,
                 .columns = 10,
                 .wordCount = 7,
                 .maxWordLength = 10,
                 .directions = AllEight},
            }};
}
