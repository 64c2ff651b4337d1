#pragma once
// A button that carries a number and reports it when pressed (the pointer going down on it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

class IndexableButton : public engine::Pressable {
public:
    // Designer value.
    int index = 0;

    // Raised with `index` on every press.
    engine::Event<int> OnClick;

protected:
    void OnPress(const engine::PointerEventData& eventData) override;
};
