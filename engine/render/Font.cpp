#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShelfPacker.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Russian capitals and small letters with Ё, the letters the game shows.
constexpr char32_t CyrillicProbe[] = {U'А', U'Б', U'Ж', U'Я', U'а', U'ж', U'я', U'Ё', U'ё'};
// Metrics are read at this many pixels an em, so rounding to whole pixels costs a thousandth.
constexpr int ReferenceSize = 1000;
// GetBitmap clamps requested sizes to this, half the side of an atlas page. GlyphAtlas::Add needs
// a glyph to fit on an empty page, so the two sizes have to be changed together.
constexpr int MaxPixelSize = 512;
constexpr int AtlasSize = 1024;
constexpr int GlyphPadding = 1;

bool CoversCyrillic(FcPattern* font) {
    FcCharSet* charset = nullptr;
    // The character set still belongs to the pattern and must not be destroyed here. A font that
    // lists none counts as not covering.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    return std::all_of(std::begin(CyrillicProbe), std::end(CyrillicProbe),
                       [&](char32_t c) { return FcCharSetHasChar(charset, c) == FcTrue; });
}

bool IsScalable(FcPattern* font) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw FontNotFound(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

// The font file is held in memory: FreeType reads a glyph's outline when it first draws it, and
// from a file that is a seek and a read for every new glyph.
std::vector<char> ReadFontFile(const std::string& path) {
    std::string error;
    const auto text = ReadRegularFile(path, error);
    if (!text) throw FontNotFound("Cannot read the font " + path + ": " + error);
    if (text->empty()) throw FontNotFound("The font " + path + " is empty");
    return {text->begin(), text->end()};
}

TTF_Font* OpenAt(const std::vector<char>& bytes, const std::string& path, int pixelSize, int hinting) {
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    if (!font) throw FontNotFound("Cannot open the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(font, hinting);
    TTF_SetFontKerning(font, 1);
    return font;
}

struct TtfFontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;

std::shared_ptr<Image> BlankPage() {
    // White with zero alpha: when a glyph's edge is filtered, it blends with its neighbours in
    // opacity only and takes on no darker colour.
    return std::make_shared<Image>(AtlasSize, AtlasSize, Color(1, 1, 1, 0));
}

// Glyph bitmaps share a few atlas textures; a full one is followed by a new one.
class GlyphAtlas {
public:
    explicit GlyphAtlas(std::shared_ptr<Image> firstPage) { AddPage(std::move(firstPage)); }

    struct Place {
        TextureId texture;
        int x, y;
    };

    // Takes the alpha values row by row without gaps, width × height of them, and returns the page
    // and corner where they now lie.
    Place Add(const std::vector<std::uint8_t>& alpha, int width, int height) {
        std::optional<Vector2Int> corner = packer_.Place(width, height);
        if (!corner) {
            // Room left on the old page is given up, since the packer only ever describes the last
            // page. Glyphs already placed keep their texture and stay valid.
            AddPage(BlankPage());
            corner = packer_.Place(width, height);
        }
        const Page& page = pages_.back();
        auto& pixels = page.image->pixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel, rows from the top: with the corner at (10, 2), glyph pixel
                // (3, 1) is at (3 · 1024 + 13) · 4 = 12340.
                std::uint8_t* p =
                    &pixels[((static_cast<std::size_t>(corner->y + y) * AtlasSize) + corner->x + x) * 4];
                // The colour is plain white, so the vertex colour multiplied with it decides how
                // the text looks; the shape is in the alpha alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha[static_cast<std::size_t>(y) * width + x];
            }
        Textures::MarkChanged(page.texture, TexelRect{corner->x, corner->y, width, height});
        return {page.texture, corner->x, corner->y};
    }

private:
    struct Page {
        std::shared_ptr<Image> image;
        TextureId texture;
    };

    void AddPage(std::shared_ptr<Image> image) {
        // The image is passed before it is moved into the page below. The page count is still the
        // old one, so names start at "font atlas 0".
        const TextureId id = Textures::Register(image, "font atlas " + std::to_string(pages_.size()));
        pages_.push_back({std::move(image), id});
        packer_ = ShelfPacker(AtlasSize, AtlasSize, GlyphPadding);
    }

    std::vector<Page> pages_;
    ShelfPacker packer_{AtlasSize, AtlasSize, GlyphPadding};
};

// What a face is made of, read away from the main thread if need be: its file, what stands in
// for it (empty when nothing does), the file's bytes and the line height it is set at.
struct FontSource {
    std::string path;
    std::string fallback;
    std::vector<char> bytes;
    float lineHeight = 0;
};

class SystemFont : public Font {
public:
    SystemFont(FontSource source, GlyphAtlas& atlas)
        : path_(std::move(source.path)),
          bytes_(std::move(source.bytes)),
          reference_(OpenAt(bytes_, path_, ReferenceSize, TTF_HINTING_NONE)),
          atlas_(atlas) {
        const float em = ReferenceSize;
        lineHeight_ = TTF_FontLineSkip(reference_.get()) / em;
        const float scale = source.lineHeight > 0 ? source.lineHeight / lineHeight_ : 1;
        ascent_ = scale * TTF_FontAscent(reference_.get()) / em;
        descent_ = scale * -TTF_FontDescent(reference_.get()) / em;
        lineHeight_ *= scale;
    }

    Metrics GetMetrics(char32_t character) override {
        auto found = metrics_.find(character);
        if (found != metrics_.end()) return found->second;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(reference_.get(), character, &minX, &maxX, &minY, &maxY, &advance);
        const float em = ReferenceSize;
        // As fractions of an em the metrics suit any size: an advance of 636 is stored as 0.636
        // and comes to 12.72 pixels at size 20.
        Metrics metrics{advance / em, minX / em, minY / em, maxX / em, maxY / em};
        metrics_.emplace(character, metrics);
        return metrics;
    }

    float Kerning(char32_t left, char32_t right) override {
        return TTF_GetFontKerningSizeGlyphs32(reference_.get(), left, right) / float(ReferenceSize);
    }

    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    float LineHeight() const override { return lineHeight_; }
    const std::string& path() const override { return path_; }

    const Bitmap& GetBitmap(char32_t character, int pixelSize) override {
        // Clamping comes before the key is made, so all sizes above the limit share one cached
        // bitmap.
        pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
        // The size fills the upper 32 bits and the character the lower ones: Ж (1046) at size 20
        // and at size 21 are separate entries.
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | character;
        auto found = bitmaps_.find(key);
        if (found != bitmaps_.end()) return found->second;
        // Empty results are cached too, so a character that cannot be drawn is tried and logged
        // once per size. References into an unordered_map survive later insertions, so a returned
        // bitmap stays valid while others are added.
        return bitmaps_.emplace(key, Rasterise(character, pixelSize)).first->second;
    }

private:
    // One font for every size drawn, so no size opens the file again.
    TTF_Font* AtSize(int pixelSize) {
        if (!raster_) {
            raster_.reset(OpenAt(bytes_, path_, pixelSize, TTF_HINTING_LIGHT));
        } else if (rasterSize_ != pixelSize && TTF_SetFontSize(raster_.get(), pixelSize) != 0) {
            Log::Warning("Cannot size the font " + path_ + ": " + TTF_GetError());
        }
        rasterSize_ = pixelSize;
        return raster_.get();
    }

    Bitmap Rasterise(char32_t character, int pixelSize) {
        TTF_Font* font = AtSize(pixelSize);
        int minX = 0;
        TTF_GlyphMetrics32(font, character, &minX, nullptr, nullptr, nullptr, nullptr);
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            Log::Warning("Cannot draw the character U+" + std::to_string(std::uint32_t(character)) + ": " +
                         TTF_GetError());
            return {};
        }
        // RGBA32 fixes the byte order in memory on every platform, which puts alpha in the fourth
        // byte, where Pack reads it.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return {};
        // Ink that starts left of the pen shifts the picture to the right: a minX of −2 puts the
        // pen at column 2. Otherwise the pen is at column 0.
        Bitmap bitmap = Pack(surface, std::max(0, -minX), TTF_FontAscent(font));
        SDL_FreeSurface(surface);
        return bitmap;
    }

    // Crops the rendered glyph to its ink and stores it in an atlas. The surface has the pen at
    // column `penX` and the baseline under row `baseline - 1`.
    Bitmap Pack(SDL_Surface* surface, int penX, int baseline) {
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        // Rows are stepped by pitch, not width × 4, because SDL may pad them.
        auto alphaAt = [&](int x, int y) { return bytes[y * surface->pitch + x * 4 + 3]; };
        // The bounds start inside out, so the first inked pixel sets all four, and x1 stays −1 if
        // there is none.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};  // a space: nothing to draw
        const int width = x1 - x0 + 1, height = y1 - y0 + 1;
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                alpha[static_cast<std::size_t>(y) * width + x] = alphaAt(x0 + x, y0 + y);
        const auto place = atlas_.Add(alpha, width, height);
        const float size = AtlasSize;
        Bitmap bitmap;
        bitmap.texture = place.texture;
        bitmap.uv = Rect(place.x / size, place.y / size, width / size, height / size);
        // Negative when ink reaches left of the pen: ink from column 0 with the pen at 2 gives −2.
        bitmap.left = float(x0 - penX);
        // Turns rows counted downward into a height above the baseline: with a baseline of 19, a
        // last ink row of 18 gives 0, and row 22, a descender, gives −4.
        bitmap.bottom = float(baseline - (y1 + 1));
        bitmap.width = float(width);
        bitmap.height = float(height);
        return bitmap;
    }

    std::string path_;
    std::vector<char> bytes_;  // outlive the fonts opened on them
    TtfFontPtr reference_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::unordered_map<char32_t, Metrics> metrics_;
    TtfFontPtr raster_;
    int rasterSize_ = 0;
    std::unordered_map<std::uint64_t, Bitmap> bitmaps_;
    GlyphAtlas& atlas_;
};

