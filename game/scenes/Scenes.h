#pragma once
// The game's two scenes as the app and the tests load them: the start-up scene (build index 0),
// which loads the levels and moves on, and the main scene (build index 1) with every screen.
namespace engine {
class Runtime;
}

namespace Scenes {

inline constexpr int StartupSceneIndex = 0;
inline constexpr int MainSceneIndex = 1;

// Registers both scenes with the runtime; the level lists are read from its assets folder. The
// game starts by loading the start-up scene.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace Scenes
