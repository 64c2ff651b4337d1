#pragma once
// The start-up scene (build index 0): the services that live for the whole run.
#include <filesystem>

namespace Scenes {

inline constexpr int StartupSceneIndex = 0;
inline constexpr int MainSceneIndex = 1;

// Builds the scene's objects; the level lists are read from `assetsFolder`/Levels.
void BuildStartupScene(const std::filesystem::path& assetsFolder);

}  // namespace Scenes
