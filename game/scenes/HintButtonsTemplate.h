#pragma once
// The row of hint buttons that every gameplay template places beside its board: rotate, watch an
// ad, magic wand and find letter, round, with count badges and coin prices.
namespace engine {
class RectTransform;
}  // namespace engine
class HintButtonsProvider;

namespace Scenes {

// Builds the row under `parent`, anchored at the parent's centre; the caller places it.
HintButtonsProvider* CreateHintButtons(engine::RectTransform* parent);

}  // namespace Scenes
