#pragma once
// The Classic mode's templates: the Classic level (level label, word list, board, hint row and the
// button tutorials) and the guided tutorial level with its own built-in level. Both match
// GameplayTemplate and lay themselves out over the whole gameplay screen, keeping its top bar band
// free but for the level label and its banner band free.
namespace engine {
class RectTransform;
}  // namespace engine
class Gameplay;

namespace Scenes {

// The name of the tutorial level among the built-in text resources.
inline constexpr const char* TutorialLevelResource = "Tutorial";

Gameplay* CreateClassicGameplay(engine::RectTransform* parent);
Gameplay* CreateClassicTutorialGameplay(engine::RectTransform* parent);

}  // namespace Scenes
