#pragma once
// One interface for drawing a frame: the window's SDL renderer and the headless one.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

// How a frame is drawn. Reference is the picture tests compare with; the window draws on the GPU
// where there is one, and the lean software way where there is none.
enum class Drawing {
    Reference,
    // Textures in the window's pixel format, tinted copies kept, opaque copies unblended, the
    // blur's last enlargement straight into the frame.
    Software,
    // Textured triangles with colour and alpha modulation, the blur through scaled render targets.
    Accelerated,
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The drawing surface in pixels.
    virtual Vector2Int size() const = 0;
    // Draws one frame: clears to `background`, then the list in order. Returns false, drawing
    // nothing, when the frame would be the last one again (the same list, background, size and
    // texture contents).
    virtual bool Draw(const DrawList& list, Color background) = 0;
    // The last frame drawn, as an image (the headless renderer rasterises it on demand).
    virtual std::optional<Image> Capture() = 0;
    // Shows the last frame drawn (the window swaps; headless does nothing).
    virtual void Present() = 0;
    // Uploads every texture registered so far, so the frame that first shows one does not.
    virtual void Prepare() {}
    // Whether Present waits for the display's refresh, so the loop need not pace itself.
    virtual bool vsync() const { return false; }
    virtual Drawing drawing() const = 0;
};

// Draws into the window with SDL: on the GPU when the machine has one (a GL that is emulated on
// the CPU does not count), in software otherwise. Throws when SDL can give neither.
std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window);
// No window: Draw keeps the list, Capture draws it with SDL's software renderer the given way.
std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height, Drawing drawing = Drawing::Reference);

}  // namespace engine
