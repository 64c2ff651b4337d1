/*
 * Replaces the base's slide by animating the strength and tint of the image's material between no
 * blur with white and the full blur. The base's Show and Hide still set the shown flag and raise
 * the events; the overrides here change the picture and, on a hide, finish with HideCanvas.
 */
#include "UIPanels/OtherPanels/BlurPanel.h"

#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"

engine::Graphic* BlurPanel::image() {
    if (!cachedImage) {
        auto* graphic = GetComponent<engine::Graphic>();
        if (!graphic) throw engine::NullReferenceError("A blur panel needs an image on its object");
        // Copied on the first use only, since the cached image skips this block later; a graphic
        // without a material keeps none.
        if (graphic->material()) graphic->SetMaterial(std::make_shared<engine::Material>(*graphic->material()));
        cachedImage = graphic;
    }
    return cachedImage.get();
}

// Like the slides, a new blur replaces one still running, so the panel ends as the last call asked.
void BlurPanel::StopBlur() {
    blur_.Kill(false);
    tint_.Kill(false);
}

void BlurPanel::ShowPanel(bool playAnimation, std::function<void()> animationCallback) {
    StopBlur();
    auto* picture = image();
    if (!playAnimation) {
        Extensions::SetBlurColor(picture, BlurColor);
        Extensions::SetBlurStrength(picture, BlurStrength);
        if (animationCallback) animationCallback();
        return;
    }
    // Starts from no blur even when it cuts a hide short, so the blur runs its whole range.
    Extensions::SetBlurStrength(picture, 0);
    Extensions::SetBlurColor(picture, engine::Color::White());
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(Extensions::DoBlurStrength(picture, BlurStrength, AnimationTime))
        .Join(Extensions::DoBlurColor(picture, BlurColor, AnimationTime));
    if (animationCallback) sequence.OnComplete(std::move(animationCallback));
    // One handle covers strength and tint here because both run in one sequence; tint_ is used by
    // a hide.
    blur_ = sequence;
}

void BlurPanel::HidePanel(bool notifyPanel, bool playAnimation) {
    StopBlur();
    auto* picture = image();
    if (!playAnimation) {
        Extensions::SetBlurColor(picture, engine::Color::White());
        Extensions::SetBlurStrength(picture, 0);
        HideCanvas(notifyPanel);
        return;
    }
    Extensions::SetBlurStrength(picture, BlurStrength);
    Extensions::SetBlurColor(picture, BlurColor);
    blur_ = Extensions::DoBlurStrength(picture, 0, AnimationTime);
    // Both tweens last equally long, so the ending hangs on just one of them and the hook runs
    // once.
    tint_ = Extensions::DoBlurColor(picture, engine::Color::White(), AnimationTime).OnComplete([this, notifyPanel] {
        HideCanvas(notifyPanel);
    });
}
