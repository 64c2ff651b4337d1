#pragma once
// One interface for drawing a frame: the window's SDL renderer and the headless one.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // The drawing surface in pixels.
    virtual Vector2Int size() const = 0;
    // Draws one frame: clears to `background`, then the list in order.
    virtual void Draw(const DrawList& list, Color background) = 0;
    // The last frame drawn, as an image (the headless renderer rasterises it on demand).
    virtual std::optional<Image> Capture() = 0;
    // Shows the frame (the window swaps; headless does nothing).
    virtual void Present() = 0;
};

// Draws into the window with SDL: hardware accelerated when the machine has it, in software
// otherwise. Throws when SDL can give neither.
std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window);
// No window: Draw keeps the list, Capture draws it with SDL's software renderer.
std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height);

}  // namespace engine
