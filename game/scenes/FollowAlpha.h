#pragma once
// Keeps graphics at the alpha of a leading one, so pieces that belong together fade as one
// picture: the splash's wordmark fades in with its emblem.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class FollowAlpha : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::Graphic> leader;
    std::vector<engine::Handle<engine::Graphic>> followers;

    // After the tweens of the frame have moved the leader.
    void LateUpdate() override;
};
