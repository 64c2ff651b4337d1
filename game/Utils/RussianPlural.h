#pragma once
// The form a Russian noun takes after a number: one for 1, 21, 101 (секунда), few for 2–4, 22–24
// (секунды), many for 0, 5–20, 25–30 (секунд); 11–14 take many whatever their last digit.
#include <cstdint>
#include <string_view>

struct NounForms {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

std::string_view PluralForm(std::int64_t number, const NounForms& forms);
