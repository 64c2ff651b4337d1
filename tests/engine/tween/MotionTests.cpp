// Shakes, jumps and rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Transform3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFixture.h"

using engine::Ease;
using engine::Quaternion;
using engine::RotateMode;
using engine::ShakeRandomness;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Plays shakes, jumps and turns through the fixture's runtime and checks what they write against
// bounds, exact end points and worked samples. ShakeIt and JumpIt build motions whose lambdas read
// and write the shared position, so a motion starts wherever the one before it left that vector.
// Shakes also log their values in trail, which looping tests clear before they scan it. A motion
// must run to its end before the next case begins, or both would write the same vector.
class MotionTest : public TweenFixture {
protected:
    // The setter logs each value as well as storing it, so a test can look at the whole path and
    // not just the last position.
    engine::Tweener ShakeIt(float duration, Vector2 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut, ShakeRandomness mode) {
        return Tweens::Shake([this] { return position; },
                             [this](Vector2 v) {
                                 position = v;
                                 trail.push_back(v);
                             },
                             duration, strength, vibrato, randomness, snapping, fadeOut, mode);
    }
    engine::Sequence JumpIt(Vector2 end, float power, int jumps, float duration, bool snapping = false) {
        return Tweens::Jump([this] { return position; }, [this](Vector2 v) { position = v; }, end, power,
                            jumps, duration, snapping);
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

    Vector2 position{40, -12};
    std::vector<Vector2> trail;
};

// Gives the unsigned angle in degrees, 0 to 180, from the dot product. Neither vector may have
// zero length, as the division would give NaN; the caller passes offsets about 20 long.
float AngleBetween(Vector2 a, Vector2 b) {
    const double cosine = (a.x * b.x + a.y * b.y) / (a.Magnitude() * b.Magnitude());
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
    return static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi);
}

}  // namespace

TEST_F(MotionTest, ShakeStaysWithinItsStrengthAndEndsOnItsStart) {
    const struct {
        bool fadeOut;
        ShakeRandomness mode;
        bool snapping;
    } cases[] = {
        {true, ShakeRandomness::Full, false},
        {false, ShakeRandomness::Harmonic, false},  // the letter's fall-off shake
        {true, ShakeRandomness::Harmonic, false},
        {false, ShakeRandomness::Full, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.fadeOut);
        const Vector2 start = position;
        trail.clear();
        ShakeIt(0.5f, {30, 30}, 40, 90, c.snapping, c.fadeOut, c.mode);
        Run(0.5);
        float widest = 0;
        for (Vector2 v : trail) {
            widest = std::max(widest, Distance(v, start));
            if (c.snapping) {
                EXPECT_EQ(v.x, std::round(v.x));
            }
        }
        // The strength caps the length of the offset, not each axis on its own: {30, 30} allows 30
        // and not 42.4. Snapping shifts an axis by up to 0.5, about 0.71 in length, hence the
        // wider margin.
        EXPECT_LE(widest, 30 + (c.snapping ? 1.0f : 1e-3f));
        EXPECT_GT(widest, 15);
        EXPECT_EQ(position, start);
    }
}

TEST_F(MotionTest, FadeOutShrinksTheSwings) {
    const struct {
        bool fadeOut;
        bool shrinks;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        const Vector2 start = position;
        trail.clear();
        ShakeIt(1, {50, 50}, 64, 90, false, c.fadeOut, ShakeRandomness::Full);
        Run(1);
        const std::size_t quarter = trail.size() / 4;
        float early = 0, late = 0;
        for (std::size_t i = 0; i < quarter; ++i) early = std::max(early, Distance(trail[i], start));
        // The last entry is the return to the start and not a swing, so it is left out. With 64
        // entries, early covers 0 to 15 and late covers 48 to 62.
        for (std::size_t i = trail.size() - quarter; i + 1 < trail.size(); ++i)
            late = std::max(late, Distance(trail[i], start));
        EXPECT_EQ(late < early * 0.5f, c.shrinks) << early << " " << late;
    }
}

