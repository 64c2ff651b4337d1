#pragma once
// The row of hint buttons that every gameplay template places beside its board: rotate, watch an
// ad, magic wand and find letter, round, with count badges, coin prices and the ad's reward. The
// buttons shown stand evenly across the row.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}  // namespace engine
class HintButtonsProvider;

namespace Scenes {

inline constexpr engine::Vector2 HintRowSize{960, 220};

// Builds the row under `parent`, anchored at the parent's centre; the caller places it.
HintButtonsProvider* CreateHintButtons(engine::RectTransform* parent);

}  // namespace Scenes
