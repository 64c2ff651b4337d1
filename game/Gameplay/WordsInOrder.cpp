/*
 * Finds the first word still to be found and judges a board selection against one given word.
 */
#include "Gameplay/WordsInOrder.h"

#include <algorithm>

namespace WordsInOrder {

int FirstUnfound(const WordArray& words) {
    return static_cast<int>(
        std::find_if(words->begin(), words->end(), [](const Word& word) { return !word.isUnlocked; }) -
        words->begin());
}

bool Take(GameField& gameField, const WordArray& words, int index, bool open,
          const GameField::SelectionInfo& selectionInfo) {
    // Bounds are tested before the word is read, so FirstUnfound's answer for a finished list,
    // words->size(), is refused.
    const bool taken = open && index >= 0 && index < static_cast<int>(words->size()) &&
                       selectionInfo.selectedWord == (*words)[static_cast<std::size_t>(index)].word;
    gameField.EndSelection(taken, selectionInfo.fieldLetters);
    if (taken) WordExtensions::UnlockWord(words, index);
    return taken;
}

}  // namespace WordsInOrder
