#include "scenes/StartupScene.h"

#include "Advertisment/PreLoader.h"
#include "Levels/LevelManager.h"
#include "engine/core/GameObject.h"
#include "scenes/AdsSetup.h"
#include "scenes/Splash.h"

namespace Scenes {

void BuildStartupScene(const std::filesystem::path& assetsFolder) {
    const auto lists = assetsFolder / "Levels";
    // The save record itself is loaded by the level manager when it wakes; the save system's
    // component belongs to the main scene, which lives for the rest of the run (a component
    // found here and destroyed with this scene would stay the one found).

    auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->classicLevels = LevelDataHolder::FromFile(lists / "ClassicLevels.json");
    levels->quizLevels = LevelDataHolder::FromFile(lists / "QuizLevels.json");
    levels->blitzLevels = LevelDataHolder::FromFile(lists / "BlitzLevels.json");

    CreateAdService();
    CreateSplash();

    // The sequence's last steps run in the main scene, so its object is kept across the load.
    auto* preLoader = engine::GameObject::Create("PreLoader");
    preLoader->DontDestroyOnLoad();
    preLoader->AddComponent<PreLoader>();
}

}  // namespace Scenes
