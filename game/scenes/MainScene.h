#pragma once
// The main scene (build index 1): the save system, the audio service and the canvas with every
// screen: the background, the main menu and the gameplay screen under the panel controller, the
// backdrop behind overlays, the win panel and the ad countdown overlay.
namespace Scenes {

void BuildMainScene();

}  // namespace Scenes
