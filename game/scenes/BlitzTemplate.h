#pragma once
// The Blitz screen: the stage in the top bar, a panel with the record, the word to find, the
// stage's progress and the clock, the board with the stage intro lines over it and the hint row.
// It matches GameplayTemplate and keeps the top bar band (but for its label) and the banner band
// free.
namespace engine {
class RectTransform;
}  // namespace engine
class Gameplay;

namespace Scenes {

Gameplay* CreateBlitzGameplay(engine::RectTransform* parent);

}  // namespace Scenes
