#pragma once
// The game's pictures: panels, buttons, the capsule, coin, stars, the hand, the button icons,
// toggles, particles, progress cells and backgrounds, all drawn by the program into one atlas and
// the backgrounds' own pictures, on worker threads, the first time they are asked for. No picture
// files are shipped.
#include <string_view>

#include "engine/render/Texture.h"

class Art {
public:
    // Starts painting the pictures beside whatever the caller does next. Later calls, and calls
    // after Load, do nothing.
    static void StartPainting();
    // Waits for the pictures (painting them when nobody started to), registers their textures once
    // per process and makes the coin sprite 0 of the texts' default sprite set (what
    // "<sprite index=0>" shows). Later calls do nothing.
    static void Load();
    // The sprite of that name; throws std::out_of_range naming it when there is none.
    static engine::SpritePtr Get(std::string_view name);
};
