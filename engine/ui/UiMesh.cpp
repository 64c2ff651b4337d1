/*
 * Appends textured quads and blur areas to a DrawList and maps local rectangles to the screen.
 * AddQuad and AddBlur first obtain a command from CommandFor, then push four vertices and six
 * indices. A command covers one unbroken run of indices, so that order matters.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine {

std::uint32_t UiMeshBuilder::PushQuadVertices(const Quad& corners, Color color, Rect uv) {
    const auto first = static_cast<std::uint32_t>(list_.vertices.size());
    // Since v grows downward, the bottom corners take the larger v.
    const float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    list_.vertices.push_back({corners[0], color, {u0, vBottom}});
    list_.vertices.push_back({corners[1], color, {u0, vTop}});
    list_.vertices.push_back({corners[2], color, {u1, vTop}});
    list_.vertices.push_back({corners[3], color, {u1, vBottom}});
    // Two triangles sharing the diagonal from bottom-left to top-right.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + i);
    return first;
}

DrawCommand& UiMeshBuilder::CommandFor(DrawCommand::Kind kind, TextureId texture) {
    const bool clipped = clip_.has_value();
    const Rect clip = clip_.value_or(Rect{});
    // Only the last command can be extended, which keeps the drawing order. Blurs always get a
    // command of their own.
    if (kind == DrawCommand::Kind::Triangles && !list_.commands.empty()) {
        DrawCommand& last = list_.commands.back();
        if (last.kind == kind && last.texture == texture && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return last;
    }
    DrawCommand command;
    command.kind = kind;
    command.texture = texture;
    // The run starts at the current end of the indices, so the quad's own must not be pushed yet.
    command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    command.clipped = clipped;
    command.clip = clip;
    list_.commands.push_back(command);
    return list_.commands.back();
}

void UiMeshBuilder::AddQuad(TextureId texture, const Quad& corners, Color color, Rect uv) {
    DrawCommand& command = CommandFor(DrawCommand::Kind::Triangles, texture);
    PushQuadVertices(corners, color, uv);
    // Three quads merged in a row give 18. The reference stays valid because pushing vertices
    // leaves the command list alone.
    command.indexCount += 6;
}

void UiMeshBuilder::AddBlur(const Quad& corners, float strength, Color tint) {
    DrawCommand& command = CommandFor(DrawCommand::Kind::Blur, WhiteTexture);
    PushQuadVertices(corners, Color::White(), Rect{0, 0, 1, 1});
    command.indexCount = 6;
    command.blurStrength = strength;
    command.blurTint = tint;
}

Quad GraphicDrawContext::ToScreen(const Rect& local) const {
    const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
    // All four corners are transformed, so a rotated rectangle stays a rotated quad.
    return {world.MultiplyPoint({x0, y0, 0}).xy(), world.MultiplyPoint({x0, y1, 0}).xy(),
            world.MultiplyPoint({x1, y1, 0}).xy(), world.MultiplyPoint({x1, y0, 0}).xy()};
}

float GraphicDrawContext::PixelsPerUnit() const {
    // The longer axis, so a rectangle turned edge-on about one axis keeps its detail on the other.
    return std::max(world.MultiplyVector({1, 0, 0}).Magnitude(), world.MultiplyVector({0, 1, 0}).Magnitude());
}

}  // namespace engine
