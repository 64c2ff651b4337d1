/*
 * Finds the clip by carrying the four corners of the padded rectangle through the world matrix and
 * taking their extremes, so a mirrored placement still gives a box with no negative size.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace engine {

Rect RectMask2D::ScreenClip(const Matrix4x4& world, const Rect& rect) const {
    const float x0 = rect.x + padding_.left, x1 = rect.x + rect.width - padding_.right;
    const float y0 = rect.y + padding_.bottom, y1 = rect.y + rect.height - padding_.top;
    const Vector3 corners[4] = {world.MultiplyPoint({x0, y0, 0}), world.MultiplyPoint({x0, y1, 0}),
                                world.MultiplyPoint({x1, y1, 0}), world.MultiplyPoint({x1, y0, 0})};
    // Seeded from a real corner; starting at 0 would stretch the box to the screen's origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Paddings larger than the rectangle leave nothing.
    if (x1 < x0 || y1 < y0) return {minX, minY, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
