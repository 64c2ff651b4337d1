#pragma once
// The start-up scene (build index 0): the services that live for the whole run.
#include <filesystem>

namespace engine {
class Runtime;
}

namespace Scenes {

inline constexpr int StartupSceneIndex = 0;

// The level lists are read from `assetsFolder`/Levels.
void RegisterStartupScene(engine::Runtime& runtime, const std::filesystem::path& assetsFolder);

}  // namespace Scenes
