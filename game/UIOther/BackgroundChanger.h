#pragma once
// Picks the screen's background by the Classic progress.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BackgroundChanger : public engine::Component {
public:
    // Raised when the win panel closes.
    static inline engine::Event<> OnBackgroundChangeNeeded;
};
