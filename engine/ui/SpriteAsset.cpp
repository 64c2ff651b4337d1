/*
 * Keeps named sets of inline sprites in one process-wide map, which Register fills and Find reads
 * by set name and index, and turns a sprite's pixel area into texture coordinates for drawing.
 */
#include "engine/ui/SpriteAsset.h"

#include <map>

#include "engine/render/Image.h"

namespace engine {
namespace {
// Art lives for the whole process, like the textures it points into.
std::map<std::string, std::vector<InlineSprite>>& Sets() {
    static std::map<std::string, std::vector<InlineSprite>> sets;
    return sets;
}
}  // namespace

void SpriteAssets::Register(const std::string& name, std::vector<InlineSprite> sprites) {
    // Replacing a set leaves texts already laid out with the sprites they hold until their next
    // layout.
    Sets()[name] = std::move(sprites);
}

InlineSprite SpriteAssets::Find(const std::string& name, int index) {
    auto it = Sets().find(name);
    if (it == Sets().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(index)];
}

Rect SpriteUv(const Sprite& sprite) {
    const Image* image = Textures::Get(sprite.texture);
    if (!image || image->empty() || sprite.pixelRect.width <= 0 || sprite.pixelRect.height <= 0)
        return {0, 0, 1, 1};
    // An area at (64, 0) of 32 × 32 in a 256 × 128 image gives {0.25, 0, 0.125, 0.25}.
    const auto w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    return {sprite.pixelRect.x / w, sprite.pixelRect.y / h, sprite.pixelRect.width / w,
            sprite.pixelRect.height / h};
}

}  // namespace engine
