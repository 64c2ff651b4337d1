#pragma once
// Sets of sprites that texts show inline with "<sprite index=N>", registered by name. Texts use the
// set named "Default" unless they are given another; the game's coin is sprite 0 of it.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class SpriteAssets {
public:
    static inline const std::string DefaultName = "Default";

    // Registers (or replaces) a set; sprites are addressed by their index in it.
    static void Register(const std::string& name, std::vector<SpritePtr> sprites);
    // The sprite, or null when the set or the index does not exist.
    static SpritePtr Find(const std::string& name, int index);
};

// The sprite's area of its texture as a UV rectangle (top-left corner, size, v downward); the
// whole texture when its size is unknown.
Rect SpriteUv(const Sprite& sprite);

}  // namespace engine
