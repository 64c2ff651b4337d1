/*
 * Hands the leader's alpha, or one minus it, to the followers each frame, skipping empty handles.
 */
#include "scenes/FollowAlpha.h"

void FollowAlpha::LateUpdate() {
    const engine::Graphic* lead = leader.get();
    if (!lead) return;
    const float alpha = opposite ? 1 - lead->alpha() : lead->alpha();
    for (const auto& handle : followers)
        if (engine::Graphic* follower = handle.get()) follower->SetAlpha(alpha);
}
