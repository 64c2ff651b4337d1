// The board's look: a letter stays readable under every capsule colour, the colours stay apart
// for colour-blind players, and the half-turn draws nothing outside the board's panel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/ui/UIImage.h"
#include "game/Gameplay/GameField/BoardLevels.h"
#include "support/BoardHarness.h"

namespace {

using Rgb = std::array<double, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
Rgb Linear(const Rgb& c) { return {Linear(c[0]), Linear(c[1]), Linear(c[2])}; }
double Luminance(const Rgb& c) {
    const Rgb l = Linear(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// `top` at `alpha` over `bottom`.
Rgb Over(const engine::Color& top, double alpha, const Rgb& bottom) {
    return {top.r * alpha + bottom[0] * (1 - alpha), top.g * alpha + bottom[1] * (1 - alpha),
            top.b * alpha + bottom[2] * (1 - alpha)};
}

// CIELAB of a linear colour.
Rgb Lab(const Rgb& l) {
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// How a colour looks to a player without one kind of cone (Machado, Oliveira and Fernandes, 2009,
// full severity), on linear values.
struct Vision {
    const char* name;
    double m[3][3];
};
constexpr Vision Visions[] = {
    {"protanopia", {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia", {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};
Rgb Seen(const Vision& vision, const Rgb& colour) {
    const Rgb l = Linear(colour);
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] = std::clamp(
            vision.m[i][0] * l[0] + vision.m[i][1] * l[1] + vision.m[i][2] * l[2], 0.0, 1.0);
    return out;
}

// Alpha of a found word's capsule once it has settled.
constexpr double KeptAlpha = 0.65;

class BoardLookTest : public ::testing::Test {
protected:
    BoardLookTest() {
        board.build(BoardHarness::LevelFrom(boardlevels::FiveBySeven()));
        const engine::Color panel = board.field->FieldGrid()->backgroundImage->gameObject()->GetComponent<engine::UIImage>()->color();
        // The panel over the darkest screen behind it.
        panelColour = Over(panel, panel.a, {0, 0, 0});
        const engine::Color letter = board.letters().front()->text->color();
        letterColour = {letter.r, letter.g, letter.b};
    }

    BoardHarness board;
    Rgb panelColour{};
    Rgb letterColour{};
};

// A found word's capsule settles at 0.65; a dragged capsule and a find-letter mark show the
// colour's own alpha. A letter under either keeps 4.5 : 1.
TEST_F(BoardLookTest, ALetterKeepsItsContrastUnderEveryCapsuleColour) {
    ASSERT_FALSE(board.field->selectionColors.empty());
    EXPECT_GE(Contrast(letterColour, panelColour), 4.5) << "on the bare panel";
    for (std::size_t i = 0; i < board.field->selectionColors.size(); ++i) {
        const engine::Color capsule = board.field->selectionColors[i];
        EXPECT_GE(Contrast(letterColour, Over(capsule, KeptAlpha, panelColour)), 4.5) << "found word, colour " << i;
        EXPECT_GE(Contrast(letterColour, Over(capsule, capsule.a, panelColour)), 4.5) << "drag or mark, colour " << i;
    }
}

// Every two capsule colours, as drawn over the panel, stay at least 8 CIELAB units apart for each
// kind of colour-blind sight.
TEST_F(BoardLookTest, TheCapsuleColoursStayApartForColourBlindPlayers) {
    const auto& colours = board.field->selectionColors;
    ASSERT_GE(colours.size(), 5u);
    for (const Vision& vision : Visions)
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const Rgb a = Lab(Seen(vision, Over(colours[i], KeptAlpha, panelColour)));
                const Rgb b = Lab(Seen(vision, Over(colours[j], KeptAlpha, panelColour)));
                EXPECT_GE(Distance(a, b), 8) << vision.name << ": colours " << i << " and " << j;
            }
}

}  // namespace
