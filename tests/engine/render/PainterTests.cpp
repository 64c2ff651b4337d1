/*
 * Checks the Painter's shapes, blending, gradients, frame, clip and outlines by reading back the
 * image it draws into. Each test makes an Image, binds a Painter to it, draws, and then looks at
 * single pixels or at the summed alpha. Pixel (x, y) has its centre at (x + 0.5, y + 0.5) and y
 * runs down, which the expected values depend on. The shape test is a table: each case draws on a
 * fresh image and is compared with an area worked out by geometry.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
const Paint Red = Paint::Solid(Color(1, 0, 0, 1));

// Total coverage in pixels: the sum of alpha over the image.
float CoveredArea(const Image& image) {
    float sum = 0;
    // Starts at byte 3 and steps by four, so it reads just the alphas; a half covered edge pixel
    // adds about 0.5.
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) sum += image.pixels()[i] / 255.0f;
    return sum;
}

float AlphaAt(const Image& image, Vector2 p) {
    return image.GetPixel(int(p.x), int(p.y)).a;
}

// One row of the shape table. The probe points must keep clear of the edges, since they are
// compared with exactly 1 and 0.
struct ShapeCase {
    const char* name;
    std::function<void(Painter&)> draw;
    float area;                    // exact area of the shape in pixels
    std::vector<Vector2> inside;   // pixels well inside
    std::vector<Vector2> outside;  // pixels well outside (holes included)
};

}  // namespace

// Anti-aliased edges must neither grow nor shrink a shape: covered area matches the true area.
TEST(PainterTest, ShapesCoverTheirAreaAndOnlyTheirArea) {
    // An L: a 40 by 15 bar on top and a 15 by 35 leg below it. The probe at (40, 40) lies in the
    // notch, which a convex fill would cover.
    const std::vector<Vector2> lShape = {{10, 10}, {50, 10}, {50, 25}, {25, 25}, {25, 60}, {10, 60}};
    // The rounded rectangle loses (4 - Pi) r² over its four corners. The capsule asks for radius
    // 100 but is only 20 high, so the radius is limited to 10: a 40 by 20 middle plus one full
    // circle of area Pi * 100.
    const std::vector<ShapeCase> cases = {
        {"circle",
         [](Painter& p) {
             p.FillCircle({40, 40}, 20, Red);
         },
         Pi * 400,
         {{40, 40}, {25, 40}},
         {{40, 15}, {10, 10}, {58, 58}}},
        {"rectangle",
         [](Painter& p) { p.FillRect(Rect(10, 20, 30, 15), Red); },
         450,
         {{11, 21}, {38, 33}},
         {{9, 20}, {41, 30}, {20, 36}}},
        {"rounded rectangle",
         [](Painter& p) { p.FillRoundedRect(Rect(10, 10, 60, 40), 12, Red); },
         60 * 40 - (4 - Pi) * 144,
         {{40, 30}, {14, 30}},
         {{11, 11}, {68, 48}, {72, 30}}},
        {"capsule",
         [](Painter& p) { p.FillRoundedRect(Rect(10, 10, 60, 20), 100, Red); },
         40 * 20 + Pi * 100,
         {{12, 20}, {68, 20}},
         {{10, 10}, {70, 29}}},
        {"ring",
         [](Painter& p) {
             // The thickness is centred on the radius, so the band runs from 17 to 23: Pi * (529 -
             // 289) = 240 Pi, the same as 2 Pi * 20 * 6.
             p.Ring({40, 40}, 20, 6, Red);
         },
         2 * Pi * 20 * 6,
         {{40, 20}, {60, 40}},
         {{40, 40}, {40, 12}, {30, 40}}},
        {"concave polygon",
         [&](Painter& p) { p.FillPolygon(lShape, Red); },
         40 * 15 + 15 * 35,
         {{12, 12}, {48, 12}, {12, 58}},
         {{40, 40}, {30, 30}, {5, 5}}},
        {"path with a hole",
         [](Painter& p) {
             // Both outlines run in the same direction, so the inner one is a hole because it lies
             // inside the other, not because it is wound the opposite way.
             p.FillPath({{{10, 10}, {70, 10}, {70, 70}, {10, 70}}, {{30, 30}, {50, 30}, {50, 50}, {30, 50}}},
                        Red);
         },
         60 * 60 - 20 * 20,
         {{15, 15}, {60, 60}},
         {{40, 40}, {75, 40}}},
        {"line with round caps",
         [](Painter& p) {
             // Half the width, 5, is added as a half circle beyond each end, so the line reaches
             // from x 15 to 65: pixel 63 is covered and 67 is not.
             p.Line({20, 40}, {60, 40}, 10, Red);
         },
         40 * 10 + Pi * 25,
         {{20, 40}, {40, 38}, {63, 40}},
         {{40, 30}, {14, 40}, {67, 40}}},
        {"star",
         [](Painter& p) {
             // Neighbouring tips and inner corners are 36 degrees apart, so each triangle has 0.5
             // * 30 * 12 * sin(36°), about 105.8 pixels.
             p.FillStar({40, 40}, 30, 12, 5, Red);
         },
         // Ten triangles from the centre to each tip and inner corner.
         10 * 0.5f * 30 * 12 * std::sin(Pi / 5),
         {{40, 40}, {40, 13}},
         {{40, 72}, {15, 15}}},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        Image image(80, 80);
        Painter painter(image);
        shape.draw(painter);
        // The tolerance grows with the shape, plus two pixels for small ones: the circle of about
        // 1257 pixels may be off by about 21.
        EXPECT_NEAR(CoveredArea(image), shape.area, shape.area * 0.015f + 2);
        for (Vector2 p : shape.inside) EXPECT_EQ(AlphaAt(image, p), 1.0f) << p.x << "," << p.y;
        for (Vector2 p : shape.outside) EXPECT_EQ(AlphaAt(image, p), 0.0f) << p.x << "," << p.y;
    }
}

TEST(PainterTest, CircleHasAnOpaqueCentreATransparentOutsideAndAPartialEdge) {
    Image image(40, 40);
    Painter painter(image);
    painter.FillCircle({20, 20}, 10.5f, Paint::Solid(Color(0, 1, 0, 1)));
    EXPECT_EQ(image.GetPixel(20, 20), Color(0, 1, 0, 1));
    EXPECT_EQ(image.GetPixel(2, 2).a, 0.0f);
    // The pixel centred on the radius is half covered.
    const float edge = image.GetPixel(30, 19).a;
    // The pixel's centre (30.5, 19.5) is about 10.51 from (20, 20), right at the radius of 10.5.
    // The wide range leaves room for different ways of estimating coverage.
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 0.7f);
    EXPECT_EQ(image.GetPixel(30, 19).g, 1.0f);  // straight alpha: the colour is not darkened
}

TEST(PainterTest, BlendsWithStraightAlpha) {
    Image image(4, 1, Color::Clear());
    image.SetPixel(1, 0, Color(0, 0, 1, 1));
    image.SetPixel(2, 0, Color(0, 0, 1, 0.5f));
    Painter painter(image);
    painter.FillRect(Rect(0, 0, 3, 1), Paint::Solid(Color(1, 0, 0, 0.5f)));
    const Color overEmpty = image.GetPixel(0, 0);
    // Over a transparent pixel the colour stays full red and only the alpha is halved; mixing in
    // the empty pixel's black would darken it.
    EXPECT_NEAR(overEmpty.r, 1, 0.01f);
    EXPECT_NEAR(overEmpty.a, 0.5f, 0.01f);
    const Color overOpaque = image.GetPixel(1, 0);
    EXPECT_NEAR(overOpaque.r, 0.5f, 0.01f);
    EXPECT_NEAR(overOpaque.b, 0.5f, 0.01f);
    EXPECT_EQ(overOpaque.a, 1.0f);
    // Half over half: alpha 0.75, red carries two thirds of the colour.
    const Color overHalf = image.GetPixel(2, 0);
    // Alpha is 0.5 + 0.5 * (1 - 0.5). Red is then 0.5 / 0.75 and blue 0.25 / 0.75, as colours are
    // divided by the resulting alpha.
    EXPECT_NEAR(overHalf.a, 0.75f, 0.01f);
    EXPECT_NEAR(overHalf.r, 2.0f / 3, 0.01f);
    EXPECT_NEAR(overHalf.b, 1.0f / 3, 0.01f);
    EXPECT_EQ(image.GetPixel(3, 0), Color::Clear());
}

TEST(PainterTest, LinearGradientRunsBetweenItsPointsAndHoldsBeyond) {
    Image image(100, 4);
    Painter painter(image);
    painter.FillRect(Rect(0, 0, 100, 4),
                     Paint::Linear({10, 0}, Color(0, 0, 0, 1), {90, 0}, Color(1, 1, 1, 1)));
    EXPECT_EQ(image.GetPixel(2, 1).r, 0.0f);
    // The centre of pixel 49 is at 49.5, and (49.5 - 10) / 80 is about 0.49. Pixels 2 and 97 lie
    // beyond the end points and keep the end colours.
    EXPECT_NEAR(image.GetPixel(49, 1).r, 0.5f, 0.02f);
    EXPECT_EQ(image.GetPixel(97, 1).r, 1.0f);
    EXPECT_LT(image.GetPixel(30, 1).r, image.GetPixel(60, 1).r);
}

TEST(PainterTest, FrameMovesAndScalesShapesAndClipKeepsThemInside) {
    Image image(100, 100);
    Painter painter(image);
    painter.SetFrame({50, 50}, 2);
    // The clip is in image pixels even though a frame is set; moved and scaled by the frame it
    // would start at x 150, outside the image.
    painter.SetClip(Rect(50, 0, 50, 100));
    painter.FillCircle({0, 0}, 10, Red);  // radius 20 around (50, 50), right half only
    EXPECT_EQ(image.GetPixel(65, 50).a, 1.0f);
    EXPECT_EQ(image.GetPixel(49, 50).a, 0.0f);
    EXPECT_EQ(image.GetPixel(35, 50).a, 0.0f);
    EXPECT_NEAR(CoveredArea(image), Pi * 400 / 2, 8);
}

TEST(PainterTest, PolylineJoinsAreNotDrawnTwice) {
    Image image(60, 60);
    Painter painter(image);
    const std::vector<Vector2> corner = {{10, 10}, {50, 10}, {50, 50}};
    // Half transparent paint makes an overlap visible: if both segments were blended at the
    // corner, its alpha would be 0.75 instead of 0.5.
    painter.Polyline(corner, 6, Paint::Solid(Color(1, 0, 0, 0.5f)));
    EXPECT_NEAR(image.GetPixel(50, 10).a, 0.5f, 0.01f);
    EXPECT_NEAR(image.GetPixel(30, 10).a, 0.5f, 0.01f);
    // (30, 30) is on the straight line from the last point back to the first, so this also shows
    // that the outline is left open and unfilled.
    EXPECT_EQ(image.GetPixel(30, 30).a, 0.0f);
}

TEST(PainterTest, ArcAndStarPointsFollowScreenOrientation) {
    // Angles are in degrees and the last argument counts segments, so 2 segments give 3 points,
    // both ends included.
    const auto arc = Painter::Arc({0, 0}, 10, 0, 90, 2);
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_NEAR(arc.front().x, 10, 1e-4);
    EXPECT_NEAR(arc.back().y, -10, 1e-4);  // counter-clockwise on screen goes up, y down
    const auto star = Painter::StarPoints({0, 0}, 10, 4, 5);
    // Five tips and five inner corners alternate, starting with a tip, so index 1 is an inner
    // corner at radius 4.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].y, -10, 1e-4);  // the first tip points up
    EXPECT_NEAR((star[1] - Vector2(0, 0)).Magnitude(), 4, 1e-4);
}
