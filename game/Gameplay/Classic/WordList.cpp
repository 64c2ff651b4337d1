/*
 * Turns the level's words into one line of coloured text and answers where each character of it
 * lies. UpdateTextField rebuilds the text together with the start indexes and coin flags, so the
 * three agree with one another, then shrinks the font until the words fit. The position methods
 * read the layout of that text and so need an UpdateTextField call before them. Masked forms
 * outlive a rebuild, which keeps the same letters hidden from one draw to the next.
 */
#include "Gameplay/Classic/WordList.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/ui/RectTransform.h"

namespace {

// RRGGBBAA, each channel × 255 truncated to a byte.
std::string HexOf(engine::Color color) {
    // 1.0 gives FF and 0.5 gives 127, or 7F. The clamp keeps each channel at two digits, so eight
    // digits and the terminator fill the buffer exactly.
    const auto byte = [](float channel) { return std::clamp(static_cast<int>(channel * 255), 0, 255); };
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return hex;
}

int HiddenLetters(std::size_t length) {
    // Without this test length - 1 would wrap round and pick the last entry. A word of 5 letters
    // hides 2, and one of 12 or more hides 6.
    if (length == 0) return 0;
    return WordList::hiddenLettersPerChar[std::min<std::size_t>(length - 1, 11)];
}

}  // namespace

void WordList::UpdateTextField(const WordArray& words, const std::string& themeName) {
    if (!words) throw std::invalid_argument("The word list needs a word array");
    const auto& culture = engine::Culture::Current();
    const std::size_t count = words->size();
    CoinPositions_.assign(count, {});
    wordStartIndexes_.assign(count, 0);
    std::vector<std::string> parts;
    if (!asterisksStrings) asterisksStrings.emplace(count);
    // Only ever the same array; a longer one gets entries for its extra words.
    if (asterisksStrings->size() < count) asterisksStrings->resize(count);

    std::vector<int> lengths;
    int start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Word& word = (*words)[i];
        const engine::Color color = word.isUnlocked ? unlockedColor : defaultColor;
        const std::u16string upper = culture.ToUpper(word.word);
        wordStartIndexes_[i] = start;
        std::u16string& masked = (*asterisksStrings)[i];
        // Empty means not drawn yet. A mask is never rebuilt, so setting a word's hidden flag
        // after this point has no effect on it.
        if (masked.empty())
            masked = word.hidden ? Extensions::ReplaceLettersWithAsterisks(upper, HiddenLetters(upper.size()),
                                                                          word.hiddenLetters)
                                 : upper;
        // Taken from the mask even for a found word, so its coin flags stay set although the line
        // now shows its letters.
        CoinPositions_[i] = Extensions::GetAsterisksPositions(masked);
        const std::u16string shown = Extensions::ReplaceAsterisksWithCoins(word.isUnlocked ? upper : masked);
        parts.push_back("<color=#" + HexOf(color) + ">" + engine::ToUtf8(shown) + "</color>");
        lengths.push_back(static_cast<int>(masked.size()));
        // The extra one is the space between words: lengths 4, 3 and 5 give starts 0, 5 and 9.
        start += lengths.back() + 1;
    }

    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? " " : "") + parts[i];
    wordsText->SetText(line);
    // The lengths are counted without the colour tags, as the laid-out characters are.
    FitFontSize(*wordsText, maxWordsFontSize, lengths);

    const std::u16string title = culture.ToUpper(engine::ToUtf16(themeName));
    themeText->SetText(engine::ToUtf8(title));
    // The title is passed as one word, spaces included, so it has to stay on a single line as a
    // whole.
    FitFontSize(*themeText, maxThemeFontSize, {static_cast<int>(title.size())});
}

void WordList::FitFontSize(engine::Text& text, float largest, const std::vector<int>& wordLengths) {
    float size = largest;
    text.SetFontSize(size);
    // Each new size lays the text out differently, so the fit is tested again after each step. At
    // size 1 the loop stops whether or not the text fits.
    while (size > 1 && !Fits(text, wordLengths)) {
        size -= 1;
        text.SetFontSize(size);
    }
}

bool WordList::Fits(engine::Text& text, const std::vector<int>& wordLengths) {
    const engine::TextInfo& info = text.textInfo();
    if (info.characterCount == 0) return true;
    engine::Font& font = text.font();
    const float size = text.fontSize();
    // The first line takes ascent plus descent, each further one a line height. With 0.9, 0.2 and
    // 1.2, three lines at size 40 need (1.1 + 2.4) × 40 = 140.
    const float height = (font.Ascent() + font.Descent() + font.LineHeight() * static_cast<float>(info.lineCount - 1)) * size;
    const engine::Rect area = engine::GetRectTransform(text.gameObject())->rect();
    if (height > area.height) return false;
    // A word wider than a line is broken inside; every other word stays on one line.
    int at = 0;
    for (int length : wordLengths) {
        // Compares the lines of a word's first and last characters. Empty words, and words
        // reaching past the laid-out characters, are passed over.
        if (length > 0 && at + length - 1 < info.characterCount &&
            info.characterInfo[static_cast<std::size_t>(at)].lineNumber !=
                info.characterInfo[static_cast<std::size_t>(at + length - 1)].lineNumber)
            return false;
        at += length + 1;
    }
    return true;
}

const engine::TextCharacterInfo& WordList::Character(int letterIndex) {
    const engine::TextInfo& info = wordsText->textInfo();
    // An index past the laid-out text throws instead of reading beyond the array.
    if (letterIndex < 0 || letterIndex >= info.characterCount)
        throw std::out_of_range("The word list has no character " + std::to_string(letterIndex));
    return info.characterInfo[static_cast<std::size_t>(letterIndex)];
}

engine::Vector3 WordList::GetLetterWorldPosition(int letterIndex) {
    const engine::TextCharacterInfo& c = Character(letterIndex);
    // Uses the baseline and not the bottom of the box, so letters that reach below the line still
    // land level with the others.
    return engine::GetRectTransform(wordsText->gameObject())->TransformPoint({c.bottomLeft.x, c.baseLine, 0});
}

engine::Vector3 WordList::GetLetterMiddlePoint(int letterIndex) {
    const engine::TextCharacterInfo& c = Character(letterIndex);
    return engine::GetRectTransform(wordsText->gameObject())->TransformPoint((c.bottomLeft + c.topRight) * 0.5f);
}

float WordList::GetLetterHeight(int letterIndex) {
    const engine::TextCharacterInfo& c = Character(letterIndex);
    return c.topRight.y - c.bottomLeft.y;
}

float WordList::GetFontSize() const { return wordsText->fontSize(); }

FlyingLetter::FlyingLetterData WordList::LandingOn(int letterIndex, char16_t letter, float initialFontSize) {
    // Upper-cased with the same culture as the line, so the landing letter matches the one drawn
    // there.
    return {.letter = engine::ToUtf8(std::u16string(1, engine::Culture::Current().ToUpper(letter))),
            .initialFontSize = initialFontSize,
            .endFontSize = GetFontSize(),
            .endPos = GetLetterWorldPosition(letterIndex),
            .endColor = GetColor()};
}
