#include "Utils/Extensions.h"

#include <numeric>

float Extensions::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::u16string Extensions::ReplaceLettersWithAsterisks(const std::u16string& text, int amountOfLettersToHide,
                                                       std::optional<std::vector<int>>& hiddenIndexes) {
    std::u16string letters = text;
    std::vector<int> order;
    if (hiddenIndexes) {
        order = *hiddenIndexes;
    } else {
        std::vector<int> positions(text.size());
        std::iota(positions.begin(), positions.end(), 0);
        order = Shuffle(positions);
    }
    const int count = std::min<int>(amountOfLettersToHide, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i) letters.at(static_cast<std::size_t>(order.at(i))) = u'*';
    if (!hiddenIndexes) hiddenIndexes = std::move(order);
    return letters;
}

std::u16string Extensions::ReplaceAsterisksWithCoins(const std::u16string& text) {
    static const std::u16string coin = u"<sprite index=0>";
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'*')
            result += coin;
        else
            result += c;
    }
    return result;
}

std::vector<bool> Extensions::GetAsterisksPositions(const std::u16string& text) {
    std::vector<bool> positions(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) positions[i] = text[i] == u'*';
    return positions;
}