struct FcConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigCloser>;

bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

// The best usable file for the face, of its own family unless `anyFamily`.
std::optional<std::filesystem::path> Match(FcConfig* config, const Typeface& face, bool anyFamily) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.weight);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::optional<std::filesystem::path> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (IsScalable(font) && CoversCyrillic(font) && (anyFamily || HasFamily(font, face.family)) &&
            FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return found;
}

FontFile Find(FcConfig* config, const Typeface& face) {
    const std::string wanted = "\"" + face.family + "\"";
    const Typeface& fallback = Font::FallbackFace;
    if (!config) throw FontNotFound("No font for " + wanted + ": fontconfig did not start");
    if (auto own = Match(config, face, false)) return {*own, {}};
    if (auto standIn = Match(config, fallback, false))
        return {*standIn, "Typeface " + wanted + " not found; " + fallback.family + " stands in"};
    if (auto closest = Match(config, face, true))
        return {*closest, "Typeface " + wanted + " not found, nor " + fallback.family + "; " +
                              closest->filename().string() + " stands in"};
    throw FontNotFound("No font found: looked for " + wanted + ", \"" + fallback.family +
                       "\" or any scalable font covering Cyrillic, through fontconfig");
}

}  // namespace

// Manrope's own line height (1.37 em) keeps room for accents Russian does not have. At 1.18 em its
// lines stand about as close as the fallback's (1.17 em), and Russian letters of one line, from
// Й to у (1.17 em), still clear those of the next.
const Typeface Font::TextFace{"Manrope", Typeface::SemiBold, 1.18f};
// Comfortaa's own (1.12 em) is less than its letters reach from Й to у (1.28 em).
const Typeface Font::TitleFace{"Comfortaa", Typeface::Bold, 1.3f};
const Typeface Font::FallbackFace{"DejaVu Sans", Typeface::Regular};

