// Shakes and jumps of a position.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

using detail::TweenerCore;

Vector2 Round(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}

// The factor e is not clamped, so an overshooting ease carries the result past b.
Vector2 Blend(Vector2 a, Vector2 b, double e) {
    return {static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * e),
            static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * e)};
}

struct ShakeShape {
    Vector2 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    ShakeRandomness mode;
};

// Where each swing of a shake ends, as offsets from the start; the last one is the start itself.
std::vector<Vector2> ShakeOffsets(const ShakeShape& shape, double duration) {
    // With vibrato 10 over 0.5 seconds there are 5 swings. The minimum of 2 leaves one real swing
    // plus the return, and keeps the divisor swings - 1 in the fade above zero.
    const int swings = std::max(2, static_cast<int>(shape.vibrato * duration));
    const float randomness = std::clamp(shape.randomness, 0.0f, 180.0f);
    // A randomness of 90 lets a swing stray 90 degrees either way, or 22.5 in Harmonic mode.
    const float spread = shape.mode == ShakeRandomness::Harmonic ? randomness / 4 : randomness;
    std::vector<Vector2> offsets(static_cast<std::size_t>(swings));
    double degrees = Random::Range(0.0f, 360.0f);
    // Stops one short, so the last offset keeps its initial value and leads back to the start.
    for (int i = 0; i + 1 < swings; ++i) {
        // The half turn sends each swing to roughly the opposite side of the one before.
        if (i > 0) degrees += 180 + Random::Range(-spread, spread);
        // For 5 swings the factors are 1, 0.75, 0.5 and 0.25.
        const double fade = shape.fadeOut ? static_cast<double>(swings - 1 - i) / (swings - 1) : 1.0;
        const double radians = degrees * std::numbers::pi / 180;
        offsets[static_cast<std::size_t>(i)] = {
            static_cast<float>(std::cos(radians) * shape.strength.x * fade),
            static_cast<float>(std::sin(radians) * shape.strength.y * fade)};
    }
    return offsets;
}

// Plays a path of offsets fixed at startup. Apply computes the position from p and the stored
// start alone, so steps do not accumulate error, but Startup must have filled offsets_ first.
class ShakeTweenCore final : public detail::AccessorTweenCore<Vector2> {
public:
    ShakeTweenCore(std::function<Vector2()> getter, std::function<void(Vector2)> setter, ShakeShape shape)
        : AccessorTweenCore(std::move(getter), std::move(setter)), shape_(shape) {}

private:
    // The directions are drawn here, when the shake starts, not when it is made.
    void Startup() override {
        start_ = Get();
        // The number of swings depends on duration, so it has to be set before the tween starts.
        offsets_ = ShakeOffsets(shape_, duration);
    }
    // Each swing is eased on its own, so the shake settles into every turn.
    void Apply(double p) override {
        // Both ends restore the exact start, unrounded even when snapping.
        if (p <= 0 || p >= 1) {
            Set(start_);
            return;
        }
        const double swings = static_cast<double>(offsets_.size());
        // With 5 swings, p = 0.5 gives 2.5: index 2, halfway from offset 1 to offset 2. The cap
        // keeps a product that rounds up to the count inside the vector.
        const auto index = std::min(static_cast<std::size_t>(p * swings), offsets_.size() - 1);
        const Vector2 from = index == 0 ? Vector2{} : offsets_[index - 1];
        const double within = p * swings - static_cast<double>(index);
        const Vector2 value = start_ + Blend(from, offsets_[index], EaseValue(ease, within));
        Set(snapping ? Round(value) : value);
    }

    ShakeShape shape_;
    Vector2 start_;
    std::vector<Vector2> offsets_;
};

class JumpTweenCore final : public detail::AccessorTweenCore<Vector2> {
public:
    JumpTweenCore(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float power, int jumps)
        : AccessorTweenCore(std::move(getter), std::move(setter)), end_(end), power_(power), jumps_(jumps) {}

private:
    void Startup() override { start_ = Get(); }
    // Along the straight line from start to end, with a parabola of height `power` over each hop.
    void Apply(double p) override {
        Vector2 value = p <= 0 ? start_ : end_;
        if (p > 0 && p < 1) {
            const double e = EaseValue(ease, p);
            // The fraction of the current hop. With 2 jumps, e = 0.25 gives 0.5, and 4 * 0.5 * 0.5
            // lifts by the full power; e = 0.5 gives 0, back on the line.
            const double hop = e * jumps_ - std::floor(e * jumps_);
            value = Blend(start_, end_, e);
            value.y += static_cast<float>(power_ * 4 * hop * (1 - hop));
        }
        // Unlike the shake, snapping rounds the two ends as well.
        Set(snapping ? Round(value) : value);
    }

    Vector2 start_;
    Vector2 end_;
    float power_;
    int jumps_;
};

}  // namespace

Tweener Tweens::Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float duration,
                      Vector2 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
                      ShakeRandomness randomnessMode) {
    auto core =
        std::make_shared<ShakeTweenCore>(std::move(getter), std::move(setter),
                                         ShakeShape{strength, vibrato, randomness, fadeOut, randomnessMode});
    // A negative duration counts as zero.
    core->duration = std::max(duration, 0.0f);
    core->snapping = snapping;
    return detail::Launch<Tweener>(std::move(core));
}

// A sequence around one linear hop tween, so the jump as a whole eases like any sequence.
Sequence Tweens::Jump(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float power, int numJumps, float duration, bool snapping) {
    auto hops = std::make_shared<JumpTweenCore>(std::move(getter), std::move(setter), endValue, power,
                                                std::max(numJumps, 1));
    hops->duration = std::max(duration, 0.0f);
    hops->snapping = snapping;
    hops->ease = Ease::Linear;
    auto sequence = std::make_shared<detail::SequenceCore>();
    // Only the sequence is launched; the hop tween runs as its child from time 0.
    sequence->Place(hops, 0);
    return detail::Launch<Sequence>(std::move(sequence));
}

}  // namespace engine
