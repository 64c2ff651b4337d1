#pragma once
// What the UI hands to a renderer each frame: textured, coloured triangles in screen pixels
// (y up, origin at the bottom-left of the screen), in drawing order, and blur steps that blur
// what has been drawn so far under a quad.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawVertex {
    Vector2 position;  // screen pixels, y up
    Color color;       // multiplied with the texture; straight alpha
    Vector2 uv;        // 0..1 across the texture, v down from the top row
};

struct DrawCommand {
    enum class Kind { Triangles, Blur };
    Kind kind = Kind::Triangles;
    TextureId texture = WhiteTexture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Scissor in screen pixels (x, y of the bottom-left corner, width, height), when clipped.
    bool clipped = false;
    Rect clip;
    // Blur: the indices give the quad (two triangles) whose area is blurred; strength in the
    // blur material's units (0: none), then the blurred pixels are multiplied by the tint.
    float blurStrength = 0;
    Color blurTint = Color::White();
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Whether two lists draw the same picture over the same textures (bit for bit the same geometry).
bool SameDrawing(const DrawCommand& a, const DrawCommand& b);
bool SameDrawing(const DrawList& a, const DrawList& b);

// The versions of the textures a list draws with: a texture changed in place changes the picture.
struct TextureVersions {
    std::vector<std::pair<TextureId, std::uint64_t>> entries;
    static TextureVersions Of(const DrawList& list);
    bool operator==(const TextureVersions&) const = default;
};

}  // namespace engine
