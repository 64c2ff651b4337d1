#pragma once
// A text element: UTF-8 text laid out in its rectangle with the UI font's metrics (ems × font
// size, in canvas units, so the geometry does not depend on the screen), with rich text:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   colours the characters between
//   <sprite index=N>                                     sprite N of the text's sprite set, set
//                                                        as its metrics there say
// Any other "<...>" is shown as it stands. Every laid-out character, an inline sprite, a space and
// a line break included, has its geometry in textInfo(); tags have none.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Overflow draws every line; Truncate drops the lines after the first that do not fit the height.
enum class TextOverflow { Overflow, Truncate };

struct TextCharacterInfo {
    char32_t character = 0;
    bool isSprite = false;
    // False for spaces, line breaks and truncated lines.
    bool isVisible = false;
    int lineNumber = 0;
    // The pen position on the baseline where the character starts (x), in the text's local space.
    float origin = 0;
    // The ink box (a sprite's box) and the baseline, in the text's local space.
    Vector3 bottomLeft;
    Vector3 topRight;
    float baseLine = 0;
};

struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
};

class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    HorizontalAlignment horizontalAlignment() const { return horizontal_; }
    VerticalAlignment verticalAlignment() const { return vertical_; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool enableWordWrapping() const { return wrapping_; }
    void SetWordWrapping(bool wrap);
    TextOverflow overflowMode() const { return overflow_; }
    void SetOverflowMode(TextOverflow mode);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    // The font; Font::Default() unless another is set.
    Font& font() const;
    void SetFont(Font* font);
    const std::string& spriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::string name);

    // The layout of the current text in the current rectangle (laid out again when either changed).
    const TextInfo& textInfo();
    // Lays the text out now.
    void ForceMeshUpdate();

    void PopulateMesh(const GraphicDrawContext& context) override;

private:
    // What drawing needs beyond the public geometry, one entry per character.
    struct Extra {
        std::optional<Color> tagColor;
        SpritePtr sprite;
    };

    // A glyph or sprite quad as last drawn, in screen pixels.
    struct DrawnQuad {
        TextureId texture;
        Quad corners;
        Color color;
        Rect uv;
    };

    void MarkDirty() { dirty_ = true; }
    void LayOutIn(const Rect& area);
    // The pixel size to rasterise at for a text drawn at `pixelSize`. While that size changes from
    // draw to draw (a scale tween), glyphs already made are drawn scaled instead of made again at
    // every size passed; once it holds for a draw they are made at it, as sharp as ever.
    int RasterSizeFor(int pixelSize);
    void BuildMesh(const GraphicDrawContext& context, int pixelSize);
    void Layout(const Rect& area);
    void AddGlyph(const GraphicDrawContext& context, const TextCharacterInfo& info, const Extra& extra,
                  int pixelSize);

    std::string text_;
    float fontSize_ = 36;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    bool wrapping_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool richText_ = true;
    Font* font_ = nullptr;
    std::string spriteAsset_;

    bool dirty_ = true;
    Rect laidOutIn_;
    TextInfo info_;
    std::vector<Extra> extras_;
    // The quads are made again only when the layout, the placement or the colour changed.
    bool meshMade_ = false;
    Matrix4x4 meshWorld_;
    Color meshColor_;
    std::vector<DrawnQuad> mesh_;
    int rasterSize_ = 0;
    int lastPixelSize_ = 0;
};

}  // namespace engine
