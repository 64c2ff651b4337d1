/*
 * Keeps the one pointer that holds a pressable down and whether it is still over it, and works out
 * the pressed look from these on demand; a button adds the click, checked again for
 * interactability when it arrives.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Pressable::pressed() const {
    return pointer_ && over_ && TakesPresses();
}

void Pressable::OnPointerDown(const PointerEventData& eventData) {
    // A second finger leaves the first as the holder, yet OnPress still runs for it.
    if (!pointer_) {
        pointer_ = eventData.pointerId;
        over_ = true;
    }
    OnPress(eventData);
}

void Pressable::OnPointerUp(const PointerEventData& eventData) {
    if (pointer_ == eventData.pointerId) pointer_.reset();
}

void Pressable::OnPointerExit(const PointerEventData& eventData) {
    if (pointer_ == eventData.pointerId) over_ = false;
}

void Pressable::OnPointerEnter(const PointerEventData& eventData) {
    if (pointer_ == eventData.pointerId) over_ = true;
}

void Pressable::OnDisable() {
    pointer_.reset();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
