#pragma once
// Sets of sprites that texts show inline with "<sprite index=N>", registered by name. Texts use the
// set named "Default" unless they are given another; the game's coin is sprite 0 of it.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A sprite as texts set it inline, in ems of the text's size: `height` tall (as wide as its
// picture's shape makes it), its bottom `rise` above the baseline (below when negative), with
// `sideBearing` of room on either side, so it stands apart from the letters and sprites beside it.
struct InlineSprite {
    InlineSprite(SpritePtr sprite = nullptr, float height = 0.9f, float rise = 0, float sideBearing = 0)
        : sprite(std::move(sprite)), height(height), rise(rise), sideBearing(sideBearing) {}

    SpritePtr sprite;
    float height, rise, sideBearing;
};

class SpriteAssets {
public:
    static inline const std::string DefaultName = "Default";

    // Registers (or replaces) a set; sprites are addressed by their index in it.
    static void Register(const std::string& name, std::vector<InlineSprite> sprites);
    // The sprite with its metrics; one with no picture when the set or the index does not exist.
    static InlineSprite Find(const std::string& name, int index);
};

// The sprite's area of its texture as a UV rectangle (top-left corner, size, v downward); the
// whole texture when its size is unknown.
Rect SpriteUv(const Sprite& sprite);

}  // namespace engine
