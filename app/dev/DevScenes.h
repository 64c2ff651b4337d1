#pragma once
// The app's scenes until the game's own screens exist: the start-up services, then one
// development scene with two pages: a board to play by hand, and the panel framework and widgets.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Runtime;
}

namespace Dev {

void RegisterScenes(engine::Runtime& runtime);

// The scene's single services (save system, audio, canvas metrics, panel controller) are found
// once and must live as long as the scene, so its pages are switched and rebuilt inside it.
struct DevPages {
    engine::RectTransform* canvas = nullptr;
    engine::Handle<engine::GameObject> board;
    engine::Handle<engine::GameObject> widgets;

    void ShowBoard();
    void ShowWidgets();
    // The board page of the next level takes the place of the finished one.
    void NextBoard(const std::shared_ptr<DevPages>& self);
};

engine::GameObject* BuildBoardPage(const std::shared_ptr<DevPages>& pages);
engine::GameObject* BuildWidgetsPage(const std::shared_ptr<DevPages>& pages);

}  // namespace Dev
