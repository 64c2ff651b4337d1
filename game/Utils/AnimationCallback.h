#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Relays an event placed in an animation clip of this object to its listeners.
class AnimationCallback : public engine::Component {
public:
    engine::Event<> AnimationCallbackEvent;

    void OnAnimationCallback() { AnimationCallbackEvent.Invoke(); }
};
