#include "scenes/FollowAlpha.h"

void FollowAlpha::LateUpdate() {
    const engine::Graphic* lead = leader.get();
    if (!lead) return;
    for (const auto& handle : followers)
        if (engine::Graphic* follower = handle.get()) follower->SetAlpha(lead->alpha());
}
