// levelgen [WORDS_FOLDER [ASSETS_FOLDER]]
// Makes the shipped levels, level lists, tutorial level and quiz questions from the word lists.
#include <cstdio>
#include <exception>

#include "Generator.h"

int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: levelgen [WORDS_FOLDER [ASSETS_FOLDER]]\n");
        return 2;
    }
    try {
        const auto lists = ReadCheckedLists(argc > 1 ? argv[1] : LEVELGEN_WORDS_DIR, RussianDictionary());
        Generate(lists, argc > 2 ? argv[2] : FENDRA_ASSETS_DIR);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
