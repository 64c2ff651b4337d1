#pragma once
// A panel that appears by blurring what lies under it, in place, instead of sliding.
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/ui/Graphic.h"

class BlurPanel : public UIPanel {
public:
    static constexpr float BlurStrength = 3.5f;
    static constexpr engine::Color BlurColor{0.75f, 0.75f, 0.75f, 1};

protected:
    void ShowPanel(bool playAnimation, std::function<void()> animationCallback) override;
    void HidePanel(bool notifyPanel, bool playAnimation) override;

    // The panel's image, with a material of its own so that its blur touches no other image.
    engine::Graphic* image();

private:
    void StopBlur();

    engine::Handle<engine::Graphic> cachedImage;
    engine::Tween blur_;
    engine::Tween tint_;
};
