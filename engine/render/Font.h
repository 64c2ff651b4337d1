#pragma once
// The UI font: a Cyrillic-capable system font found by fontconfig, read through SDL_ttf. Layout
// uses size-independent metrics (in ems), so text geometry does not depend on the screen; drawing
// uses glyph bitmaps rasterised at the pixel size on screen, kept in atlas textures.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
public:
    // Metrics of one character in ems (multiply by the font size), relative to the pen on the
    // baseline, y up.
    struct Metrics {
        float advance = 0;
        float left = 0, bottom = 0, right = 0, top = 0;  // the ink box
    };
    // A rasterised glyph for drawing at `pixelSize`: where its bitmap sits relative to the pen
    // (pixels, y up) and where it lies in its atlas texture.
    struct Bitmap {
        TextureId texture = WhiteTexture;
        Rect uv;                      // 0..1 in the atlas, v down
        float left = 0, bottom = 0;   // offset of the bitmap's bottom-left corner from the pen
        float width = 0, height = 0;  // bitmap size in pixels
    };

    // The default UI font. Throws with a clear message when no usable font is found.
    static Font& Default();
    // Starts looking the default font's file up on a worker, for Default to take (main thread
    // only, like Default). Does nothing once Default has run.
    static void StartFinding();

    virtual ~Font() = default;
    virtual Metrics GetMetrics(char32_t character) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;  // ems
    virtual float Ascent() const = 0;                          // ems above the baseline
    virtual float Descent() const = 0;                         // ems below the baseline (positive)
    virtual float LineHeight() const = 0;                      // ems from baseline to baseline
    virtual const Bitmap& GetBitmap(char32_t character, int pixelSize) = 0;
    virtual const std::string& path() const = 0;
};

// No usable UI font on this machine.
class FontNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file of the UI font as fontconfig chooses it: "DejaVu Sans" when installed, else the closest
// scalable font that covers Cyrillic. Throws FontNotFound naming what was looked for.
std::filesystem::path FindUiFontFile();

}  // namespace engine
