#pragma once
// The UI's image: a sprite stretched over the rectangle (Simple) or cut in nine so its borders keep
// their size (Sliced). With a blur material it blurs what lies under it instead of drawing itself.
// (Named apart from engine::Image, the pixel buffer the sprites come from.)
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIImage final : public Graphic {
public:
    enum class Type { Simple, Sliced };

    // None: a plain rectangle in the image's colour.
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // Sliced: a larger multiplier makes the borders thinner (a sprite pixel covers less of the
    // rectangle). At 1 one sprite pixel is one canvas unit for a sprite of 100 pixels per unit.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value; }
    // Sliced: whether the middle part is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }

    void PopulateMesh(const GraphicDrawContext& context) override;

private:
    void DrawSliced(const GraphicDrawContext& context, Color color) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    float pixelsPerUnitMultiplier_ = 1;
    bool fillCenter_ = true;
};

}  // namespace engine
