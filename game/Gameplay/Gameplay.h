#pragma once
// The contract every game mode fulfils.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Gameplay : public engine::Component {
public:
    // Sent once per level end through the mode's level-end event.
    struct LevelEndInfo {
        int CompletedWords = 0;
        int StarMultiplier = 0;
        bool ShowStars = false;
    };

    // The level in progress changed and is to be stored.
    static inline engine::Event<> OnLevelChanged;
};
