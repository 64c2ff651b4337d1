#pragma once
// A button: a click (press and release over it) raises onClick while it is interactable and no
// canvas group above it has turned interaction off. Code may also raise onClick itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Button final : public Component, public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool interactable_ = true;
};

}  // namespace engine
