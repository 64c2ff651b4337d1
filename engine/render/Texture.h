#pragma once
// Textures: images registered once and drawn by id. The backends upload them when first drawn
// and again after MarkChanged.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// 0 is the built-in opaque white texture: untextured shapes are drawn with it.
using TextureId = std::uint32_t;
inline constexpr TextureId WhiteTexture = 0;

class Textures {
public:
    static TextureId Register(std::shared_ptr<Image> image, std::string name);
    static const Image* Get(TextureId id);
    static const std::string& Name(TextureId id);
    // The image changed in place (a glyph atlas grew); backends upload it again.
    static void MarkChanged(TextureId id);
    static std::uint64_t Version(TextureId id);
};

// A part of a texture with the metrics a UI image needs.
struct Sprite {
    std::string name;
    TextureId texture = WhiteTexture;
    // The sprite's pixels inside the texture (x, y from the top-left, width, height).
    Rect pixelRect;
    // Nine-slice borders in pixels: left, bottom, right, top. All zero: no slicing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
