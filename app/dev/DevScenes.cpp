#include "dev/DevScenes.h"

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/StartupScene.h"

namespace Dev {
namespace {

// Waits for the levels, reports what was loaded and moves on to the main scene.
class DevStartup : public engine::Component {
public:
    void Update() override {
        if (done_ || !LevelManager::Instance() || !LevelManager::Instance()->levelsLoaded()) return;
        done_ = true;
        Report();
        engine::Runtime::Current().LoadScene(Scenes::MainSceneIndex);
    }

private:
    static void Report() {
        auto& data = SaveSystem::SaveData();
        engine::Log::Info(engine::Format(
            "Save document: {0} coins, {1} mastery points, {2} magic wands, {3} find-letter hints",
            data.Money(), data.MasteryPoints(), data.magicWandHintAmount, data.letterFindHintAmount));
        for (auto [name, type] :
             {std::pair{"Classic", GameplayType::Classic}, std::pair{"Quiz", GameplayType::Quiz},
              std::pair{"Blitz", GameplayType::Blitz}}) {
            const Level level = LevelManager::Instance()->GetLevel(type);
            engine::Log::Info(engine::Format("{0}: level index {1}, \"{2}\", {3}×{4}, {5} words", name,
                                             data.GetGameplayLevelInfo(type).levelId, level.Name.value_or(""),
                                             level.LetterField.columns(), level.LetterField.rows(),
                                             level.Words.size()));
        }
    }
    bool done_ = false;
};

}  // namespace

void BuildWidgetsScene();
void BuildBoardScene(int widgetsSceneIndex);

namespace {
// The widgets scene stays reachable from the board scene, which takes its place as the main one.
constexpr int WidgetsSceneIndex = 2;
}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
    const auto assets = runtime.options().assetsFolder;
    runtime.RegisterScene(Scenes::StartupSceneIndex, "Startup", [assets] {
        Scenes::BuildStartupScene(assets);
        engine::GameObject::Create("DevStartup")->AddComponent<DevStartup>();
    });
    runtime.RegisterScene(Scenes::MainSceneIndex, "Board", [] { BuildBoardScene(WidgetsSceneIndex); });
    runtime.RegisterScene(WidgetsSceneIndex, "Widgets", BuildWidgetsScene);
}

}  // namespace Dev
