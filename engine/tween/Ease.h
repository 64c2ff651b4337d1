#pragma once
// Easing curves: linear progress in [0, 1] to eased progress. Every curve starts at exactly 0 and
// ends at exactly 1; the Back curves overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Progress outside [0, 1] is clamped.
double EaseValue(Ease ease, double t);

}  // namespace engine
