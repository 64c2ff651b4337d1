/*
 * Runs the UI's part of each frame and answers the static UI calls. The module holds the screen
 * size and refits the root canvases when it is set and again in LateUpdate, which also catches
 * canvases added since. Drawing and hit-testing both go through WalkUi, so they agree on order,
 * clipping and position.
 */
#include "engine/ui/UiModule.h"

#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiWalk.h"

namespace engine {

void UiModule::SetScreenSize(Vector2Int size) {
    screenSize_ = size;
    FitCanvases();
}

void UiModule::PreUpdate() {
    events_.Process(Input::BeginFrame());
}

void UiModule::LateUpdate() {
    FitCanvases();
    // Runs after the fitting, so grids are laid out under canvases that already have this frame's
    // size.
    GridLayoutGroup::LayOutAll();
}

void UiModule::FitCanvases() const {
    for (const auto& root : Runtime::Current().roots())
        if (auto* canvas = root->GetComponent<Canvas>()) canvas->ApplyScreenSize(screenSize_);
}

// ---------------------------------------------------------------- UI

UiModule& UI::Install(Runtime& runtime, Vector2Int screenSize) {
    // Installing twice keeps the existing module, with its pointer state, and only changes the
    // size.
    if (auto* existing = runtime.GetModule<UiModule>()) {
        existing->SetScreenSize(screenSize);
        return *existing;
    }
    return *runtime.AddModule<UiModule>(screenSize);
}

namespace {
UiModule* Installed() {
    return Runtime::Exists() ? Runtime::Current().GetModule<UiModule>() : nullptr;
}
}  // namespace

Vector2Int UI::screenSize() {
    if (const auto* module = Installed()) return module->screenSize();
    return {static_cast<int>(Canvas::ReferenceResolution.x), static_cast<int>(Canvas::ReferenceResolution.y)};
}

void UI::SetScreenSize(Vector2Int size) {
    auto* module = Installed();
    if (!module) throw std::logic_error("The UI is not installed in this runtime");
    module->SetScreenSize(size);
}

void UI::BuildDrawList(DrawList& list) {
    list.Clear();
    UiMeshBuilder mesh(list);
    WalkUi([&](const UiNode& node) {
        if (node.graphic.color().a * node.groupAlpha <= 0) return;
        if (node.clip && (node.clip->width <= 0 || node.clip->height <= 0)) return;
        // Set even when the node has no clip, so the previous graphic's mask does not carry over.
        mesh.SetClip(node.clip);
        node.graphic.PopulateMesh(
            GraphicDrawContext{mesh, node.world, node.rect, node.groupAlpha, node.shade});
    });
}

Graphic* UI::Raycast(Vector2 screenPosition) {
    Graphic* top = nullptr;
    WalkUi([&](const UiNode& node) {
        // Nodes come in drawing order, so the last hit overwrites earlier ones and is the topmost.
        // Alpha is not tested: a fully transparent graphic can still be hit.
        if (node.blocksRaycasts && node.graphic.raycastTarget() && ContainsScreenPoint(node, screenPosition))
            top = &node.graphic;
    });
    return top;
}

}  // namespace engine
