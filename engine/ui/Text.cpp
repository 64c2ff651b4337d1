/*
 * Turns a UTF-8 string into positioned characters and those into textured quads. Layout decodes
 * the string, reads its tags into elements, breaks these into lines and fills info_ and extras_,
 * which run in parallel, index by index. PopulateMesh brings that layout up to date first, makes
 * the screen quads again when something they were made from differs, and hands the kept quads to
 * the draw list. The setters do no layout themselves; they mark it dirty, and the next draw or
 * textInfo() call does the work. Layout works in local units with y upward, and pixels come in
 * only when quads are made.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {
namespace {

// One laid-out unit of the text: a character or an inline sprite.
struct Element {
    char32_t character = 0;
    bool isSprite = false;
    InlineSprite sprite;
    // Empty outside colour tags, where the text's own colour applies.
    std::optional<Color> color;
};

// Ill-formed bytes become U+FFFD each, so a bad string still shows.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // A character takes at least one byte, so this is enough for any input.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 110 starts two bytes, 1110 three,
        // 11110 four. A stray continuation byte matches none and gets 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        // The length is checked before the loop, so the reads of text[i + k] stay inside the
        // string.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only its lead byte is skipped, so a good character right behind it
        // survives: E2 41 gives U+FFFD and then "A".
        i += ok ? length : 1;
    }
    return out;
}

std::u32string_view Trim(std::u32string_view s) {
    while (!s.empty() && s.front() == U' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
    return s;
}

std::u32string_view Unquote(std::u32string_view s) {
    if (s.size() >= 2 && s.front() == U'"' && s.back() == U'"') return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::u32string_view s) {
    // With the length fixed at 7 or 9, the loop below reads whole digit pairs only.
    if (s.empty() || s.front() != U'#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    // Alpha starts at 1 and keeps that value for the six-digit form, whose loop ends after three
    // channels.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t c = 0; c * 2 + 1 < s.size(); ++c) {
        const int high = HexDigit(s[1 + c * 2]), low = HexDigit(s[2 + c * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> ParseIndex(std::u32string_view s) {
    s = Unquote(s);
    // Six digits at most keep the value within 999999, so the sum cannot overflow an int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int value = 0;
    for (char32_t c : s) {
        if (c < U'0' || c > U'9') return std::nullopt;
        value = value * 10 + static_cast<int>(c - U'0');
    }
    return value;
}

// Reads the text into characters and sprites, applying the tags it understands.
class RichTextReader {
public:
    // The characters and the set name are held by reference, so both must outlive the reader.
    RichTextReader(const std::vector<char32_t>& chars, bool rich, const std::string& spriteAsset)
        : chars_(chars), rich_(rich), spriteAsset_(spriteAsset) {}

    std::vector<Element> Read() {
        std::vector<Element> out;
        for (std::size_t i = 0; i < chars_.size(); ++i) {
            if (rich_ && chars_[i] == U'<') {
                const std::size_t close = FindClose(i);
                // Apply adds a sprite to `out` itself. When it refuses the tag it has added
                // nothing, and the "<" is then shown as a plain character with the rest of the tag
                // after it.
                if (close != npos && Apply(std::u32string_view(&chars_[i + 1], close - i - 1), out)) {
                    // The loop's own increment then steps past the ">".
                    i = close;
                    continue;
                }
            }
            out.push_back(Element{chars_[i], false, {}, CurrentColor()});
        }
        return out;
    }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t FindClose(std::size_t open) const {
        for (std::size_t j = open + 1; j < chars_.size(); ++j) {
            if (chars_[j] == U'>') return j;
            // A second "<" before any ">" means the first one opened no tag. In "a < b
            // <color=#FF0000>" the first is shown and the colour tag still works.
            if (chars_[j] == U'<') return npos;
        }
        return npos;
    }

    std::optional<Color> CurrentColor() const {
        if (colors_.empty()) return std::nullopt;
        return colors_.back();
    }

    // True when the tag was understood (and then it shows nothing itself, or a sprite).
    bool Apply(std::u32string_view tag, std::vector<Element>& out) {
        tag = Trim(tag);
        static constexpr std::u32string_view colorTag = U"color=", closeColor = U"/color",
                                             spriteTag = U"sprite";
        if (tag.starts_with(colorTag)) {
            const auto color = ParseHexColor(Unquote(tag.substr(colorTag.size())));
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (tag == closeColor) {
            // Colours nest: closing one returns to the colour around it. A closing tag with none
            // open is swallowed without effect.
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (tag.starts_with(spriteTag)) {
            auto rest = Trim(tag.substr(spriteTag.size()));
            static constexpr std::u32string_view indexKey = U"index=";
            // A sprite tag in any other form is refused, and so shown as text.
            if (!rest.starts_with(indexKey)) return false;
            const auto index = ParseIndex(Trim(rest.substr(indexKey.size())));
            if (!index) return false;
            // An index the set does not have still adds an element. Find then gives a default
            // InlineSprite, which takes up room 0.9 em wide but draws nothing. U+FFFC stands for
            // the sprite in the character list.
            out.push_back(Element{U'\uFFFC', true, SpriteAssets::Find(spriteAsset_, *index), CurrentColor()});
            return true;
        }
        return false;
    }

    const std::vector<char32_t>& chars_;
    bool rich_;
    const std::string& spriteAsset_;
    std::vector<Color> colors_;
};

bool IsWhitespace(char32_t c) {
    // The no-break space counts here, so it is not drawn and does not widen a line's end;
    // BreakLines excludes it as a place to break.
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u00A0';
}

// Measures elements with the font at one size.
class Measure {
public:
    Measure(Font& font, float size) : font_(font), size_(size) {}

    // A sprite's box, from the pen on the baseline.
    Rect SpriteBox(const Element& e) const {
        const InlineSprite& glyph = e.sprite;
        const float height = glyph.height * size_;
        const Rect& pixels = glyph.sprite ? glyph.sprite->pixelRect : Rect{};
        // The width follows the picture's shape: at size 40 a sprite 0.9 em tall with a 64 × 32
        // picture is 36 tall and 72 wide. Without a picture the box is square, which also avoids
        // dividing by zero.
        const float width = pixels.height > 0 ? height * pixels.width / pixels.height : height;
        return {glyph.sideBearing * size_, glyph.rise * size_, width, height};
    }
    float Advance(const Element& e) {
        // SpriteBox already starts one side bearing in from the pen, so the second one here is the
        // room on the right.
        if (e.isSprite) return SpriteBox(e).width + 2 * e.sprite.sideBearing * size_;
        if (e.character == U'\n') return 0;
        return font_.GetMetrics(e.character).advance * size_;
    }
    // Kerning before `e` when it follows `previous` on the same line.
    float Kern(const Element* previous, const Element& e) {
        if (!previous || previous->isSprite || e.isSprite) return 0;
        return font_.Kerning(previous->character, e.character) * size_;
    }

    Font& font() { return font_; }
    float size() const { return size_; }

private:
    Font& font_;
    float size_;
};

// Splits elements into lines [start, end), breaking after a line break, at the last space that
// keeps a line within `width`, or inside a word that is wider than the line on its own.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const std::vector<Element>& elements,
                                                            Measure& measure, float width, bool wrap) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    float pen = 0;
    std::size_t lastSpace = static_cast<std::size_t>(-1);
    // Width of a run as if it started a line, without kerning against the element before it.
    const auto remeasure = [&](std::size_t from, std::size_t to) {
        float x = 0;
        for (std::size_t k = from; k < to; ++k)
            x += measure.Kern(k > from ? &elements[k - 1] : nullptr, elements[k]) +
                 measure.Advance(elements[k]);
        return x;
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.character == U'\n' && !e.isSprite) {
            // The line break belongs to the line it ends. A text that ends in one therefore gets
            // no empty line after it.
            lines.emplace_back(start, i + 1);
            start = i + 1;
            pen = 0;
            lastSpace = static_cast<std::size_t>(-1);
            continue;
        }
        const float step = measure.Kern(i > start ? &elements[i - 1] : nullptr, e) + measure.Advance(e);
        const bool space = !e.isSprite && IsWhitespace(e.character);
        // Spaces never cause a break and may hang over the edge. Requiring i > start leaves at
        // least one element on each line, so even a zero width makes progress. The small tolerance
        // keeps rounding from wrapping a line that just fits.
        if (wrap && !space && i > start && pen + step > width + 0.001f) {
            const bool breakAtSpace = lastSpace != static_cast<std::size_t>(-1) && lastSpace >= start;
            // The space stays at the end of the upper line. With advances of 1 and a width of 4,
            // "ab cd" overflows at "d", breaks after the space into "ab " and "cd", and the pen
            // restarts at 2.
            const std::size_t next = breakAtSpace ? lastSpace + 1 : i;
            lines.emplace_back(start, next);
            start = next;
            lastSpace = static_cast<std::size_t>(-1);
            // What moved down is measured afresh, since its first element has lost its kerning,
            // and `e` is counted here because `continue` skips the addition below.
            pen = remeasure(start, i) + measure.Kern(i > start ? &elements[i - 1] : nullptr, e) +
                  measure.Advance(e);
            continue;
        }
        // A no-break space holds its neighbours together (a dash stays with the word before it).
        if (space && e.character != U'\u00A0') lastSpace = i;
        pen += step;
    }
    if (start < elements.size()) lines.emplace_back(start, elements.size());
    return lines;
}

}  // namespace

Text::Text() : spriteAsset_(SpriteAssets::DefaultName) {}

void Text::SetText(std::string text) {
    // Setting the same string again, as a label refreshed each frame may do, costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkDirty();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    MarkDirty();
}

void Text::SetWordWrapping(bool wrap) {
    wrapping_ = wrap;
    MarkDirty();
}

void Text::SetOverflowMode(TextOverflow mode) {
    overflow_ = mode;
    MarkDirty();
}

void Text::SetRichText(bool rich) {
    richText_ = rich;
    MarkDirty();
}

Font& Text::font() const {
    // A null font_ selects the default, so SetFont(nullptr) goes back to it.
    return font_ ? *font_ : Font::Default();
}

void Text::SetFont(Font* font) {
    // Only the pointer is kept, so the font must stay alive as long as the text uses it.
    font_ = font;
    MarkDirty();
}

void Text::SetSpriteAsset(std::string name) {
    // Only the name is kept; the set is looked up during layout, so it may be registered after
    // this call.
    spriteAsset_ = std::move(name);
    MarkDirty();
}

const TextInfo& Text::textInfo() {
    const RectTransform* rt = rectTransform();
    LayOutIn(rt ? rt->rect() : Rect{});
    // The next layout replaces the contents, so pointers to single characters must not be kept
    // across it.
    return info_;
}

void Text::LayOutIn(const Rect& area) {
    if (dirty_ || !(area == laidOutIn_)) Layout(area);
}

void Text::ForceMeshUpdate() {
    // Lays out even when nothing is marked dirty; the quads follow at the next draw.
    const RectTransform* rt = rectTransform();
    Layout(rt ? rt->rect() : Rect{});
}

void Text::Layout(const Rect& area) {
    dirty_ = false;
    // The quads were made from the old layout, so PopulateMesh must make them again.
    meshMade_ = false;
    laidOutIn_ = area;
    info_ = TextInfo{};
    extras_.clear();

    // The decoded characters are a temporary that the reader only refers to. They live until the
    // end of this statement, so Read() has to be called within it.
    const std::vector<Element> elements = RichTextReader(DecodeUtf8(text_), richText_, spriteAsset_).Read();
    // Past this point there is at least one line, which the lines.size() - 1 below relies on.
    if (elements.empty()) return;
    Measure measure(font(), fontSize_);
    const auto lines = BreakLines(elements, measure, area.width, wrapping_);

    const float ascent = measure.font().Ascent() * fontSize_;
    const float descent = measure.font().Descent() * fontSize_;
    const float lineHeight = measure.font().LineHeight() * fontSize_;
    const float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
    // Baseline of the first line. In an area from y 0 to 100, with ascent 30, descent 10, line
    // height 50 and two lines, the block is 90 tall and the baseline is 70 for Top, 65 for Middle
    // and 60 for Bottom.
    float baseline = area.y + area.height - ascent;
    if (vertical_ == VerticalAlignment::Bottom)
        baseline = area.y + blockHeight - ascent;
    else if (vertical_ == VerticalAlignment::Middle)
        baseline = area.y + (area.height + blockHeight) / 2 - ascent;

    info_.lineCount = static_cast<int>(lines.size());
    info_.characterInfo.reserve(elements.size());
    extras_.reserve(elements.size());
    for (std::size_t line = 0; line < lines.size(); ++line, baseline -= lineHeight) {
        const auto [start, end] = lines[line];
        // Pen positions first: the line's width leaves out trailing spaces and the line break.
        std::vector<float> pens(end - start);
        float pen = 0, inkWidth = 0;
        for (std::size_t i = start; i < end; ++i) {
            pen += measure.Kern(i > start ? &elements[i - 1] : nullptr, elements[i]);
            pens[i - start] = pen;
            pen += measure.Advance(elements[i]);
            // Spaces inside the line count as soon as something visible follows them.
            if (elements[i].isSprite || !IsWhitespace(elements[i].character)) inkWidth = pen;
        }
        float x0 = area.x;
        if (horizontal_ == HorizontalAlignment::Center)
            x0 = area.x + (area.width - inkWidth) / 2;
        else if (horizontal_ == HorizontalAlignment::Right)
            x0 = area.x + area.width - inkWidth;
        // The first line is kept however low the area is. Lines dropped here still get their
        // entries and count in lineCount; they are only marked invisible.
        const bool truncated =
            overflow_ == TextOverflow::Truncate && line > 0 && baseline - descent < area.y - 0.001f;

        for (std::size_t i = start; i < end; ++i) {
            const Element& e = elements[i];
            TextCharacterInfo info;
            info.character = e.character;
            info.isSprite = e.isSprite;
            info.lineNumber = static_cast<int>(line);
            info.origin = x0 + pens[i - start];
            info.baseLine = baseline;
            if (e.isSprite) {
                const Rect box = measure.SpriteBox(e);
                info.bottomLeft = {info.origin + box.x, baseline + box.y, 0};
                info.topRight = {info.origin + box.x + box.width, baseline + box.y + box.height, 0};
            } else {
                const Font::Metrics m = measure.font().GetMetrics(e.character);
                info.bottomLeft = {info.origin + m.left * fontSize_, baseline + m.bottom * fontSize_, 0};
                info.topRight = {info.origin + m.right * fontSize_, baseline + m.top * fontSize_, 0};
            }
            info.isVisible = !truncated && (e.isSprite || !IsWhitespace(e.character));
            info_.characterInfo.push_back(info);
            // Pushed together with the character's info, since BuildMesh pairs the two lists by
            // index.
            extras_.push_back(Extra{e.color, e.sprite.sprite});
        }
    }
    info_.characterCount = static_cast<int>(info_.characterInfo.size());
}

void Text::PopulateMesh(const GraphicDrawContext& context) {
    // Must come first: a new layout clears meshMade_, which the test below reads.
    LayOutIn(context.rect);
    const Color color = VertexColor(context);
    // Size of one em in screen pixels. Below one pixel nothing is drawn.
    const int pixelSize = static_cast<int>(std::lround(fontSize_ * context.PixelsPerUnit()));
    const bool drawable = pixelSize >= 1;
    // After a draw with borrowed glyphs rasterSize_ differs from pixelSize, so the next draw comes
    // in here again and can settle on the exact size. The matrix is compared byte by byte, so any
    // changed bit makes the quads again.
    if (!meshMade_ || !(color == meshColor_) || (drawable && pixelSize != rasterSize_) ||
        std::memcmp(&meshWorld_, &context.world, sizeof meshWorld_) != 0) {
        mesh_.clear();
        if (drawable) {
            rasterSize_ = RasterSizeFor(pixelSize);
            BuildMesh(context, rasterSize_);
        }
        meshMade_ = true;
        meshWorld_ = context.world;
        meshColor_ = color;
    }
    for (const DrawnQuad& quad : mesh_) context.mesh.AddQuad(quad.texture, quad.corners, quad.color, quad.uv);
}

int Text::RasterSizeFor(int pixelSize) {
    // Compares with the size at the last rebuild, so a size seen twice running counts as settled.
    const bool resizing = pixelSize != lastPixelSize_;
    lastPixelSize_ = pixelSize;
    if (rasterSize_ == 0 || !resizing) return pixelSize;
    // Shrinking: the glyphs at hand, drawn smaller, stay sharp.
    if (pixelSize <= rasterSize_) return rasterSize_;
    // Growing: a size ahead, so a text scaling up is rasterised a few times, not at every size.
    constexpr float GrowthStep = 1.25f;
    // From 40 to 44 pixels this gives 50, which serves further growth up to 50. When the next draw
    // is still at 44, the glyphs are made at 44.
    return std::max(pixelSize, static_cast<int>(std::ceil(static_cast<float>(rasterSize_) * GrowthStep)));
}

void Text::BuildMesh(const GraphicDrawContext& context, int pixelSize) {
    for (std::size_t i = 0; i < info_.characterInfo.size(); ++i)
        if (info_.characterInfo[i].isVisible)
            AddGlyph(context, info_.characterInfo[i], extras_[i], pixelSize);
}

void Text::AddGlyph(const GraphicDrawContext& context, const TextCharacterInfo& info, const Extra& extra,
                    int pixelSize) {
    const Color base = VertexColor(context);
    if (info.isSprite) {
        // Sprites keep their own colours; only the text's transparency and shade reach them.
        if (!extra.sprite) return;
        const Rect box{info.bottomLeft.x, info.bottomLeft.y, info.topRight.x - info.bottomLeft.x,
                       info.topRight.y - info.bottomLeft.y};
        mesh_.push_back({extra.sprite->texture, context.ToScreen(box),
                         Color{context.shade, context.shade, context.shade, base.a},
                         SpriteUv(*extra.sprite)});
        return;
    }
    const Font::Bitmap& bitmap = font().GetBitmap(info.character, pixelSize);
    // Characters without ink have nothing to draw.
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    // One bitmap pixel in local units, for the size the glyph was rasterised at.
    const float unit = fontSize_ / static_cast<float>(pixelSize);
    const Rect box{info.origin + bitmap.left * unit, info.baseLine + bitmap.bottom * unit,
                   bitmap.width * unit, bitmap.height * unit};
    Color color = base;
    // The alphas multiply, so a half-transparent tag in a text faded to half shows at a quarter.
    if (extra.tagColor) color = extra.tagColor->WithAlpha(extra.tagColor->a * base.a);
    mesh_.push_back({bitmap.texture, context.ToScreen(box), color, bitmap.uv});
}

}  // namespace engine
