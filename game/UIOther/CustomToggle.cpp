/*
 * Flips or sets the state, tells the listeners, and only then draws, so the visuals follow
 * whatever state the listeners leave.
 */
#include "UIOther/CustomToggle.h"

#include "Sounds/AudioManager.h"
#include "engine/tween/Shortcuts.h"

void CustomToggle::OnPress(const engine::PointerEventData&) {
    state = !state;
    OnStateChange.Invoke(state);
    ChangeVisuals(true);
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.ButtonClickSound(), 1);
}

void CustomToggle::SetState(bool newState, bool invokeAction) {
    state = newState;
    if (invokeAction) OnStateChange.Invoke(newState);
    // A listener may have changed the state again.
    ChangeVisuals(false);
}

void CustomToggle::ChangeVisuals(bool animated) {
    // Stops a running slide where it is, without completing it: it cannot overwrite a jump, and a
    // new slide starts from the handle's present place.
    handleSlide_.Kill(false);
    background->SetSprite(state ? spriteOn : spriteOff);
    const engine::Vector2 target = state ? onAnchorPos : offAnchorPos;
    engine::RectTransform* handle = handleRectTransform.operator->();
    if (!animated) {
        handle->SetAnchoredPosition(target);
        return;
    }
    handleSlide_ = engine::DOAnchorPos(handle, target, animationTime);
}
