/*
 * Chooses a noun form from the last two digits of a number.
 */
#include "Utils/RussianPlural.h"

// The magnitude is taken in unsigned arithmetic, so even the lowest int64 cannot overflow.
std::string_view PluralForm(std::int64_t number, const NounForms& forms) {
    // The sign does not change the noun (−1 градус, −2 градуса).
    const std::uint64_t n =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::uint64_t lastTwo = n % 100, last = n % 10;
    // Must come before the last-digit tests, or 112 would return few.
    if (lastTwo >= 11 && lastTwo <= 14) return forms.many;
    if (last == 1) return forms.one;
    if (last >= 2 && last <= 4) return forms.few;
    return forms.many;
}
