#pragma once
// Building a frame's DrawList from the UI: quads in screen pixels, merged into one command while
// the texture and the clip stay the same.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform3D.h"
#include "engine/render/DrawList.h"

namespace engine {

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vector2, 4>;

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(DrawList& list) : list_(list) {}

    // The scissor for what follows, in screen pixels; none: unclipped.
    void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    // `uv` is the texture area: x, y of its top-left corner and its size, v growing downward.
    void AddQuad(TextureId texture, const Quad& corners, Color color, Rect uv);
    void AddBlur(const Quad& corners, float strength, Color tint);

private:
    std::uint32_t PushQuadVertices(const Quad& corners, Color color, Rect uv);
    DrawCommand& CommandFor(DrawCommand::Kind kind, TextureId texture);

    DrawList& list_;
    std::optional<Rect> clip_;
};

// What a graphic draws with: the builder, its local-to-screen transform, its rectangle and the
// alpha that the canvas groups above it leave, and the brightness that pressed things above it leave.
struct GraphicDrawContext {
    UiMeshBuilder& mesh;
    Matrix4x4 world;
    Rect rect;
    float groupAlpha = 1;
    float shade = 1;

    // A colour as drawn here: shaded, with the groups' alpha.
    Color Tint(Color color) const {
        return {color.r * shade, color.g * shade, color.b * shade, color.a * groupAlpha};
    }

    Quad ToScreen(const Rect& local) const;
    void AddLocalQuad(TextureId texture, const Rect& local, Color color, Rect uv) const {
        mesh.AddQuad(texture, ToScreen(local), color, uv);
    }
    // Screen pixels per local unit.
    float PixelsPerUnit() const;
};

}  // namespace engine
