#pragma once
// The start-up scene (build index 0): the services that live for the whole run and the start-up
// sequence that moves on to the main scene.
#include <filesystem>

namespace Scenes {

// Builds the scene's objects; the level lists are read from `assetsFolder`/Levels.
void BuildStartupScene(const std::filesystem::path& assetsFolder);

}  // namespace Scenes
