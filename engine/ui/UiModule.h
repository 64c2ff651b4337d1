#pragma once
// The UI's turn in every frame: the input of the frame and its pointer events at the start, and
// the layout (canvases fitted to the screen, grid layouts) after the components' late update.
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class UiModule final : public Module {
public:
    explicit UiModule(Vector2Int screenSize) : screenSize_(screenSize) {}

    Vector2Int screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2Int size);

    void PreUpdate() override;
    void LateUpdate() override;

private:
    void FitCanvases() const;

    Vector2Int screenSize_;
    EventSystem events_;
};

}  // namespace engine
