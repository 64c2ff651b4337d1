#pragma once
// The UI's fonts: system faces found by fontconfig by family name, read through SDL_ttf. Layout
// uses size-independent metrics (in ems), so text geometry does not depend on the screen; drawing
// uses glyph bitmaps rasterised at the pixel size on screen, kept in atlas textures the faces share.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A face asked of fontconfig: a family name and a weight on fontconfig's scale, and the distance
// from baseline to baseline it is set at, in ems (0: the face's own). A line height of its own
// scales the room above and below the letters alike.
struct Typeface {
    static constexpr int Regular = 80, SemiBold = 180, Bold = 200;

    std::string family;
    int weight = Regular;
    float lineHeight = 0;
};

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

    // The UI's two faces: every text is set in the text face unless it is given another; the
    // title face is for the wordmark and big headings. Rounded and friendly, both made for Cyrillic.
    static const Typeface TextFace;
    static const Typeface TitleFace;
    // What stands in for a face that is not installed: the face every layout was first made with.
    static const Typeface FallbackFace;

    // The text face. Throws with a clear message when no usable font is found.
    static Font& Default();
    // The title face, opened with the text face.
    static Font& Title();
    // Starts looking both faces up and reading them on a worker, for Default and Title to take
    // (main thread only, like them). Does nothing once they are open.
    static void StartFinding();
    // The face found, read and opened now; a stand-in for it is named in the log.
    static std::unique_ptr<Font> Open(const Typeface& face);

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

struct FontFile {
    std::filesystem::path path;
    // Empty when the face itself was found; else the log line that names its stand-in.
    std::string fallback;
};

// The file of the face as fontconfig chooses it among the scalable fonts that cover Russian: the
// family's own, at the nearest weight; else FallbackFace; else the closest font.
// Throws FontNotFound naming what was looked for.
FontFile FindFontFile(const Typeface& face);

}  // namespace engine
