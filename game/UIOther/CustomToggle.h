#pragma once
// An on/off switch: a background sprite per state and a sliding handle. A press (the pointer going
// down on it) flips it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

class CustomToggle : public engine::Pressable {
public:
    // Designer values.
    engine::Handle<engine::UIImage> background;
    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;
    engine::Handle<engine::RectTransform> handleRectTransform;
    engine::Vector2 offAnchorPos;
    engine::Vector2 onAnchorPos;
    float animationTime = 0.2f;
    // The state before the first SetState, as the scene gives it.
    bool state = false;

    // Raised with the new state.
    engine::Event<bool> OnStateChange;

    bool State() const { return state; }
    // Sets the state and jumps the visuals to it; raises OnStateChange only if invokeAction.
    void SetState(bool newState, bool invokeAction);

protected:
    void OnPress(const engine::PointerEventData& eventData) override;

private:
    void ChangeVisuals(bool animated);

    engine::Tween handleSlide_;
};