TEST_F(MotionTest, SwingsTurnFromTheOppositeByAtMostTheirRandomness) {
    const struct {
        ShakeRandomness mode;
        // Largest turn allowed for a randomness of 60: the full amount in Full mode, a quarter of
        // it in Harmonic.
        float limit;
    } cases[] = {{ShakeRandomness::Full, 60}, {ShakeRandomness::Harmonic, 15}};
    for (const auto& c : cases) {
        const Vector2 start = position;
        // 8 swings of 0.125 s: every 8th frame ends one.
        ShakeIt(1, {20, 20}, 8, 60, false, false, c.mode);
        std::vector<Vector2> ends;
        // Seven ends are collected, because the eighth swing goes back to the start and has no
        // direction to compare.
        for (int swing = 0; swing < 7; ++swing) {
            Run(0.125);
            ends.push_back(position - start);
        }
        for (std::size_t i = 1; i < ends.size(); ++i) {
            EXPECT_NEAR(ends[i].Magnitude(), 20, 1e-3);
            // Negating the previous end leaves only the random part: a swing at 0 degrees followed
            // by one at 170 is 10 off.
            EXPECT_LE(AngleBetween(ends[i], -ends[i - 1]), c.limit + 1e-3) << i;
        }
        // Finishes the eighth swing, so the next case begins from rest with no earlier shake still
        // writing position.
        Run(0.125);
    }
}

// Seeding twice with the same value makes the generator repeat itself, so the second draw would
// differ from the first if building the shake had used up a random number. No frame is run, so the
// shake never starts.
TEST_F(MotionTest, ShakeDrawsItsDirectionsWhenItStartsNotWhenMade) {
    engine::Random::InitState(77);
    const float expected = engine::Random::Range(-1.0f, 1.0f);
    engine::Random::InitState(77);
    ShakeIt(0.5f, {10, 10}, 10, 90, false, false, ShakeRandomness::Harmonic);
    EXPECT_EQ(engine::Random::Range(-1.0f, 1.0f), expected);
}

TEST_F(MotionTest, ShakeAlongOneAxisLeavesTheOtherAlone) {
    const Vector2 start = position;
    ShakeIt(0.5f, {25, 0}, 20, 90, false, true, ShakeRandomness::Full);
    Run(0.5);
    for (Vector2 v : trail) EXPECT_EQ(v.y, start.y);
}

TEST_F(MotionTest, JumpLandsExactlyOnItsEnd) {
    const struct {
        Vector2 end;
        float power;
        int jumps;
        bool snapping;
    } cases[] = {
        {{12.3f, -1920}, 300, 1, false},  // the letter falling off the board
        {{-50, 80.5f}, 40, 3, false},
        {{7.4f, 7.6f}, 10, 2, true},
    };
    for (const auto& c : cases) {
        position = {40, -12};
        JumpIt(c.end, c.power, c.jumps, 0.75f, c.snapping);
        runtime.Step(0.1);
        runtime.Step(0.3);
        runtime.Step(0.35);
        const Vector2 expected = c.snapping ? Vector2{std::round(c.end.x), std::round(c.end.y)} : c.end;
        EXPECT_EQ(position, expected);
    }
}

TEST_F(MotionTest, EachHopRisesByItsPowerAboveTheStraightLine) {
    position = {0, 0};
    JumpIt({100, -200}, 50, 2, 1);
    // Two hops over 1 s take 0.5 s each. At 0.875 the second hop is three quarters through, so its
    // parabola gives 4 * 0.75 * 0.25 = 0.75 of the power, or 37.5, above a line that is down at
    // -175.
    const struct {
        double at;
        Vector2 expected;
    } samples[] = {
        {0.25, {25, -50 + 50}},  // top of the first hop
        {0.5, {50, -100}},       // between the hops: on the line
        {0.75, {75, -150 + 50}},
        {0.875, {87.5f, -175 + 37.5f}},
    };
    double clock = 0;
    for (const auto& s : samples) {
        Run(s.at - clock);
        clock = s.at;
        EXPECT_NEAR(position.x, s.expected.x, 1e-3) << s.at;
        EXPECT_NEAR(position.y, s.expected.y, 1e-3) << s.at;
    }
}

