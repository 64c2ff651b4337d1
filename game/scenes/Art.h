#pragma once
// The game's pictures: panels, buttons, the capsule, coin, stars, the hand, the button icons,
// toggles, particles, progress cells, backgrounds and the splash emblem, all painted by the program
// on worker threads into one atlas and pictures of their own (the backgrounds and the emblem), and
// registered as textures when first asked for. No picture files are shipped.
#include <string_view>

#include "engine/render/Texture.h"

class Art {
public:
    // Starts painting every picture beside whatever the caller does next; once per process.
    static void StartPainting();
    // Waits for every picture (starting the painting when nobody did) and registers what is not
    // registered yet. The atlas's registration makes the coin sprite 0 of the texts' default
    // sprite set (what "<sprite index=0>" shows).
    static void Load();
    // The sprite of that name, waiting only for the picture it is on; throws std::out_of_range
    // naming it when there is none.
    static engine::SpritePtr Get(std::string_view name);
};
