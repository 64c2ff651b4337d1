#include "scenes/StartupScene.h"

#include "Advertisment/PreLoader.h"
#include "Levels/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "scenes/AdsSetup.h"
#include "scenes/Splash.h"

namespace Scenes {
namespace {

// A list that cannot be read leaves its mode without levels; the start-up goes on.
std::shared_ptr<LevelDataHolder> ReadLevelList(const std::filesystem::path& file) {
    try {
        return LevelDataHolder::FromFile(file);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace

void BuildStartupScene(const std::filesystem::path& assetsFolder) {
    const auto lists = assetsFolder / "Levels";
    // The save record itself is loaded by the level manager when it wakes; the save system's
    // component belongs to the main scene, which lives for the rest of the run (a component
    // found here and destroyed with this scene would stay the one found).

    auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->classicLevels = ReadLevelList(lists / "ClassicLevels.json");
    levels->quizLevels = ReadLevelList(lists / "QuizLevels.json");
    levels->blitzLevels = ReadLevelList(lists / "BlitzLevels.json");

    CreateAdService();
    CreateSplash();

    // The sequence's last steps run in the main scene, so its object is kept across the load.
    auto* preLoader = engine::GameObject::Create("PreLoader");
    preLoader->DontDestroyOnLoad();
    preLoader->AddComponent<PreLoader>();
}

}  // namespace Scenes