TEST_F(MotionTest, FallOffTurnsWithTheJumpAfterTheShake) {
    // A removed letter: a shake, then a jump off the bottom with a turn joined at its start.
    Quaternion rotation;
    bool hidden = false;
    const Vector2 start = position;
    auto sequence = Tweens::NewSequence();
    // The turn joins the jump placed just before it, so it spans 0.25 to 0.75 s while the jump
    // spans 0.25 to 1.25 s and sets the total.
    sequence.Append(ShakeIt(0.25f, {100, 100}, 100, 90, false, false, ShakeRandomness::Harmonic))
        .Append(JumpIt({start.x + 20, -1920}, 300, 1, 1).OnComplete([&] { hidden = true; }))
        .Join(
            Tweens::Rotate([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, {0, 0, -25}, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Run(0.25);
    EXPECT_EQ(position, start);
    EXPECT_EQ(rotation, Quaternion::Identity());
    Run(0.25);
    EXPECT_GT(Quaternion::Angle(rotation, Quaternion::Identity()), 1);
    Run(0.75);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(position, (Vector2{start.x + 20, -1920}));
    EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(0, 0, -25)), 0.01f);
}

TEST_F(MotionTest, RotationModes) {
    const struct {
        const char* what;
        Vector3 start;
        Vector3 end;
        // Fast takes the shorter arc, so 350 to 10 is a turn of 20 and not of -340. FastBeyond360
        // keeps the whole angle: 720 covers 180 in a quarter of the time. LocalAxisAdd turns on
        // from the current rotation: 30 + 360 / 2 = 210.
        RotateMode mode;
        bool relative;
        double at;  // of a 1 s linear turn
        Vector3 expected;
    } cases[] = {
        {"shortest way over 0", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, false, 0.5, {0, 0, 0}},
        {"shortest way back over 0", {0, 0, 10}, {0, 0, 350}, RotateMode::Fast, false, 0.25, {0, 0, 5}},
        {"shortest way, relative", {0, 0, 30}, {0, 0, 60}, RotateMode::Fast, true, 1, {0, 0, 90}},
        {"two whole turns, a quarter in",
         {0, 0, 0},
         {0, 720, 0},
         RotateMode::FastBeyond360,
         false,
         0.25,
         {0, 180, 0}},
        {"two whole turns, an eighth in",
         {0, 0, 0},
         {0, 720, 0},
         RotateMode::FastBeyond360,
         false,
         0.125,
         {0, 90, 0}},
        {"two whole turns end where they began",
         {0, 0, 0},
         {0, 720, 0},
         RotateMode::FastBeyond360,
         false,
         1,
         {0, 0, 0}},
        {"beyond 360, relative", {0, 0, 45}, {0, 0, 90}, RotateMode::FastBeyond360, true, 1, {0, 0, 135}},
        {"added to the current one, halfway",
         {0, 0, 30},
         {0, 0, 360},
         RotateMode::LocalAxisAdd,
         false,
         0.5,
         {0, 0, 210}},
        {"added to the current one, at the end",
         {0, 0, 30},
         {0, 0, 360},
         RotateMode::LocalAxisAdd,
         false,
         1,
         {0, 0, 30}},
    };
    for (const auto& c : cases) {
        Quaternion rotation = Quaternion::Euler(c.start);
        Tweens::Rotate([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, c.end, 1, c.mode)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        Run(c.at);
        EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(c.expected)), 0.05f) << c.what;
        // Plays out the rest plus a frame, since the lambdas refer to the local rotation, which
        // ends with this pass of the loop.
        Run(1 - c.at + kFrame);
    }
}
