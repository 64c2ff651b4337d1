#pragma once
// One interface for drawing a frame: the window's SDL renderer and the headless one.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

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

}  // namespace engine
