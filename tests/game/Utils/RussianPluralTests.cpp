// The noun's form after a number, as Russian chooses it by the number's last one or two digits.
#include <gtest/gtest.h>

#include <string>

#include "Utils/RussianPlural.h"

TEST(RussianPluralTest, TheNounTakesTheFormItsNumberAsksFor) {
    constexpr NounForms Seconds{"секунда", "секунды", "секунд"};
    const struct Case {
        long long number;
        const char* form;
    } cases[] = {
        {1, "секунда"},   {2, "секунды"},   {4, "секунды"},   {5, "секунд"},     {0, "секунд"},
        {11, "секунд"},   {12, "секунд"},   {13, "секунд"},   {14, "секунд"},    {21, "секунда"},
        {22, "секунды"},  {25, "секунд"},   {30, "секунд"},   {101, "секунда"},  {111, "секунд"},
        {112, "секунд"},  {122, "секунды"}, {1000, "секунд"}, {-1, "секунда"},   {-22, "секунды"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralForm(c.number, Seconds), c.form) << c.number;
}
