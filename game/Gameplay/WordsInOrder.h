#pragma once
// Blitz and Quiz take their level's words one at a time, in the level's order.
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/Word.h"

namespace WordsInOrder {

// How many words from the start are found already: the index of the word to find now.
int FirstUnfound(const WordArray& words);

// Answers the board's selection: taken when `open` and its text is exactly that of the word at
// `index` (which is then marked found); refused otherwise, also past the last word.
bool Take(GameField& gameField, const WordArray& words, int index, bool open,
          const GameField::SelectionInfo& selectionInfo);

}  // namespace WordsInOrder
