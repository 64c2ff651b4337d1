#include "scenes/StartupScene.h"

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "scenes/AdsSetup.h"

namespace Scenes {

void BuildStartupScene(const std::filesystem::path& assetsFolder) {
    const auto lists = assetsFolder / "Levels";
    engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();

    auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->classicLevels = LevelDataHolder::FromFile(lists / "ClassicLevels.json");
    levels->quizLevels = LevelDataHolder::FromFile(lists / "QuizLevels.json");
    levels->blitzLevels = LevelDataHolder::FromFile(lists / "BlitzLevels.json");

    CreateAdService();
}

}  // namespace Scenes
