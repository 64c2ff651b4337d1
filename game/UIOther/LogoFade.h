#pragma once
// The splash logo: fades in when it is created. The logo starts transparent in the scene.
#include "engine/core/Component.h"
#include "engine/ui/UIImage.h"

class LogoFade : public engine::Component {
public:
    static constexpr float FadeTime = 2.0f;

    // Designer value.
    engine::Handle<engine::UIImage> logo;

    void Awake() override;
};
