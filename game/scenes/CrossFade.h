#pragma once
// Two graphics in one place: the first fades out as the second fades in, whoever fades the
// second. So the rate-us card's question gives way to the thanks without a band kept empty for
// the thanks until a star is chosen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class CrossFade : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::Graphic> outgoing;
    engine::Handle<engine::Graphic> incoming;

    void LateUpdate() override { outgoing->SetAlpha(1 - incoming->alpha()); }
};
