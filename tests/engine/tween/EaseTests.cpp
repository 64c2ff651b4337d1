// Easing curves: exact ends and the shapes the game relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

struct Midpoint {
    Ease ease;
    double t;
    double expected;
};

// The test of the ends walks this list, so a curve left out of it goes unchecked there.
constexpr Ease kAll[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutBounce};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideProgress) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly, without a tolerance, so a finished curve gives precisely
        // 1 and not a value just short of it.
        EXPECT_EQ(EaseValue(ease, 0), 0);
        EXPECT_EQ(EaseValue(ease, 1), 1);
        EXPECT_EQ(EaseValue(ease, -0.5), 0);
        EXPECT_EQ(EaseValue(ease, 1.5), 1);
    }
}

TEST(EaseTest, KnownValuesInside) {
    // The in-out curves join two halves. InOutQuad at 0.25 is 2 * 0.25² = 0.125, and at 0.75 it is
    // 1 - 2 * 0.25² = 0.875.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InSine, 0.5, 1 - std::cos(M_PI / 4)},
        {Ease::OutSine, 0.5, std::sin(M_PI / 4)},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::OutBounce, 1 / 2.75, 1},  // the first landing
        {Ease::InOutBack, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-9);
    }
}

TEST(EaseTest, BackCurvesOvershootAndMirrorEachOther) {
    double peak = 0;
    // Sampling in steps of 0.01 can miss the true top slightly, which the tolerance below allows
    // for.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0));
    EXPECT_NEAR(peak, 1.1, 0.005);  // about 10% past the end
    EXPECT_LT(EaseValue(Ease::InBack, 0.2), 0);
    // InBack is OutBack turned by half a circle, so its dip below 0 matches the other's rise above
    // 1.
    for (double t : {0.1, 0.4, 0.7})
        EXPECT_NEAR(EaseValue(Ease::InBack, t), 1 - EaseValue(Ease::OutBack, 1 - t), 1e-12);
}

TEST(EaseTest, OutBounceNeverLeavesTheRange) {
    for (int i = 0; i <= 1000; ++i) {
        const double v = EaseValue(Ease::OutBounce, i / 1000.0);
        EXPECT_GE(v, 0);
        // The small margin allows for rounding where the curve touches 1.
        EXPECT_LE(v, 1 + 1e-12);
    }
}
