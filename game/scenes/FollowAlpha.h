#pragma once
// Keeps graphics at the alpha of a leading one, so pieces that belong together fade as one
// picture (the splash's wordmark fades in with its emblem), or, made opposite, at what the leader
// leaves, so one gives way to the other in the same place (the rate-us question to the thanks).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class FollowAlpha : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::Graphic> leader;
    std::vector<engine::Handle<engine::Graphic>> followers;
    // The followers fade out as the leader fades in.
    bool opposite = false;

    // After the tweens of the frame have moved the leader.
    void LateUpdate() override;
};
