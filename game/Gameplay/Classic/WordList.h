#pragma once
// The Classic word list: the theme title and one rich-text line of the level's words, coloured
// once found, hidden letters shown as coin icons, and where each character of that line lies, for
// the letters and coins that fly to and from it. The line's font size shrinks until every word
// fits the text's rectangle whole.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/GameField/FlyingLetter.h"
#include "Gameplay/GameField/Word.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class WordList : public engine::Component {
public:
    // Hidden letters of a word of length n: entry min(n - 1, 11).
    static constexpr std::array<int, 12> hiddenLettersPerChar{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};

    // Designer values.
    engine::Handle<engine::Text> themeText;
    engine::Handle<engine::Text> wordsText;
    engine::Color defaultColor;
    engine::Color unlockedColor;
    // Both texts take the largest whole size up to these at which they fit their rectangles.
    float maxThemeFontSize = 64;
    float maxWordsFontSize = 48;

    // Rebuilds the title, the line, the word start indexes and the coin positions. Fills a hidden
    // word's letter order the first time it is shown, so a resumed level hides the same letters.
    void UpdateTextField(const WordArray& words, const std::string& themeName);

    // Character indexes count every letter, coin icon and separating space of the line; colour
    // tags are no characters. Positions are those of the line as last laid out.
    const std::vector<int>& wordStartIndexes() const { return wordStartIndexes_; }
    // Per word, per character: the character is a coin icon.
    const std::vector<std::vector<bool>>& CoinPositions() const { return CoinPositions_; }

    // Where a flying letter lands: the character's left edge on its baseline, in world space.
    engine::Vector3 GetLetterWorldPosition(int letterIndex);
    // Where a coin starts: the middle of the character's box, in world space.
    engine::Vector3 GetLetterMiddlePoint(int letterIndex);
    // The character's height in the text's own units.
    float GetLetterHeight(int letterIndex);
    float GetFontSize() const;
    engine::Color GetColor() const { return unlockedColor; }
    // The flight of a found board letter (its level character) onto character `letterIndex`: it
    // lands upper-cased, at the line's size, in the found words' colour.
    FlyingLetter::FlyingLetterData LandingOn(int letterIndex, char16_t letter, float initialFontSize);

private:
    const engine::TextCharacterInfo& Character(int letterIndex);
    // The largest whole size from `largest` down at which the text fits its rectangle with no word
    // broken across lines; `wordLengths` are the characters of each word, one space between them.
    static void FitFontSize(engine::Text& text, float largest, const std::vector<int>& wordLengths);
    static bool Fits(engine::Text& text, const std::vector<int>& wordLengths);

    std::vector<int> wordStartIndexes_;
    // Each word's upper-case form with its hidden letters as '*', fixed the first time it is drawn.
    std::optional<std::vector<std::u16string>> asterisksStrings;
    std::vector<std::vector<bool>> CoinPositions_;
};
