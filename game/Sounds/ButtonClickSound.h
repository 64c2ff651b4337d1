#pragma once
// Gives the button on the same object the click sound.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

class ButtonClickSound : public engine::Component {
public:
    // Fails with a null reference when the object has no button.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button& ThisButton();

    engine::Handle<engine::Button> cachedButton;
    engine::ListenerId clickListener_ = 0;
};
