/*
 * Checks the engine's fonts: finding a face by family, measuring glyphs in ems, drawing them at a
 * pixel size and packing them into atlas textures. The tests compare these views of a glyph with
 * each other, so that layout and drawing agree. Many of them use the shared default font, whose
 * glyphs stay in its atlas pages from one call to the next. The last test points fontconfig at an
 * empty setup and has to put the environment back for whatever runs after it.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Font;

namespace {

// Largest alpha inside a glyph's part of its atlas.
int MaxInk(const Font::Bitmap& bitmap) {
    const engine::Image* atlas = engine::Textures::Get(bitmap.texture);
    // A missing texture counts as no ink, so the caller's expectation fails instead of the test
    // crashing.
    if (!atlas) return 0;
    // The uv rectangle is in fractions of the atlas, so its corner times the atlas size gives the
    // glyph's first texel. From there a texel takes four bytes, with alpha at offset 3.
    const int x0 = int(bitmap.uv.x * atlas->width()), y0 = int(bitmap.uv.y * atlas->height());
    int most = 0;
    for (int y = 0; y < int(bitmap.height); ++y)
        for (int x = 0; x < int(bitmap.width); ++x)
            most = std::max(most, int(atlas->pixels()[((y0 + y) * atlas->width() + x0 + x) * 4 + 3]));
    return most;
}

}  // namespace

TEST(FontTest, DefaultFontIsFoundWithSaneVerticalMetrics) {
    Font& font = Font::Default();
    EXPECT_TRUE(std::filesystem::exists(font.path())) << font.path();
    // Both calls give the same object, so tests that run in one process share its state.
    EXPECT_EQ(&font, &Font::Default());
    EXPECT_GT(font.Ascent(), 0.5f);
    EXPECT_LT(font.Ascent(), 1.5f);
    EXPECT_GT(font.Descent(), 0.05f);
    EXPECT_LT(font.Descent(), 0.6f);
    EXPECT_GE(font.LineHeight(), font.Ascent() + font.Descent() - 0.01f);
    EXPECT_LT(font.LineHeight(), 2.0f);
}

TEST(FontTest, RussianLettersHaveInkAndAdvance) {
    Font& font = Font::Default();
    // A string object rather than a bare literal: looping over the literal's array would also
    // visit its terminating zero.
    for (char32_t c : std::u32string(U"АБЖЩЯЁабжщяёHg")) {
        SCOPED_TRACE(std::to_string(std::uint32_t(c)));
        const auto m = font.GetMetrics(c);
        EXPECT_GT(m.advance, 0.2f);
        EXPECT_LT(m.advance, 1.2f);
        EXPECT_GT(m.right, m.left);
        EXPECT_GT(m.top, m.bottom);
        const auto& bitmap = font.GetBitmap(c, 32);
        EXPECT_GT(bitmap.width, 0);
        EXPECT_GT(bitmap.height, 0);
        // Alpha runs to 255, so more than 200 means a stroke that is nearly solid somewhere, not
        // just a faint edge.
        EXPECT_GT(MaxInk(bitmap), 200);
    }
    // Ё carries its dots above Е; у reaches below the baseline.
    EXPECT_GT(font.GetMetrics(U'Ё').top, font.GetMetrics(U'Е').top);
    // Heights are measured from the baseline, positive upwards, so a tail below it gives a
    // negative bottom.
    EXPECT_LT(font.GetMetrics(U'у').bottom, 0);
}

TEST(FontTest, SpaceAdvancesWithoutInk) {
    Font& font = Font::Default();
    EXPECT_GT(font.GetMetrics(U' ').advance, 0.1f);
    const auto& bitmap = font.GetBitmap(U' ', 40);
    // A glyph without ink has an empty bitmap but still an advance, so drawing code must cope with
    // a size of zero.
    EXPECT_EQ(bitmap.width, 0);
    EXPECT_EQ(bitmap.height, 0);
}

// Layout works in ems and drawing at the screen's pixel size: both must describe the same ink.
TEST(FontTest, BitmapsAtAnyPixelSizeMatchTheEmMetrics) {
    Font& font = Font::Default();
    for (char32_t c : std::u32string(U"HЖуj")) {
        const auto m = font.GetMetrics(c);
        for (int size : {16, 33, 64, 150}) {
            SCOPED_TRACE(std::to_string(std::uint32_t(c)) + " at " + std::to_string(size));
            const auto& b = font.GetBitmap(c, size);
            // Two pixels of rounding expressed in ems, plus a fixed 0.02. At 16 pixels that allows
            // 0.125 + 0.02 = 0.145, at 150 only about 0.033, so the check tightens as the size
            // grows.
            const float slack = 2.0f / size + 0.02f;
            // Bitmap offsets are in pixels; dividing by the size turns them into the ems of the
            // metrics.
            EXPECT_NEAR(b.left / size, m.left, slack);
            EXPECT_NEAR(b.bottom / size, m.bottom, slack);
            EXPECT_NEAR((b.left + b.width) / size, m.right, slack);
            EXPECT_NEAR((b.bottom + b.height) / size, m.top, slack);
        }
    }
}

// DejaVu Sans keeps a kerning table; a face without one sets every pair by its advances alone.
TEST(FontTest, KerningPullsPairsTogetherOnlyWhereTheFontSaysSo) {
    const auto font = Font::Open(Font::FallbackFace);
    // Negative kerning moves the second letter closer, in ems.
    EXPECT_LT(font->Kerning(U'A', U'V'), -0.01f);
    EXPECT_LT(font->Kerning(U'T', U'e'), -0.01f);
    EXPECT_EQ(font->Kerning(U'H', U'H'), 0.0f);
    EXPECT_EQ(Font::Default().Kerning(U'H', U'H'), 0.0f);
}

// Big glyphs overflow one atlas page; glyphs packed earlier must stay intact.
TEST(FontTest, FullAtlasOpensAnotherPageAndKeepsEarlierGlyphs) {
    Font& font = Font::Default();
    const auto& first = font.GetBitmap(U'Ж', 300);
    // Measured before the loop below packs more glyphs, to have a value to compare with
    // afterwards.
    const int firstInk = MaxInk(first);
    std::set<engine::TextureId> pages;
    // А to я are 64 consecutive code points, without Ё and ё. The set keeps each texture once, so
    // its size is the number of pages used.
    for (char32_t c = U'А'; c <= U'я'; ++c) pages.insert(font.GetBitmap(c, 300).texture);
    EXPECT_GT(pages.size(), 1u);
    EXPECT_EQ(MaxInk(font.GetBitmap(U'Ж', 300)), firstInk);
    EXPECT_GT(firstInk, 200);
    // A second pass, once the pages have filled up: each glyph must still name a live texture and
    // lie within its edges.
    for (char32_t c = U'А'; c <= U'я'; ++c) {
        const auto& b = font.GetBitmap(c, 300);
        const auto* atlas = engine::Textures::Get(b.texture);
        ASSERT_NE(atlas, nullptr);
        EXPECT_LE((b.uv.x + b.uv.width) * atlas->width(), atlas->width());
        EXPECT_LE((b.uv.y + b.uv.height) * atlas->height(), atlas->height());
    }
}

// Each face is the family asked for, at its line height; a family that is not installed falls
// back to DejaVu Sans, at DejaVu's own weight and line height, and the log says so.
TEST(FontTest, TheFacesAreFoundByFamilyAndAMissingOneFallsBackToDejaVuWithALogLine) {
    const struct {
        engine::Typeface face;
        const char* file;  // part of the file's name
        bool fallsBack;
    } cases[] = {
        {Font::TextFace, "Manrope-SemiBold", false},
        {Font::TitleFace, "Comfortaa-Bold", false},
        {{"No Such Family", engine::Typeface::Bold, 1.5f}, "DejaVuSans.ttf", true},
    };
    // Taken from the fallback face itself, because the missing family asks for 1.5 and must not
    // get it.
    const float dejaVuLineHeight = Font::Open(Font::FallbackFace)->LineHeight();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.family + " " + std::to_string(c.face.weight));
        const engine::FontFile file = engine::FindFontFile(c.face);
        EXPECT_NE(file.path.filename().string().find(c.file), std::string::npos) << file.path;
        EXPECT_EQ(file.fallback.empty(), !c.fallsBack) << file.fallback;
        // Capturing starts after the lookup above, so a line found here was logged while the font
        // was opened.
        LogCapture log;
        const auto font = Font::Open(c.face);
        EXPECT_EQ(font->path(), file.path.string());
        EXPECT_EQ(log.Contains("\"No Such Family\" not found; DejaVu Sans stands in"), c.fallsBack);
        EXPECT_GT(font->GetMetrics(U'Ж').advance, 0.2f);
        const float lineHeight = c.fallsBack ? dejaVuLineHeight : c.face.lineHeight;
        EXPECT_NEAR(font->LineHeight(), lineHeight, 1e-4f);
        // The letters of one line clear those of the next.
        EXPECT_GT(font->LineHeight(), font->GetMetrics(U'Й').top - font->GetMetrics(U'у').bottom);
    }
    EXPECT_EQ(Font::Default().path(), engine::FindFontFile(Font::TextFace).path.string());
    EXPECT_EQ(Font::Title().path(), engine::FindFontFile(Font::TitleFace).path.string());
}

TEST(FontTest, NoFontsMeansAClearErrorNamingWhatWasSought) {
    TempFolder folder;
    // The configuration lists no font folders, so fontconfig has nothing to offer. Its cache goes
    // into the temporary folder.
    const auto config =
        folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                       (folder.path() / "cache").string() + "</cachedir></fontconfig>\n");
    const char* previous = std::getenv("FONTCONFIG_FILE");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    // The expected exception is caught here so that control reaches the lines that restore the
    // variable.
    try {
        engine::FindFontFile(Font::TextFace);
        ADD_FAILURE() << "a font was found with no font folders";
    } catch (const engine::FontNotFound& e) {
        for (const char* named : {"Manrope", "DejaVu Sans", "Cyrillic"})
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
    // A null pointer means the variable was not set before, so it is removed rather than left as
    // an empty text.
    if (previous)
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    // Fonts are found again, so the empty configuration did not stick to the process.
    EXPECT_FALSE(engine::FindFontFile(Font::TextFace).path.empty());
}
