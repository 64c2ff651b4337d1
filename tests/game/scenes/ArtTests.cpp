// The program-drawn art: every sprite the screens name exists, has ink and stays in its atlas.
#include <gtest/gtest.h>

#include "engine/ui/SpriteAsset.h"
#include "scenes/Art.h"

namespace {

// Loads the drawn sprites, looks each one up by name and checks its rectangle against its atlas
// and its share of visible pixels. The list is written by hand, so a new sprite is covered only
// once its name is added. A second test ties the coin to the inline sprite that texts use.
const char* const Names[] = {
    "coin", "panel", "button", "capsule", "toggle_background", "toggle_on", "toggle_off", "toggle_handle",
    "progress_cell_empty", "progress_cell_filled", "star", "star_empty", "hand", "icon_find_letter",
    "icon_rotate", "icon_magic_wand", "icon_settings", "icon_back", "icon_play", "icon_lock", "icon_gift",
    "icon_sound_on", "icon_sound_off", "icon_music_on", "icon_music_off", "icon_close", "icon_watch_ad",
    "hint_badge", "particle", "confetti", "checkmark", "icon_timer", "icon_quiz", "icon_blitz", "logo",
    "background_0", "background_1", "background_2", "background_3", "play_button"};

// How many of the sprite's pixels are not fully transparent.
int InkedPixels(const engine::Sprite& sprite) {
    // Sprites are regions of an atlas, so the loops below run over the sprite's size and add its
    // corner to reach atlas pixels.
    const engine::Image* atlas = engine::Textures::Get(sprite.texture);
    int inked = 0;
    for (int y = 0; y < static_cast<int>(sprite.pixelRect.height); ++y)
        for (int x = 0; x < static_cast<int>(sprite.pixelRect.width); ++x)
            if (atlas->GetPixel(static_cast<int>(sprite.pixelRect.x) + x, static_cast<int>(sprite.pixelRect.y) + y).a > 0)
                ++inked;
    return inked;
}

}  // namespace

TEST(ArtTest, EverySpriteIsDrawnInsideItsAtlas) {
    Art::Load();
    for (const char* name : Names) {
        auto sprite = Art::Get(name);
        const engine::Image* atlas = engine::Textures::Get(sprite->texture);
        ASSERT_NE(atlas, nullptr) << name;
        EXPECT_GE(sprite->pixelRect.x, 0) << name;
        EXPECT_GE(sprite->pixelRect.y, 0) << name;
        EXPECT_LE(sprite->pixelRect.x + sprite->pixelRect.width, atlas->width()) << name;
        EXPECT_LE(sprite->pixelRect.y + sprite->pixelRect.height, atlas->height()) << name;
        // More than a twentieth must be visible: a 100 by 100 sprite needs over 500 such pixels,
        // so a few stray dots do not pass.
        EXPECT_GT(InkedPixels(*sprite), sprite->pixelRect.width * sprite->pixelRect.height / 20) << name;
    }
    // An unknown name throws instead of giving an empty sprite.
    EXPECT_THROW(Art::Get("no_such_sprite"), std::out_of_range);
}

TEST(ArtTest, TheCoinIsTheTextsInlineSpriteZero) {
    Art::Load();
    // Texts show the coin through the tag <sprite index=0>, which relies on this slot.
    EXPECT_EQ(engine::SpriteAssets::Find(engine::SpriteAssets::DefaultName, 0).sprite, Art::Get("coin"));
}
