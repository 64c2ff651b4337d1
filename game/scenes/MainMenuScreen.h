#pragma once
// The main menu screen as the designers lay it out.
namespace engine {
class RectTransform;
}
class MainMenuPanel;

namespace Scenes {

// Builds the menu panel covering `canvas`.
MainMenuPanel* CreateMainMenu(engine::RectTransform* canvas);

}  // namespace Scenes
