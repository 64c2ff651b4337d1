/*
 * Registers the start-up and development scenes and switches between the pages of the latter.
 * DevStartup polls until the levels are loaded, logs what was read and loads the main scene.
 * BuildDevelopmentScene then creates the services, the canvas and both pages, which share one
 * DevPages record.
 */
#include "dev/DevScenes.h"

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "UIOther/MainCanvas.h"
#include "scenes/Art.h"
#include "scenes/AudioSetup.h"
#include "scenes/UiBuild.h"
#include "scenes/StartupScene.h"

namespace Dev {
namespace {

// Waits for the levels, reports what was loaded and moves on to the main scene.
class DevStartup : public engine::Component {
public:
    void Update() override {
        if (done_ || !LevelManager::Instance() || !LevelManager::Instance()->levelsLoaded()) return;
        // Set before the scene change is requested, so a further Update cannot report or load
        // again.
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

void BuildDevelopmentScene() {
    // Art and services come before the pages, because building the board page already reads the
    // save document.
    Art::Load();
    engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    Scenes::CreateAudioService();
    // Button handlers on the pages hold copies of this pointer, which keep the record alive after
    // this function returns.
    auto pages = std::make_shared<DevPages>();
    pages->canvas = engine::CreateUIObject("Canvas");
    pages->canvas->gameObject()->AddComponent<engine::Canvas>();
    pages->canvas->gameObject()->AddComponent<MainCanvas>();
    UiBuild::Picture(UiBuild::StretchedObject("Background", pages->canvas), "background_0");
    pages->board = BuildBoardPage(pages);
    pages->widgets = BuildWidgetsPage(pages);
    // Both pages are built up front, so switching only toggles them; the board is the one shown
    // first.
    pages->widgets->SetActive(false);
}

}  // namespace

void DevPages::ShowBoard() {
    widgets->SetActive(false);
    board->SetActive(true);
}

void DevPages::ShowWidgets() {
    board->SetActive(false);
    widgets->SetActive(true);
}

// The self argument must be the shared pointer that owns this record, because the new page's
// handlers capture it. The caller advances the level first, since BuildBoardPage reads the current
// one.
void DevPages::NextBoard(const std::shared_ptr<DevPages>& self) {
    engine::Object::Destroy(board.get());
    board = BuildBoardPage(self);
}

void RegisterScenes(engine::Runtime& runtime) {
    // A copy, because the scene's builder runs later than this function.
    const auto assets = runtime.options().assetsFolder;
    runtime.RegisterScene(Scenes::StartupSceneIndex, "Startup", [assets] {
        Scenes::BuildStartupScene(assets);
        engine::GameObject::Create("DevStartup")->AddComponent<DevStartup>();
    });
    runtime.RegisterScene(Scenes::MainSceneIndex, "Development", BuildDevelopmentScene);
}

}  // namespace Dev
