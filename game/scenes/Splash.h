#pragma once
// The start-up scene's splash: the first background with the game's emblem fading in.
class LogoFade;

namespace Scenes {

// Builds the splash on a canvas of its own, which goes with the start-up scene.
LogoFade* CreateSplash();

}  // namespace Scenes
