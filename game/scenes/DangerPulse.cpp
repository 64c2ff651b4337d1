/*
 * Polls the clock each frame and compares its floored time with the last beaten second, so a beat
 * fires once per second however many frames it spans.
 */
#include "scenes/DangerPulse.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/Shortcuts.h"

namespace {
// The beat swells quickly and settles slower.
constexpr float SwellShare = 0.4f;
}  // namespace

void DangerPulse::Update() {
    const BlitzWordsTimer* clock = timer.get();
    if (!clock || clock->isInAnimation() || clock->timer() >= BlitzWordsTimer::DangerTime) {
        // Forgetting the second lets the next danger frame beat at once.
        beatenSecond = -1;
        return;
    }
    const int second = static_cast<int>(std::floor(clock->timer()));
    if (second == beatenSecond) return;
    beatenSecond = second;
    Beat();
}

void DangerPulse::Beat() {
    for (const auto& handle : targets) {
        engine::RectTransform* target = handle.get();
        if (!target) continue;
        // A beat still running would fight the new one over the scale.
        engine::Tweens::Kill(target);
        target->SetLocalScale(engine::Vector3::One());
        engine::Tweens::NewSequence()
            .Append(engine::DOScale(target, pulseScale, pulseTime * SwellShare))
            .Append(engine::DOScale(target, 1.0f, pulseTime * (1 - SwellShare)))
            .SetTarget(target);
    }
}
