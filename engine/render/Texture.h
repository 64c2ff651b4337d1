#pragma once
// Textures: images registered once and drawn by id. The backends upload them when first drawn
// and again after MarkChanged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// 0 is the built-in opaque white texture: untextured shapes are drawn with it.
using TextureId = std::uint32_t;
inline constexpr TextureId WhiteTexture = 0;

// Texels of a texture: the top-left corner and the size.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Textures {
public:
    static TextureId Register(std::shared_ptr<Image> image, std::string name);
    static const Image* Get(TextureId id);
    static const std::string& Name(TextureId id);
    // The image changed in place (a glyph atlas grew); backends upload it again. With `pixels`
    // only that part of it changed, and backends may upload just that.
    static void MarkChanged(TextureId id);
    static void MarkChanged(TextureId id, const TexelRect& pixels);
    // What changed since `version`: the box around the parts marked, or none when the whole
    // image may have (or the marks go back no further).
    static std::optional<TexelRect> ChangedSince(TextureId id, std::uint64_t version);
    static std::uint64_t Version(TextureId id);
    // Ids run from 0 to Count() - 1.
    static TextureId Count();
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
