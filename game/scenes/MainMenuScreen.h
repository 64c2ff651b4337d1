#pragma once
// The main menu screen as the designers lay it out: the title, the play button into Classic, the
// Quiz and Blitz cards and the settings button; and the background behind every screen, which
// changes with the Classic progress.
namespace engine {
class RectTransform;
}
class BackgroundChanger;
class MainMenuPanel;

namespace Scenes {

// Builds the menu panel covering `canvas`.
MainMenuPanel* CreateMainMenu(engine::RectTransform* canvas);

// The background picture covering `canvas`; build it first, so every screen draws over it.
BackgroundChanger* CreateBackground(engine::RectTransform* canvas);

}  // namespace Scenes
