#pragma once
// A button that carries a number and reports it when pressed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class IndexableButton : public engine::Component, public engine::IPointerDownHandler {
public:
    // Designer value.
    int index = 0;

    // Raised with `index` on every press.
    engine::Event<int> OnClick;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
};
