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

constexpr const char* PreferredFamily = "DejaVu Sans";
// Russian capitals and small letters with Ё, the letters the game shows.
constexpr char32_t CyrillicProbe[] = {U'А', U'Б', U'Ж', U'Я', U'а', U'ж', U'я', U'Ё', U'ё'};
// Metrics are read at this many pixels an em, so rounding to whole pixels costs a thousandth.
constexpr int ReferenceSize = 1000;
constexpr int MaxPixelSize = 512;
constexpr int AtlasSize = 1024;
constexpr int GlyphPadding = 1;

bool CoversCyrillic(FcPattern* font) {
    FcCharSet* charset = nullptr;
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
    if (!text) throw FontNotFound("Cannot read the UI font " + path + ": " + error);
    if (text->empty()) throw FontNotFound("The UI font " + path + " is empty");
    return {text->begin(), text->end()};
}

TTF_Font* OpenAt(const std::vector<char>& bytes, const std::string& path, int pixelSize, int hinting) {
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    if (!font) throw FontNotFound("Cannot open the UI font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(font, hinting);
    TTF_SetFontKerning(font, 1);
    return font;
}

struct TtfFontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;

std::shared_ptr<Image> BlankPage() {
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

    Place Add(const std::vector<std::uint8_t>& alpha, int width, int height) {
        std::optional<Vector2Int> corner = packer_.Place(width, height);
        if (!corner) {
            AddPage(BlankPage());
            corner = packer_.Place(width, height);
        }
        const Page& page = pages_.back();
        auto& pixels = page.image->pixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p =
                    &pixels[((static_cast<std::size_t>(corner->y + y) * AtlasSize) + corner->x + x) * 4];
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
        const TextureId id = Textures::Register(image, "font atlas " + std::to_string(pages_.size()));
        pages_.push_back({std::move(image), id});
        packer_ = ShelfPacker(AtlasSize, AtlasSize, GlyphPadding);
    }

    std::vector<Page> pages_;
    ShelfPacker packer_{AtlasSize, AtlasSize, GlyphPadding};
};

// What the default font is made of, all of it made away from the main thread if need be: its
// file, the file's bytes and the first page of its atlas, blank (a new page costs milliseconds).
struct FontSource {
    std::string path;
    std::vector<char> bytes;
    std::shared_ptr<Image> firstPage;
};

class SystemFont : public Font {
public:
    explicit SystemFont(FontSource source)
        : path_(std::move(source.path)),
          bytes_(std::move(source.bytes)),
          reference_(OpenAt(bytes_, path_, ReferenceSize, TTF_HINTING_NONE)),
          atlas_(std::move(source.firstPage)) {
        const float em = ReferenceSize;
        ascent_ = TTF_FontAscent(reference_.get()) / em;
        descent_ = -TTF_FontDescent(reference_.get()) / em;
        lineHeight_ = TTF_FontLineSkip(reference_.get()) / em;
    }

    Metrics GetMetrics(char32_t character) override {
        auto found = metrics_.find(character);
        if (found != metrics_.end()) return found->second;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(reference_.get(), character, &minX, &maxX, &minY, &maxY, &advance);
        const float em = ReferenceSize;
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
        pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | character;
        auto found = bitmaps_.find(key);
        if (found != bitmaps_.end()) return found->second;
        return bitmaps_.emplace(key, Rasterise(character, pixelSize)).first->second;
    }

private:
    // One font for every size drawn, so no size opens the file again.
    TTF_Font* AtSize(int pixelSize) {
        if (!raster_) {
            raster_.reset(OpenAt(bytes_, path_, pixelSize, TTF_HINTING_LIGHT));
        } else if (rasterSize_ != pixelSize && TTF_SetFontSize(raster_.get(), pixelSize) != 0) {
            Log::Warning(std::string("Cannot size the UI font: ") + TTF_GetError());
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
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return {};
        Bitmap bitmap = Pack(surface, std::max(0, -minX), TTF_FontAscent(font));
        SDL_FreeSurface(surface);
        return bitmap;
    }

    // Crops the rendered glyph to its ink and stores it in an atlas. The surface has the pen at
    // column `penX` and the baseline under row `baseline - 1`.
    Bitmap Pack(SDL_Surface* surface, int penX, int baseline) {
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        auto alphaAt = [&](int x, int y) { return bytes[y * surface->pitch + x * 4 + 3]; };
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
        bitmap.left = float(x0 - penX);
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
    GlyphAtlas atlas_;
};

}  // namespace

std::filesystem::path FindUiFontFile() {
    const std::string wanted =
        std::string("\"") + PreferredFamily + "\" or any scalable font covering Cyrillic, through fontconfig";
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw FontNotFound("No UI font: fontconfig did not start; looked for " + wanted);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(PreferredFamily));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::filesystem::path found;
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (IsScalable(font) && CoversCyrillic(font) &&
            FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (found.empty()) throw FontNotFound("No UI font found: looked for " + wanted);
    return found;
}

namespace {
std::unique_ptr<Font>& DefaultFont() {
    static std::unique_ptr<Font> font;
    return font;
}
FontSource LoadFontSource() {
    std::string path = FindUiFontFile().string();
    std::vector<char> bytes = ReadFontFile(path);
    return {std::move(path), std::move(bytes), BlankPage()};
}

// Reading fontconfig's caches takes several milliseconds, which the window's opening can hide.
std::optional<std::future<FontSource>>& FontFileLookup() {
    static std::optional<std::future<FontSource>> lookup;
    return lookup;
}
}  // namespace

void Font::StartFinding() {
    if (!DefaultFont() && !FontFileLookup()) FontFileLookup() = std::async(std::launch::async, LoadFontSource);
}

Font& Font::Default() {
    auto& font = DefaultFont();
    if (!font) {
        EnsureTtf();
        FontSource source;
        if (auto& lookup = FontFileLookup()) {
            auto pending = std::move(*lookup);
            lookup.reset();
            source = pending.get();
        } else {
            source = LoadFontSource();
        }
        const std::string path = source.path;
        font = std::make_unique<SystemFont>(std::move(source));
        Log::Info("UI font: " + path);
    }
    return *font;
}

}  // namespace engine
