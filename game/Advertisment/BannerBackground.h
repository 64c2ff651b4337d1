#pragma once
// The backdrop behind the banner, switched on with the banner's size when the banner starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"

class BannerBackground : public engine::Component {
public:
    engine::Handle<engine::UIImage> image;

    void SetState(bool state, engine::Vector2 size);
};
