#pragma once
// Anti-aliased 2D shapes drawn into an Image: the tool the program-drawn art is made with.
// Coordinates are image pixels (x right, y down from the top-left corner) after the frame's
// offset and scale. Edges are covered by their signed distance (a one-pixel ramp), and shapes
// blend over what is there with straight alpha.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// One colour, or a linear gradient from `from` at `start` to `to` at `end` (held beyond them).
struct Paint {
    Color from = Color::White();
    Color to = Color::White();
    Vector2 start, end;
    bool gradient = false;

    static Paint Solid(Color color) { return {color, color, {}, {}, false}; }
    static Paint Linear(Vector2 start, Color from, Vector2 end, Color to) {
        return {from, to, start, end, true};
    }
    Color At(Vector2 point) const;
};

class Painter {
public:
    explicit Painter(Image& target);

    // Shapes given afterwards land at origin + point × scale (lengths scale too).
    void SetFrame(Vector2 origin, float scale);
    // Nothing is drawn outside this rectangle of image pixels (the whole image by default).
    void SetClip(Rect pixels);

    void FillRect(Rect rect, const Paint& paint) { FillRoundedRect(rect, 0, paint); }
    void FillRoundedRect(Rect rect, float radius, const Paint& paint);
    void FillCircle(Vector2 centre, float radius, const Paint& paint);
    // A ring whose middle line has `radius`.
    void Ring(Vector2 centre, float radius, float width, const Paint& paint);
    // Convex or simple concave polygon.
    void FillPolygon(std::span<const Vector2> points, const Paint& paint);
    // Several outlines filled by the even-odd rule, so inner outlines cut holes.
    void FillPath(const std::vector<std::vector<Vector2>>& contours, const Paint& paint);
    // Thick line with round caps; a capsule when the width is its height.
    void Line(Vector2 from, Vector2 to, float width, const Paint& paint);
    // Thick polyline with round caps and joins, drawn as one shape (no darker overlaps).
    void Polyline(std::span<const Vector2> points, float width, const Paint& paint, bool closed = false);
    // A star with `points` tips; rotation 0 puts a tip straight up.
    void FillStar(Vector2 centre, float outerRadius, float innerRadius, int points, const Paint& paint,
                  float rotationDegrees = 0);

    // Points along a circular arc (degrees, counter-clockwise on screen from the right).
    static std::vector<Vector2> Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                                    int segments);
    static std::vector<Vector2> StarPoints(Vector2 centre, float outerRadius, float innerRadius, int points,
                                           float rotationDegrees = 0);

private:
    struct Bounds {
        int x0, y0, x1, y1;
    };
    Vector2 ToPixels(Vector2 point) const { return origin_ + point * scale_; }
    Paint ToPixels(const Paint& paint) const;
    Bounds Clipped(Vector2 min, Vector2 max) const;
    // Covers every pixel in the box by its signed distance (negative inside) and blends the paint.
    template <class Distance>
    void Cover(Vector2 min, Vector2 max, const Paint& paint, Distance&& distance);
    void Blend(int x, int y, Color color, float coverage);
    void Segments(std::vector<std::pair<Vector2, Vector2>> segments, float halfWidth, const Paint& paint);

    Image& target_;
    Vector2 origin_;
    float scale_ = 1;
    Rect clip_;
};

}  // namespace engine