FontFile FindFontFile(const Typeface& face) {
    const FcConfigPtr config(FcInitLoadConfigAndFonts());
    return Find(config.get(), face);
}

namespace {

// A stand-in keeps its own line height: the face's is made for the face.
FontSource ReadSource(const Typeface& face, FontFile file) {
    std::string path = file.path.string();
    std::vector<char> bytes = ReadFontFile(path);
    const float lineHeight = file.fallback.empty() ? face.lineHeight : 0;
    return {std::move(path), std::move(file.fallback), std::move(bytes), lineHeight};
}

// Both faces from one look at fontconfig's caches, which alone takes several milliseconds.
struct UiSources {
    FontSource text, title;
    std::shared_ptr<Image> firstPage;
};

UiSources LoadUiSources() {
    const FcConfigPtr config(FcInitLoadConfigAndFonts());
    FontSource text = ReadSource(Font::TextFace, Find(config.get(), Font::TextFace));
    FontSource title = ReadSource(Font::TitleFace, Find(config.get(), Font::TitleFace));
    return {std::move(text), std::move(title), BlankPage()};
}

// The glyphs of every face share the pages of one atlas; the first is made with the faces' files.
GlyphAtlas& SharedAtlas(std::shared_ptr<Image> firstPage = nullptr) {
    static GlyphAtlas atlas(firstPage ? std::move(firstPage) : BlankPage());
    return atlas;
}

std::unique_ptr<Font> OpenSource(FontSource source, const char* role) {
    EnsureTtf();
    if (!source.fallback.empty()) Log::Warning(source.fallback);
    Log::Info(std::string(role) + ": " + source.path);
    return std::make_unique<SystemFont>(std::move(source), SharedAtlas());
}

struct UiFonts {
    std::unique_ptr<Font> text, title;
};

UiFonts& Opened() {
    static UiFonts fonts;
    return fonts;
}

// The file lookup can be hidden behind the window's opening.
std::optional<std::future<UiSources>>& UiLookup() {
    static std::optional<std::future<UiSources>> lookup;
    return lookup;
}

UiFonts& OpenUiFonts() {
    UiFonts& fonts = Opened();
    if (fonts.text) return fonts;
    UiSources sources;
    if (auto& lookup = UiLookup()) {
        auto pending = std::move(*lookup);
        lookup.reset();
        sources = pending.get();
    } else {
        sources = LoadUiSources();
    }
    SharedAtlas(std::move(sources.firstPage));
    fonts.text = OpenSource(std::move(sources.text), "Text font");
    fonts.title = OpenSource(std::move(sources.title), "Title font");
    return fonts;
}

}  // namespace

void Font::StartFinding() {
    if (!Opened().text && !UiLookup()) UiLookup() = std::async(std::launch::async, LoadUiSources);
}

Font& Font::Default() {
    return *OpenUiFonts().text;
}

Font& Font::Title() {
    return *OpenUiFonts().title;
}

std::unique_ptr<Font> Font::Open(const Typeface& face) {
    return OpenSource(ReadSource(face, FindFontFile(face)), "Font");
}

}  // namespace engine
