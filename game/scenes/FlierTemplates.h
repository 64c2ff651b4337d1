#pragma once
// The fliers' templates: the letter that flies from the board to the mode's text and the coin it
// may release. Both match FlierTemplate and are handed to the modes and to the letter.
namespace engine {
class RectTransform;
}  // namespace engine
class FlyingCoin;
class FlyingLetter;

namespace Scenes {

FlyingLetter* CreateFlyingLetter(engine::RectTransform* parent);
FlyingCoin* CreateFlyingCoin(engine::RectTransform* parent);

}  // namespace Scenes
