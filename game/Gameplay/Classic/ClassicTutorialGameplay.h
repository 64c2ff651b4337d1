#pragma once
// The guided first Classic level.
#include "Gameplay/Gameplay.h"
#include "engine/core/Event.h"

class ClassicTutorialGameplay : public Gameplay {
public:
    // The letters of an accepted word have landed; carries the index of the word to show next.
    static inline engine::Event<int> OnSelectWordAnimationComplete;
    // Raised right after each accepted word.
    static inline engine::Event<> OnSelectionEnd;
};
