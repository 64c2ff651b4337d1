#pragma once
// The gameplay screen's designer content: the sliding screen over the canvas, its top bar (back
// button on the left, the coin counter on the right) with the top-bar animator, the parent of the
// mode's object, the parent of the fliers, and the level-end sequence with its win stripe, its
// confetti and sparkles and the star template.
namespace engine {
class RectTransform;
}  // namespace engine
class GameplayPanel;
class WinPanel;

namespace Scenes {

// The screen under `canvas`, drawn just below `winPanel` (which must be a child of the canvas),
// with the layer of the level-end stars just above it, so the stars fly over the win panel into
// its mastery text. The caller sets gameplayTemplates and classicTutorialGameplay.
GameplayPanel* CreateGameplayScreen(engine::RectTransform* canvas, WinPanel* winPanel);

}  // namespace Scenes
