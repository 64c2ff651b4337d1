// A level file: either it reads as a level with every located word lying on its own letters, or
// it is refused with LevelFormatError, and nothing else happens.
#include <cstdlib>

#include "FuzzSupport.h"
#include "Levels/Level.h"
#include "engine/text/Culture.h"

// Builds a Level from each input under the ru_RU culture, set once before the first input, then
// checks its located words against the letter grid. LevelFormatError is the one exception caught;
// another would end the run as a finding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::Culture::SetCurrent("ru_RU");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::TextAsset asset{"level.json", std::string(fuzz::Text(data, size))};
    try {
        const Level level(&asset);
        const auto& grid = level.LetterField;
        for (const Level::Word& word : level.Words) {
            if (!word.letterIndexes) continue;
            const auto& cells = *word.letterIndexes;
            fuzz::Require(cells.size() == word.wordText.size(), "a located word has one cell per letter");
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // The grid takes y before x. This check must stay ahead of the access below, which
                // uses the same pair.
                fuzz::Require(grid.Contains(cells[i].y, cells[i].x), "a located word lies inside the grid");
                const Level::Letter& letter = grid(cells[i].y, cells[i].x);
                fuzz::Require(letter.letter == word.wordText[i], "a located word lies on its own letters");
                fuzz::Require(letter.oqupiedByWord, "a located word's cells are covered");
                if (i < 2) continue;
                // The first two cells set the step: after (2,1) and (3,2) it is (1,1), so the
                // third must be (4,3).
                fuzz::Require(cells[i] - cells[i - 1] == cells[1] - cells[0], "a located word runs straight");
            }
            if (cells.size() >= 2) {
                const auto step = cells[1] - cells[0];
                // Steps of -1 to 1 on both axes, without (0,0), leave 3 × 3 - 1 = 8.
                fuzz::Require(std::abs(step.x) <= 1 && std::abs(step.y) <= 1 && !(step.x == 0 && step.y == 0),
                              "a located word runs in one of eight directions");
            }
        }
    } catch (const LevelFormatError&) {
    }
    return 0;
}
