/*
 * Turns each shape into a bounding box and a signed distance in image pixels, and hands both to
 * Cover, which finds how much of each pixel is covered and has Blend mix the paint in. Polygons
 * and stars go through FillPath, lines and polylines through Segments. The frame and clip are
 * applied while a shape is drawn, so changing them affects later calls only. The target is held by
 * reference and must outlive the painter.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects p onto the line and holds t within the segment, so past an end the distance is to that
// end point, which makes round caps. With a at (0,0), b at (10,0) and p at (13,4), t is 1.3, held
// to 1, and the distance is 5. A segment of no length keeps t at 0 and measures to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float lengthSquared = Dot(ab, ab);
    const float t = lengthSquared > 0 ? std::clamp(Dot(ap, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Magnitude();
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

using Contour = std::vector<Vector2>;

// Signed distance to outlines filled even-odd: the nearest edge gives the size, the crossings the sign.
float PathDistance(Vector2 p, const std::vector<Contour>& contours) {
    float nearest = INFINITY;
    bool inside = false;
    for (const auto& contour : contours) {
        const std::size_t n = contour.size();
        // j trails i and starts at the last point, so the closing edge counts without the first
        // point being repeated.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = contour[j], b = contour[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Casts a ray to the right and flips on each edge it crosses. Comparing one end
            // strictly and the other not counts a shared corner consistently, and a level edge
            // fails the first test, so the division never meets zero.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

}  // namespace

Color Paint::At(Vector2 point) const {
    if (!gradient) return from;
    const Vector2 axis = end - start;
    const float lengthSquared = Dot(axis, axis);
    // Only the position along the axis matters: from (0,0) to (10,0), the point (5,7) gives 0.5.
    // When both ends coincide the result is plain `from`.
    const float t = lengthSquared > 0 ? Clamp01(Dot(point - start, axis) / lengthSquared) : 0.0f;
    return Mix(from, to, t);
}

Painter::Painter(Image& target)
    : target_(target), clip_(0, 0, float(target.width()), float(target.height())) {}

void Painter::SetFrame(Vector2 origin, float scale) {
    origin_ = origin;
    scale_ = scale;
}

void Painter::SetClip(Rect pixels) {
    clip_ = pixels;
}

// Gradient ends are given in the shape's coordinates, while Cover samples the paint at pixel
// centres, so they must pass through the same frame.
Paint Painter::ToPixels(const Paint& paint) const {
    Paint placed = paint;
    placed.start = ToPixels(paint.start);
    placed.end = ToPixels(paint.end);
    return placed;
}

// The extra pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
// the shape. Holding the box within the target is what lets Blend index without a check. A
// fractional clip edge rounds outward: one starting at 2.5 still draws column 2.
Painter::Bounds Painter::Clipped(Vector2 min, Vector2 max) const {
    const float left = std::max(min.x - 1, std::max(clip_.x, 0.0f));
    const float top = std::max(min.y - 1, std::max(clip_.y, 0.0f));
    const float right = std::min(max.x + 1, std::min(clip_.x + clip_.width, float(target_.width())));
    const float bottom = std::min(max.y + 1, std::min(clip_.y + clip_.height, float(target_.height())));
    return {int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))};
}

// Every distance here is exact, so it changes by at most one pixel per pixel: a block whose centre
// lies further from the edge than the block's half diagonal (and the one-pixel ramp) is wholly
// inside or wholly outside, and its pixels need no distance of their own.
template <class Distance>
void Painter::Cover(Vector2 min, Vector2 max, const Paint& paint, Distance&& distance) {
    constexpr int Block = 8;
    const float reach = Block * 0.7072f + 0.5f;
    const Bounds box = Clipped(min, max);
    const Paint placed = ToPixels(paint);
    for (int by = box.y0; by < box.y1; by += Block)
        for (int bx = box.x0; bx < box.x1; bx += Block) {
            const int x1 = std::min(bx + Block, box.x1), y1 = std::min(by + Block, box.y1);
            // Measured at the middle of a full block even where the box cuts it short; the pixels
            // left are still within the block's half diagonal, so both shortcuts hold.
            const float d = distance(Vector2(bx + Block * 0.5f, by + Block * 0.5f));
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = by; y < y1; ++y)
                for (int x = bx; x < x1; ++x) {
                    const Vector2 centre(x + 0.5f, y + 0.5f);
                    // The ramp is centred on the edge: a distance of -0.5 covers fully, 0 covers
                    // half, 0.2 covers 0.3 and 0.5 nothing.
                    const float coverage = inside ? 1.0f : Clamp01(0.5f - distance(centre));
                    if (coverage > 0) Blend(x, y, placed.At(centre), coverage);
                }
        }
}

// Weights both colours by alpha, then divides by the resulting alpha because the image stores
// straight alpha. White at half alpha over clear gives 0.5 / 0.5 = 1, so it stays white instead of
// darkening. The early return keeps a zero alpha out of that division. x and y must lie inside the
// target.
void Painter::Blend(int x, int y, Color color, float coverage) {
    auto* p = &target_.pixels()[(static_cast<std::size_t>(y) * target_.width() + x) * 4];
    const float sa = color.a * coverage;
    const float da = p[3] / 255.0f;
    const float a = sa + da * (1 - sa);
    if (a <= 0) return;
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float value = (source[c] * sa + p[c] / 255.0f * da * (1 - sa)) / a;
        p[c] = static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(Clamp01(a) * 255));
}

void Painter::FillRoundedRect(Rect rect, float radius, const Paint& paint) {
    const Vector2 min = ToPixels(rect.position()), max = ToPixels(rect.position() + rect.size());
    const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius beyond half the shorter side is cut to it, giving a capsule or a circle.
    const float r = std::clamp(radius * scale_, 0.0f, std::min(half.x, half.y));
    Cover(min, max, paint, [&](Vector2 p) {
        // Measures from an inner rectangle shrunk by r: past it on both axes the length rounds the
        // corner, and within it the larger negative value finds the nearest side. With half (10,5)
        // and r 2, a point 10 right of the centre has qx 2 and qy -3, giving 2 + 0 - 2 = 0, right
        // on the edge.
        const float qx = std::abs(p.x - centre.x) - (half.x - r),
                    qy = std::abs(p.y - centre.y) - (half.y - r);
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void Painter::FillCircle(Vector2 centre, float radius, const Paint& paint) {
    const Vector2 c = ToPixels(centre);
    const float r = radius * scale_;
    Cover(c - Vector2(r, r), c + Vector2(r, r), paint, [&](Vector2 p) { return (p - c).Magnitude() - r; });
}

void Painter::Ring(Vector2 centre, float radius, float width, const Paint& paint) {
    const Vector2 c = ToPixels(centre);
    const float r = radius * scale_, half = width * scale_ * 0.5f, outer = r + half;
    // Folds the distance around the middle line: with r 10 and half 2, points 8 and 12 from the
    // centre both give 0, and the centre gives 8, outside.
    Cover(c - Vector2(outer, outer), c + Vector2(outer, outer), paint,
          [&](Vector2 p) { return std::abs((p - c).Magnitude() - r) - half; });
}

void Painter::FillPolygon(std::span<const Vector2> points, const Paint& paint) {
    FillPath({Contour(points.begin(), points.end())}, paint);
}

void Painter::FillPath(const std::vector<Contour>& contours, const Paint& paint) {
    std::vector<Contour> placed;
    Vector2 min(INFINITY, INFINITY), max(-INFINITY, -INFINITY);
    for (const auto& contour : contours) {
        // Fewer than three points enclose no area.
        if (contour.size() < 3) continue;
        auto& out = placed.emplace_back();
        for (Vector2 point : contour) {
            const Vector2 p = ToPixels(point);
            out.push_back(p);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    // With no outline left the box is still infinite, and Cover could not turn it into pixel
    // indices.
    if (placed.empty()) return;
    Cover(min, max, paint, [&](Vector2 p) { return PathDistance(p, placed); });
}

void Painter::Line(Vector2 from, Vector2 to, float width, const Paint& paint) {
    Segments({{ToPixels(from), ToPixels(to)}}, width * scale_ * 0.5f, paint);
}

void Painter::Polyline(std::span<const Vector2> points, float width, const Paint& paint, bool closed) {
    if (points.empty()) return;
    std::vector<std::pair<Vector2, Vector2>> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        segments.emplace_back(ToPixels(points[i]), ToPixels(points[i + 1]));
    // For a single point this joins the point to itself, which Segments draws as a round dot.
    if (closed || points.size() == 1)
        segments.emplace_back(ToPixels(points.back()), ToPixels(points.front()));
    Segments(std::move(segments), width * scale_ * 0.5f, paint);
}

// The union of round-capped segments: the nearest segment decides, so joins are not blended twice.
void Painter::Segments(std::vector<std::pair<Vector2, Vector2>> segments, float halfWidth,
                       const Paint& paint) {
    // Expects at least one segment, or the box stays infinite; Line passes one, and Polyline
    // returns early when it has no points.
    Vector2 min(INFINITY, INFINITY), max(-INFINITY, -INFINITY);
    for (const auto& [a, b] : segments) {
        min = {std::min({min.x, a.x, b.x}), std::min({min.y, a.y, b.y})};
        max = {std::max({max.x, a.x, b.x}), std::max({max.y, a.y, b.y})};
    }
    const Vector2 pad(halfWidth, halfWidth);
    Cover(min - pad, max + pad, paint, [&](Vector2 p) {
        float nearest = INFINITY;
        for (const auto& [a, b] : segments) nearest = std::min(nearest, SegmentDistance(p, a, b));
        return nearest - halfWidth;
    });
}

void Painter::FillStar(Vector2 centre, float outerRadius, float innerRadius, int points, const Paint& paint,
                       float rotationDegrees) {
    FillPolygon(StarPoints(centre, outerRadius, innerRadius, points, rotationDegrees), paint);
}

// `segments` counts the pieces, so the result has one point more, with both ends included: 0 to 90
// in 2 gives 0, 45 and 90 degrees. The sine is subtracted because y runs down.
std::vector<Vector2> Painter::Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                                  int segments) {
    std::vector<Vector2> points;
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        const float degrees = Lerp(fromDegrees, toDegrees, float(i) / segments);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        points.emplace_back(centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians));
    }
    return points;
}

// Tips and inner corners alternate, starting from a tip: 5 points make 10 corners, 36 degrees
// apart. Positive rotation turns counter-clockwise on screen. Fewer than 2 points count as 2, so
// the outline has at least four corners and FillPath does not drop it.
std::vector<Vector2> Painter::StarPoints(Vector2 centre, float outerRadius, float innerRadius, int points,
                                         float rotationDegrees) {
    std::vector<Vector2> outline;
    const int corners = std::max(points, 2) * 2;
    for (int i = 0; i < corners; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        const float degrees = 90 + rotationDegrees + 360.0f * i / corners;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        outline.emplace_back(centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians));
    }
    return outline;
}

}  // namespace engine
