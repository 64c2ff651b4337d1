/*
 * Draws an image's rectangle in one of four ways: as a blur of what lies under it, a plain
 * coloured quad, a stretched sprite, or a sprite cut into up to nine cells. PopulateMesh tests for
 * them in that order of priority and leaves the nine cells to DrawSliced.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/SpriteAsset.h"

namespace engine {
namespace {

// Canvas units per sprite pixel at multiplier 1 and 100 pixels per unit.
constexpr float ReferencePixelsPerUnit = 100;

// Borders that do not fit the rectangle shrink together, keeping their proportions.
void FitBorders(float& low, float& high, float length) {
    const float sum = low + high;
    // The second test also keeps the division below away from a zero sum.
    if (sum <= length || sum <= 0) return;
    // Borders of 30 and 50 in a length of 40 are scaled by 0.5 to 15 and 25.
    const float scale = length > 0 ? length / sum : 0;
    low *= scale;
    high *= scale;
}

}  // namespace

void UIImage::PopulateMesh(const GraphicDrawContext& context) {
    const Color color = VertexColor(context);
    if (material() && material()->shader() == Material::Shader::Blur) {
        const Color tint = material()->GetColor("_MultiplyColor");
        context.mesh.AddBlur(context.ToScreen(context.rect), material()->GetFloat("_Size"),
                             tint.WithAlpha(tint.a * color.a));
        return;
    }
    if (!sprite_) {
        context.AddLocalQuad(WhiteTexture, context.rect, color, Rect{0, 0, 1, 1});
        return;
    }
    const bool hasBorders = sprite_->borderLeft > 0 || sprite_->borderRight > 0 || sprite_->borderTop > 0 ||
                            sprite_->borderBottom > 0;
    // DrawSliced divides by the pixel size, so a sprite without one is stretched whole instead.
    if (type_ == Type::Sliced && hasBorders && sprite_->pixelRect.width > 0 &&
        sprite_->pixelRect.height > 0) {
        DrawSliced(context, color);
        return;
    }
    context.AddLocalQuad(sprite_->texture, context.rect, color, SpriteUv(*sprite_));
}

void UIImage::DrawSliced(const GraphicDrawContext& context, Color color) const {
    const Sprite& s = *sprite_;
    // At 200 pixels per unit and multiplier 1 this is 2, so a 40 pixel border covers 20 canvas
    // units.
    const float pixelsPerUnit = s.pixelsPerUnit * pixelsPerUnitMultiplier_ / ReferencePixelsPerUnit;
    float left = s.borderLeft / pixelsPerUnit, right = s.borderRight / pixelsPerUnit;
    float bottom = s.borderBottom / pixelsPerUnit, top = s.borderTop / pixelsPerUnit;
    const Rect& r = context.rect;
    FitBorders(left, right, r.width);
    FitBorders(bottom, top, r.height);

    const Rect uv = SpriteUv(s);
    const float uPerPixel = uv.width / s.pixelRect.width, vPerPixel = uv.height / s.pixelRect.height;
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture cuts use the full borders even when FitBorders shrank them on screen, so corners are
    // squeezed rather than cropped.
    const float us[4] = {uv.x, uv.x + s.borderLeft * uPerPixel, uv.x + uv.width - s.borderRight * uPerPixel,
                         uv.x + uv.width};
    // v grows downward: the rectangle's bottom edge is the sprite's bottom row.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - s.borderBottom * vPerPixel,
                         uv.y + s.borderTop * vPerPixel, uv.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Cells vanish where a border is zero or the borders use up the whole length.
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Rows run upward while v runs downward, so the cell's upper edge, at row + 1, has the
            // smaller v and the height stays positive.
            const Rect cellUv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            context.AddLocalQuad(s.texture, cell, color, cellUv);
        }
}

}  // namespace engine
