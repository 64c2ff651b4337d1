#include "scenes/Art.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/ShelfPacker.h"
#include "engine/ui/SpriteAsset.h"

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr int AtlasSize = 1024;
constexpr int Gap = 2;          // transparent pixels between sprites, so filtering never mixes them
constexpr float IconBox = 100;  // icons are designed in a 100 × 100 box

// Takes 0xRRGGBB and scales each byte to 0..1: 0x34A853 gives 52/255, 168/255 and 83/255, about
// 0.20, 0.66 and 0.33.
Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

const Paint White = Paint::Solid(Color::White());

// top and bottom are y positions in the drawing's own box, so they should match the edges of the
// shape being filled; both gradient points have x 0, which keeps the colour constant along a row.
Paint Vertical(float top, unsigned topColor, float bottom, unsigned bottomColor) {
    return Paint::Linear({0, top}, Hex(topColor), {0, bottom}, Hex(bottomColor));
}

// One atlas sprite. width and height are atlas pixels, while draw works in design units; the scale
// is width / design for both axes, so a 128-pixel icon in the 100 box is drawn at 1.28.
struct Recipe {
    const char* name;
    int width, height;
    float design;  // width of the drawing's own box; the painter scales it to the sprite
    float border;  // nine-slice border on every side, in pixels (0: not sliced)
    void (*draw)(Painter&);
};

// --- backgrounds of panels, buttons and bars (white, tinted by the UI) ---

void DrawPanel(Painter& p) {
    p.FillRoundedRect(Rect(2, 2, 124, 124), 40, White);
}

void DrawButton(Painter& p) {
    // The grey shape reaches down to y 126 and the white face only to 118, so 8 units of grey stay
    // visible as a lower lip. A tint colours both and keeps the lip darker.
    p.FillRoundedRect(Rect(2, 8, 124, 118), 36, Paint::Solid(Color(0.78f, 0.78f, 0.78f, 1)));
    p.FillRoundedRect(Rect(2, 2, 124, 116), 36, White);
}

// The menu's play button: a gold pill, the colour of a found word's capsule on the emblem, on a
// deeper lip that gives it its thickness.
void DrawPlayButton(Painter& p) {
    p.FillRoundedRect(Rect(2, 14, 156, 144), 64, Paint::Solid(Hex(0xC46F00)));
    p.FillRoundedRect(Rect(2, 2, 156, 142), 64, Vertical(2, 0xFFD96A, 144, 0xF7A814));
}

void DrawCapsule(Painter& p) {
    // The radius is half the side, so this is a full disc. Its recipe's border of 68 is half the
    // 136 pixels, so the slices meet in the middle and the round ends keep their shape when
    // stretched.
    p.FillRoundedRect(Rect(2, 2, 132, 132), 66, White);
}

// A square with a round hole as wide as it: the button tutorials' darkening around a round button.
void DrawSpotlight(Painter& p) {
    constexpr int Points = 96;
    std::vector<Vector2> hole;
    for (int i = 0; i < Points; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Points;
        // Centre 64 and radius 64 make the hole touch all four edges of the 128 square, leaving
        // only the corners filled.
        hole.emplace_back(64 + 64 * std::cos(angle), 64 + 64 * std::sin(angle));
    }
    p.FillPath({{{0, 0}, {128, 0}, {128, 128}, {0, 128}}, hole}, White);
}

void DrawToggleBackground(Painter& p) {
    // The radius 38 is half the height 76, which makes the ends half circles. The on and off
    // tracks use the same rectangle, so changing the sprite does not shift the shape.
    p.FillRoundedRect(Rect(2, 2, 156, 76), 38, White);
}

// The switch's track in its two states: the toggle shows a sprite per state.
void DrawToggleOn(Painter& p) {
    p.FillRoundedRect(Rect(2, 2, 156, 76), 38, Vertical(2, 0x6BD66B, 78, 0x34A853));
}

void DrawToggleOff(Painter& p) {
    p.FillRoundedRect(Rect(2, 2, 156, 76), 38, Paint::Solid(Hex(0xB8BFCC)));
}

void DrawToggleHandle(Painter& p) {
    // The shadow goes first: slightly larger and 3 units lower, it ends at y 79, just inside the
    // 80 box, and shows 5 units below the white disc.
    p.FillCircle({40, 43}, 36, Paint::Solid(Color(0, 0, 0, 0.25f)));
    p.FillCircle({40, 40}, 34, White);
}

void DrawProgressEmpty(Painter& p) {
    // A frame 4 units wide around an inner bar. The filled cell repeats both rectangles, so a cell
    // keeps its outline when its state changes.
    p.FillRoundedRect(Rect(2, 2, 92, 44), 14, Paint::Solid(Color(1, 1, 1, 0.85f)));
    p.FillRoundedRect(Rect(6, 6, 84, 36), 10, Paint::Solid(Hex(0x404A66, 0.9f)));
}

void DrawProgressFilled(Painter& p) {
    p.FillRoundedRect(Rect(2, 2, 92, 44), 14, White);
    p.FillRoundedRect(Rect(6, 6, 84, 36), 10, Vertical(6, 0x8BE86A, 42, 0x2FA84F));
}

// --- coin and stars ---

void DrawCoin(Painter& p) {
    p.FillCircle({50, 50}, 48, Vertical(2, 0xFFE27A, 98, 0xD08E00));
    p.Ring({50, 50}, 42, 4, Paint::Solid(Hex(0xB87800)));
    // This gradient runs from dark to light, against that of the outer disc, so the middle looks
    // pressed in.
    p.FillCircle({50, 50}, 39, Vertical(11, 0xF2B300, 89, 0xFFD84A));
    // The dark star lies 1 unit right of and 2 below the light one drawn over it, which leaves a
    // shaded edge.
    p.FillStar({51, 53}, 23, 10, 5, Paint::Solid(Hex(0xA86E00)));
    p.FillStar({50, 51}, 23, 10, 5, Paint::Solid(Hex(0xFFF3B8)));
}

void DrawStar(Painter& p) {
    // The larger star remains visible as a border around the smaller one. The empty star uses the
    // same centre and radii, so the two states line up exactly.
    p.FillStar({50, 54}, 48, 22, 5, Paint::Solid(Hex(0xD88A00)));
    p.FillStar({50, 54}, 40, 18, 5, Vertical(14, 0xFFEA70, 90, 0xFFA800));
}

void DrawStarEmpty(Painter& p) {
    p.FillStar({50, 54}, 48, 22, 5, Paint::Solid(Hex(0x3A3552, 0.8f)));
    p.FillStar({50, 54}, 40, 18, 5, Paint::Solid(Hex(0x6E6890, 0.8f)));
}

// --- the tutorial's pointing hand: an outline pass, then the skin over it ---

void HandShapes(Painter& p, float grow, const Paint& paint) {
    // grow widens the shapes evenly: the palm moves out by grow on each side, its corner radius
    // rises with it, and the strokes gain 2 * grow in width, half of it on each side.
    p.FillRoundedRect(Rect(30 - grow, 50 - grow, 48 + 2 * grow, 42 + 2 * grow), 14 + grow, paint);
    // The pointing finger: its end at y 12 stands far above those of the other fingers, at 44, 48
    // and 54.
    p.Line({42, 54}, {42, 12}, 15 + 2 * grow, paint);
    p.Line({55, 54}, {55, 44}, 14 + 2 * grow, paint);
    p.Line({66, 56}, {66, 48}, 13 + 2 * grow, paint);
    p.Line({75, 60}, {75, 54}, 11 + 2 * grow, paint);
    p.Line({31, 70}, {20, 56}, 14 + 2 * grow, paint);
}

void DrawHand(Painter& p) {
    // The outline pass must finish before the skin pass starts; outlining finger by finger would
    // leave dark lines across the palm.
    HandShapes(p, 3, Paint::Solid(Hex(0x2B2B3A)));
    HandShapes(p, 0, Paint::Solid(Hex(0xFFE2C4)));
}

// --- button icons (white, tinted by the UI) ---

void DrawMagnifier(Painter& p) {
    p.Ring({42, 42}, 24, 9, White);
    p.Line({60, 60}, {82, 82}, 14, White);
}

// An arrowhead at the end of an arc run counter-clockwise on screen (y down).
void ArrowHead(Painter& p, Vector2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const Vector2 at(centre.x + radius * std::cos(a), centre.y - radius * std::sin(a));
    // along is the direction of travel on the arc and out points away from the centre. At 0
    // degrees, centre (50, 50) and radius 30, the base runs from (92, 50) to (68, 50) and the tip
    // is at (80, 37), pointing up.
    const Vector2 along(-std::sin(a), -std::cos(a)), out(std::cos(a), -std::sin(a));
    const std::vector<Vector2> head = {at + along * 13, at + out * 12, at - out * 12};
    p.FillPolygon(head, White);
}

void DrawRotate(Painter& p) {
    const Vector2 centre(50, 50);
    // The arcs cover 20 to 150 and 200 to 330 degrees. The two gaps of 50 degrees leave room for
    // the arrowheads, which continue past the arc ends.
    for (float start : {20.0f, 200.0f}) {
        const auto arc = Painter::Arc(centre, 30, start, start + 130, 24);
        p.Polyline(arc, 9, White);
        ArrowHead(p, centre, 30, start + 130);
    }
}

void DrawMagicWand(Painter& p) {
    p.Line({22, 80}, {62, 40}, 10, White);
    p.FillStar({70, 30}, 19, 8, 5, White);
    p.FillStar({30, 30}, 9, 3, 4, White);
    p.FillStar({84, 64}, 8, 3, 4, White);
}

void DrawGear(Painter& p) {
    std::vector<Vector2> outline;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth; ++i) {
        const float middle = 360.0f * i / Teeth;
        // Each tooth adds four points in angle order: foot, tip, tip, foot. Teeth are 45 degrees
        // apart and their feet span 34, so 11 degrees of rim at radius 33 separate neighbours.
        for (auto [offset, radius] :
             {std::pair{-17.0f, 33.0f}, {-10.0f, 45.0f}, {10.0f, 45.0f}, {17.0f, 33.0f}}) {
            const float a = (middle + offset) * std::numbers::pi_v<float> / 180;
            outline.emplace_back(50 + radius * std::cos(a), 50 - radius * std::sin(a));
        }
    }
    auto hole = Painter::Arc({50, 50}, 14, 0, 360, 32);
    // A full turn ends where it began, so the repeated point is dropped from the closed contour.
    hole.pop_back();
    p.FillPath({outline, hole}, White);
}

void DrawBack(Painter& p) {
    p.Line({34, 50}, {80, 50}, 12, White);
    const std::vector<Vector2> head = {{54, 24}, {28, 50}, {54, 76}};
    p.Polyline(head, 12, White);
}

// A triangle with rounded corners: the shape and a round-jointed outline of it.
void RoundedTriangle(Painter& p, std::vector<Vector2> corners, float rounding) {
    p.FillPolygon(corners, White);
    // rounding is the stroke's width, and the stroke is centred on the edges, so the shape grows
    // by half of it: a rounding of 8 adds 4 units all round.
    p.Polyline(corners, rounding, White, true);
}

void DrawPlay(Painter& p) {
    RoundedTriangle(p, {{36, 22}, {80, 50}, {36, 78}}, 8);
}

void DrawLock(Painter& p) {
    auto shackle = Painter::Arc({50, 44}, 17, 0, 180, 16);
    // The arc runs from the right end to the left, so the right leg goes in front and the left leg
    // at the back. Both reach y 52, overlapping the body, which starts at 48.
    shackle.insert(shackle.begin(), Vector2(67, 52));
    shackle.push_back({33, 52});
    p.Polyline(shackle, 9, White);
    const std::vector<Vector2> body = {{24, 48}, {76, 48}, {76, 88}, {24, 88}};
    auto keyhole = Painter::Arc({50, 62}, 7, -60, 240, 20);
    // The arc stops at 240 degrees, on the lower left, so the slot's left corner must come before
    // the right one; the other order would make the outline cross itself.
    keyhole.push_back({46, 78});
    keyhole.push_back({54, 78});
    p.FillPath({body, keyhole}, White);
}

void DrawGift(Painter& p) {
    // The ribbon is the empty space: 8 units between the left and right halves, from x 46 to 54,
    // and 3 units between lid and box.
    for (float x : {22.0f, 54.0f}) p.FillRect(Rect(x, 50, 24, 36), White);
    for (float x : {18.0f, 54.0f}) p.FillRect(Rect(x, 36, 28, 11), White);
    p.Ring({40, 27}, 8, 5, White);
    p.Ring({60, 27}, 8, 5, White);
}

void Speaker(Painter& p) {
    const std::vector<Vector2> cone = {{18, 40}, {32, 40}, {50, 24}, {50, 76}, {32, 60}, {18, 60}};
    p.FillPolygon(cone, White);
    p.Polyline(cone, 6, White, true);
}

// half is the reach from the centre along each axis, so a half of 11 makes a cross 22 units wide
// before the stroke's width is added.
void Cross(Painter& p, Vector2 centre, float half, float width) {
    p.Line(centre - Vector2(half, half), centre + Vector2(half, half), width, White);
    p.Line(centre + Vector2(half, -half), centre + Vector2(-half, half), width, White);
}

void DrawSoundOn(Painter& p) {
    Speaker(p);
    // Angles from -45 to 45 degrees open the arcs to the right, away from the speaker's cone.
    for (float radius : {16.0f, 28.0f}) p.Polyline(Painter::Arc({52, 50}, radius, -45, 45, 12), 7, White);
}

void DrawSoundOff(Painter& p) {
    Speaker(p);
    Cross(p, {72, 50}, 14, 9);
}

// shift moves the whole note sideways. The muted icon passes -10 to clear the lower right corner,
// where its cross is drawn.
void Note(Painter& p, float shift) {
    p.FillCircle({30 + shift, 72}, 10, White);
    p.FillCircle({66 + shift, 64}, 10, White);
    p.Line({39 + shift, 72}, {39 + shift, 24}, 6, White);
    p.Line({75 + shift, 64}, {75 + shift, 16}, 6, White);
    const std::vector<Vector2> beam = {
        {36 + shift, 21}, {78 + shift, 12}, {78 + shift, 24}, {36 + shift, 33}};
    p.FillPolygon(beam, White);
}

void DrawMusicOn(Painter& p) {
    Note(p, 0);
}

void DrawMusicOff(Painter& p) {
    Note(p, -10);
    Cross(p, {81, 80}, 12, 9);
}

void DrawClose(Painter& p) {
    Cross(p, {50, 50}, 24, 14);
}

void DrawWatchAd(Painter& p) {
    const std::vector<Vector2> screen = {{14, 20}, {86, 20}, {86, 74}, {14, 74}};
    p.Polyline(screen, 8, White, true);
    p.Line({38, 86}, {62, 86}, 8, White);
    // The triangle is centred on y 47, halfway between the screen's top at 20 and bottom at 74.
    RoundedTriangle(p, {{42, 35}, {62, 47}, {42, 59}}, 4);
}

void DrawBadge(Painter& p) {
    p.FillCircle({32, 32}, 30, Paint::Solid(Hex(0xE53935)));
    p.Ring({32, 32}, 28, 4, White);
}

// --- effects ---

// Soft round particle: stacked faint discs, densest in the middle.
void DrawParticle(Painter& p) {
    constexpr int Layers = 16;
    // Radii shrink evenly from 30 to 1.875. A point near the edge is covered by one disc and the
    // centre by all 16, which gives the soft fall-off.
    for (int i = 0; i < Layers; ++i)
        p.FillCircle({32, 32}, 30.0f * (Layers - i) / Layers, Paint::Solid(Color(1, 1, 1, 0.12f)));
}

// Light rays around a glow: wedges from the middle, each fading out towards its tip, inside a
// circle, so the sprite can turn without its corners showing.
void DrawLightRays(Painter& p) {
    constexpr int Rays = 12;
    constexpr float HalfWidth = 7;  // degrees
    const Vector2 centre{50, 50};
    for (int i = 0; i < Rays; ++i) {
        // Rays are 30 degrees apart and 14 wide, leaving gaps of 16 degrees.
        const float angle = 360.0f * i / Rays;
        auto wedge = Painter::Arc(centre, 49, angle - HalfWidth, angle + HalfWidth, 6);
        // The arc alone is only the outer rim; putting the centre first turns it into a slice that
        // reaches the middle.
        wedge.insert(wedge.begin(), centre);
        const float mid = angle * std::numbers::pi_v<float> / 180;
        const Vector2 tip = centre + Vector2(std::cos(mid), -std::sin(mid)) * 49;  // y down, as Arc
        // The gradient follows the ray's own axis, so each ray needs its own paint.
        p.FillPolygon(wedge, Paint::Linear(centre, Color(1, 1, 1, 0.9f), tip, Color(1, 1, 1, 0)));
    }
    constexpr int Layers = 10;
    for (int i = 0; i < Layers; ++i)
        p.FillCircle(centre, 30.0f * (Layers - i) / Layers, Paint::Solid(Color(1, 1, 1, 0.1f)));
}

void DrawConfetti(Painter& p) {
    p.FillRoundedRect(Rect(1, 1, 22, 12), 3, White);
}

// --- menu pieces ---

// A green disc with a white tick: a done cell of the progress bar.
void DrawCheckmark(Painter& p) {
    // The darker disc sits 2 units lower and shows as a thin edge under the lighter one.
    p.FillCircle({50, 52}, 46, Paint::Solid(Hex(0x1E7A3C)));
    p.FillCircle({50, 50}, 46, Vertical(4, 0x5FD47E, 96, 0x25A04A));
    const std::vector<Vector2> tick = {{28, 52}, {44, 67}, {73, 35}};
    p.Polyline(tick, 12, White);
}

void DrawTimer(Painter& p) {
    p.Ring({50, 54}, 34, 9, White);
    p.Line({50, 54}, {50, 34}, 8, White);
    p.Line({50, 54}, {64, 62}, 8, White);
    p.Line({42, 12}, {58, 12}, 9, White);
}

void DrawQuestion(Painter& p) {
    // The angles fall from 200 to -60, so the hook runs clockwise from the left, over the top, to
    // the lower right. The two added points bring it back to the middle as the stem above the dot.
    auto hook = Painter::Arc({50, 36}, 20, 200, -60, 24);
    hook.push_back({50, 60});
    hook.push_back({50, 66});
    p.Polyline(hook, 12, White);
    p.FillCircle({50, 84}, 8, White);
}

void DrawLightning(Painter& p) {
    const std::vector<Vector2> bolt = {{58, 8}, {24, 56}, {48, 56}, {40, 92}, {76, 40}, {52, 40}};
    p.FillPolygon(bolt, White);
    p.Polyline(bolt, 5, White, true);
}

// The splash emblem: a board of letter tiles with a found word's capsule across it. Every piece is
// opaque, so none shows through another while the emblem fades.
constexpr float LogoBox = 200;

void DrawLogo(Painter& p) {
    p.FillRoundedRect(Rect(10, 16, 180, 180), 46, Paint::Solid(Color(0.02f, 0.05f, 0.2f, 0.22f)));
    p.FillRoundedRect(Rect(10, 6, 180, 180), 46, Vertical(6, 0x6AA8FF, 186, 0x2F5FD0));
    p.FillRoundedRect(Rect(18, 14, 164, 164), 38, Vertical(14, 0x5B9BF8, 178, 0x3468D8));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect tile(31 + 48.0f * column, 29 + 48.0f * row, 42, 42);
            p.FillRoundedRect(Rect(tile.x, tile.y + 3, tile.width, tile.height), 11,
                              Paint::Solid(Hex(0xB9CCF2)));
            p.FillRoundedRect(tile, 11, Paint::Solid(Hex(0xF4F8FF)));
        }
    p.Line({52, 148}, {148, 52}, 40, Paint::Solid(Hex(0xC97A00)));
    p.Line({52, 146}, {148, 50}, 38, Paint::Linear({52, 146}, Hex(0xF59E0B), {148, 50}, Hex(0xFFC94A)));
    p.FillStar({148, 50}, 15, 6.5f, 5, Paint::Solid(Hex(0xFFF6CC)));
}

// --- backgrounds: whole pictures of their own, stretched over the screen. Each is a calm
// gradient, dark enough at the top for white titles, with a soft pattern of its own. ---

constexpr int BackdropWidth = 270;
// Together with the width this is a 9:16 portrait. Backdrops are painted without a frame, so their
// drawing coordinates are the picture's pixels.
constexpr int BackdropHeight = 480;

// A soft glow: stacked faint discs.
void Glow(Painter& p, Vector2 centre, float radius, Color color, int layers = 10) {
    // color's alpha is that of a single disc; all layers overlap at the centre, so more layers
    // also make the glow stronger there.
    for (int i = 0; i < layers; ++i)
        p.FillCircle(centre, radius * float(layers - i) / float(layers), Paint::Solid(color));
}

void BackdropGradient(Painter& p, unsigned top, unsigned bottom) {
    p.FillRect(Rect(0, 0, BackdropWidth, BackdropHeight), Vertical(0, top, BackdropHeight, bottom));
}

// Sky: blue, with drifting soft lights.
void DrawBackdropSky(Painter& p) {
    BackdropGradient(p, 0x3B7BE0, 0x1D3C94);
    const struct {
        float x, y, r;
    } lights[] = {{40, 70, 46}, {220, 130, 64}, {120, 260, 36}, {30, 380, 58}, {230, 420, 40}, {160, 40, 22}};
    for (const auto& l : lights) Glow(p, {l.x, l.y}, l.r, Color(1, 1, 1, 0.012f));
    // A second pass, so that no glow is painted over a ring.
    for (const auto& l : lights) p.Ring({l.x, l.y}, l.r * 0.55f, 1.2f, Paint::Solid(Color(1, 1, 1, 0.06f)));
}

// Dusk: violet, with slanting beams and a few small stars.
void DrawBackdropDusk(Painter& p) {
    BackdropGradient(p, 0x7048CC, 0x33206F);
    for (float x : {-120.0f, 10.0f, 150.0f}) {
        // Each beam is 60 wide and drifts 200 to the right over the full height, so the three stay
        // parallel. The first starts left of the picture and the last leaves it on the right.
        const std::vector<Vector2> beam = {{x, 0}, {x + 60, 0}, {x + 260, BackdropHeight}, {x + 200, BackdropHeight}};
        p.FillPolygon(beam, Paint::Solid(Color(1, 1, 1, 0.045f)));
    }
    const Vector2 stars[] = {{30, 40}, {95, 22}, {180, 58}, {245, 30}, {60, 150}, {215, 190}, {140, 120}};
    for (const auto& star : stars) p.FillStar(star, 4.5f, 1.6f, 4, Paint::Solid(Color(1, 1, 1, 0.55f)));
}

// Sea: teal, with rolling waves towards the bottom.
void DrawBackdropSea(Painter& p) {
    BackdropGradient(p, 0x1A8F93, 0x0B3F5E);
    for (int band = 0; band < 5; ++band) {
        // The wave lines lie at 190, 252, 314, 376 and 438. Each band is filled down to the bottom
        // edge, so the overlaps make the picture lighter step by step.
        const float base = 190 + 62.0f * float(band);
        std::vector<Vector2> wave;
        // 27 is included, so that x reaches 270, the full width; one step fewer would cut the
        // wave's right end off at a slant.
        for (int i = 0; i <= 27; ++i) {
            const float x = 10.0f * float(i);
            // The phase grows by 1.3 per band, which keeps the crests of neighbouring bands from
            // lining up.
            wave.emplace_back(x, base + 9 * std::sin(x / 27 + float(band) * 1.3f));
        }
        wave.emplace_back(BackdropWidth, BackdropHeight);
        wave.emplace_back(0, BackdropHeight);
        p.FillPolygon(wave, Paint::Solid(Color(1, 1, 1, 0.035f)));
    }
    for (const Vector2 bubble : {Vector2{50, 90}, Vector2{210, 60}, Vector2{150, 150}, Vector2{80, 210}})
        p.Ring(bubble, 7, 1.5f, Paint::Solid(Color(1, 1, 1, 0.18f)));
}

// Sunset: warm red to plum, a low sun and hills.
void DrawBackdropSunset(Painter& p) {
    BackdropGradient(p, 0xC8553D, 0x6E2A5C);
    Glow(p, {135, 330}, 120, Hex(0xFFC36B, 0.03f), 12);
    p.FillCircle({135, 330}, 44, Paint::Solid(Hex(0xFFB36B, 0.35f)));
    // top is the middle height of the ridge, which swings 18 pixels either way; phase slides it
    // sideways so that the two hills differ.
    const auto hill = [&](float top, float phase, float alpha) {
        std::vector<Vector2> outline;
        for (int i = 0; i <= 27; ++i) {
            const float x = 10.0f * float(i);
            outline.emplace_back(x, top + 18 * std::sin(x / 45 + phase));
        }
        outline.emplace_back(BackdropWidth, BackdropHeight);
        outline.emplace_back(0, BackdropHeight);
        p.FillPolygon(outline, Paint::Solid(Color(0.2f, 0.05f, 0.2f, alpha)));
    };
    // Drawn after the sun, whose lower edge is at 374: at the sun's centre this ridge lies near
    // 364, so the translucent hill veils its foot.
    hill(370, 0.5f, 0.22f);
    hill(410, 2.4f, 0.28f);
}

// Pictures on textures of their own: the backgrounds, stretched over the screen, and the splash
// emblem, shown large and first of all.
struct OwnPicture {
    const char* name;
    int width, height;
    float design;  // width of the drawing's own box; the painter scales it to the picture
    void (*draw)(Painter&);
};

const OwnPicture OwnPictures[] = {
    {"background_0", BackdropWidth, BackdropHeight, BackdropWidth, DrawBackdropSky},
    {"background_1", BackdropWidth, BackdropHeight, BackdropWidth, DrawBackdropDusk},
    {"background_2", BackdropWidth, BackdropHeight, BackdropWidth, DrawBackdropSea},
    {"background_3", BackdropWidth, BackdropHeight, BackdropWidth, DrawBackdropSunset},
    {"logo", 400, 400, LogoBox, DrawLogo},
};

const Recipe Recipes[] = {
    {"coin", 128, 128, IconBox, 0, DrawCoin},  // first: it is the texts' inline sprite 0
    {"panel", 128, 128, 128, 48, DrawPanel},
    {"button", 128, 128, 128, 48, DrawButton},
    {"play_button", 160, 160, 160, 72, DrawPlayButton},
    {"capsule", 136, 136, 136, 68, DrawCapsule},
    {"spotlight", 128, 128, 128, 0, DrawSpotlight},
    {"toggle_background", 160, 80, 160, 39, DrawToggleBackground},
    {"toggle_on", 160, 80, 160, 39, DrawToggleOn},
    {"toggle_off", 160, 80, 160, 39, DrawToggleOff},
    {"toggle_handle", 80, 80, 80, 0, DrawToggleHandle},
    {"progress_cell_empty", 96, 48, 96, 0, DrawProgressEmpty},
    {"progress_cell_filled", 96, 48, 96, 0, DrawProgressFilled},
    {"star", 128, 128, IconBox, 0, DrawStar},
    {"star_empty", 128, 128, IconBox, 0, DrawStarEmpty},
    {"hand", 128, 128, IconBox, 0, DrawHand},
    {"icon_find_letter", 128, 128, IconBox, 0, DrawMagnifier},
    {"icon_rotate", 128, 128, IconBox, 0, DrawRotate},
    {"icon_magic_wand", 128, 128, IconBox, 0, DrawMagicWand},
    {"icon_settings", 128, 128, IconBox, 0, DrawGear},
    {"icon_back", 128, 128, IconBox, 0, DrawBack},
    {"icon_play", 128, 128, IconBox, 0, DrawPlay},
    {"icon_lock", 128, 128, IconBox, 0, DrawLock},
    {"icon_gift", 128, 128, IconBox, 0, DrawGift},
    {"icon_sound_on", 128, 128, IconBox, 0, DrawSoundOn},
    {"icon_sound_off", 128, 128, IconBox, 0, DrawSoundOff},
    {"icon_music_on", 128, 128, IconBox, 0, DrawMusicOn},
    {"icon_music_off", 128, 128, IconBox, 0, DrawMusicOff},
    {"icon_close", 128, 128, IconBox, 0, DrawClose},
    {"icon_watch_ad", 128, 128, IconBox, 0, DrawWatchAd},
    {"hint_badge", 64, 64, 64, 0, DrawBadge},
    {"particle", 64, 64, 64, 0, DrawParticle},
    {"confetti", 24, 14, 24, 0, DrawConfetti},
    {"checkmark", 128, 128, IconBox, 0, DrawCheckmark},
    {"icon_timer", 128, 128, IconBox, 0, DrawTimer},
    {"icon_quiz", 128, 128, IconBox, 0, DrawQuestion},
    {"icon_blitz", 128, 128, IconBox, 0, DrawLightning},
    {"light_rays", 256, 256, 100, 0, DrawLightRays},
};

using SpriteTable = std::map<std::string, engine::SpritePtr, std::less<>>;

engine::SpritePtr MakeSprite(const char* name, engine::TextureId texture, Rect pixels, float border) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->pixelRect = pixels;
    sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop = border;
    return sprite;
}

// Where every recipe goes in the atlas; placing is cheap, painting is not.
std::vector<std::pair<const Recipe*, Vector2>> PlaceRecipes() {
    engine::ShelfPacker packer(AtlasSize, AtlasSize, Gap);
    std::vector<std::pair<const Recipe*, Vector2>> placed;
    for (const Recipe& recipe : Recipes) {
        const auto corner = packer.Place(recipe.width, recipe.height);
        // A full atlas is an error in the table, so it stops here instead of leaving out a sprite.
        if (!corner) throw std::logic_error(std::string("The art atlas has no room for ") + recipe.name);
        placed.emplace_back(&recipe, Vector2(float(corner->x), float(corner->y)));
    }
    return placed;
}

// Every `step`th recipe from `first`, each clipped to its own place, so parts painted at the same
// time never touch the same pixel.
void PaintRecipes(engine::Image& atlas, const std::vector<std::pair<const Recipe*, Vector2>>& placed,
                  std::size_t first, std::size_t step) {
    // Each part has its own Painter, because clip and frame change with every recipe; only the
    // image's pixels are shared.
    Painter painter(atlas);
    // With 4 parts, part 1 paints entries 1, 5, 9 and so on, so neighbouring rows go to different
    // threads. step must be at least 1, or the loop would not advance.
    for (std::size_t i = first; i < placed.size(); i += step) {
        const auto& [recipe, origin] = placed[i];
        painter.SetClip(Rect(origin.x, origin.y, float(recipe->width), float(recipe->height)));
        // The origin and scale let a drawing ignore its place: with scale 1.28 the design point
        // (50, 50) lands 64 pixels right of and below the sprite's corner.
        painter.SetFrame(origin, recipe->width / recipe->design);
        recipe->draw(painter);
    }
}

// The atlas made and painted in parts at once; its own thread paints the first part.
std::shared_ptr<engine::Image> PaintAtlas(const std::vector<std::pair<const Recipe*, Vector2>>& placed,
                                          std::size_t parts) {
    auto atlas = std::make_shared<engine::Image>(AtlasSize, AtlasSize);
    // Declared after atlas, so it is destroyed first: if painting here throws, the futures from
    // std::async wait for their threads while the image still exists.
    std::vector<std::future<void>> others;
    for (std::size_t part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, PaintRecipes, std::ref(*atlas), std::cref(placed), part, parts));
    PaintRecipes(*atlas, placed, 0, parts);
    // get waits for the part and rethrows what it threw, so the atlas is returned only when all
    // parts have succeeded.
    for (auto& other : others) other.get();
    return atlas;
}

std::shared_ptr<engine::Image> PaintOwnPicture(const OwnPicture& own) {
    auto picture = std::make_shared<engine::Image>(own.width, own.height);
    Painter painter(*picture);
    painter.SetFrame({0, 0}, float(own.width) / own.design);
    own.draw(painter);
    return picture;
}

// The pictures are painted on worker threads, the atlas in a few parts; painting touches nothing
// but pixels of its own, while textures are registered on the main thread, each picture when
// first needed, so the splash waits for its own pictures only.
constexpr std::size_t AtlasParts = 4;

struct Painting {
    bool started = false;
    std::vector<std::pair<const Recipe*, Vector2>> placed;
    std::future<std::shared_ptr<engine::Image>> atlas;                   // invalid once registered
    std::vector<std::future<std::shared_ptr<engine::Image>>> own;        // invalid once registered
};

Painting& Work() {
    static Painting painting;
    return painting;
}

SpriteTable& Sprites() {
    static SpriteTable sprites;
    return sprites;
}

void TakeAtlas() {
    Painting& work = Work();
    if (!work.atlas.valid()) return;
    const engine::TextureId texture = engine::Textures::Register(work.atlas.get(), "art");
    for (const auto& [recipe, origin] : work.placed)
        Sprites().emplace(recipe->name, MakeSprite(recipe->name, texture,
                                                   Rect(origin.x, origin.y, float(recipe->width), float(recipe->height)),
                                                   recipe->border));
    // The coin in a line of text: centred on the capitals, a little taller, with room of its own
    // on either side so coins and letters never touch.
    constexpr float CoinHeight = 0.86f, CoinRise = -0.07f, CoinSideBearing = 0.08f;
    engine::SpriteAssets::Register(engine::SpriteAssets::DefaultName,
                                   {{Sprites().at("coin"), CoinHeight, CoinRise, CoinSideBearing}});
}

void TakeOwnPicture(std::size_t index) {
    auto& pending = Work().own[index];
    if (!pending.valid()) return;
    const OwnPicture& own = OwnPictures[index];
    const engine::TextureId texture = engine::Textures::Register(pending.get(), own.name);
    Sprites().emplace(own.name,
                      MakeSprite(own.name, texture, Rect(0, 0, float(own.width), float(own.height)), 0));
}

}  // namespace

void Art::StartPainting() {
    Painting& work = Work();
    if (work.started) return;
    work.placed = PlaceRecipes();
    work.atlas = std::async(std::launch::async, PaintAtlas, std::cref(work.placed), AtlasParts);
    for (const OwnPicture& own : OwnPictures)
        work.own.push_back(std::async(std::launch::async, PaintOwnPicture, std::cref(own)));
    work.started = true;
}

void Art::Load() {
    StartPainting();
    TakeAtlas();
    for (std::size_t i = 0; i < std::size(OwnPictures); ++i) TakeOwnPicture(i);
}

engine::SpritePtr Art::Get(std::string_view name) {
    StartPainting();
    auto found = Sprites().find(name);
    if (found != Sprites().end()) return found->second;
    const auto own = std::find_if(std::begin(OwnPictures), std::end(OwnPictures),
                                  [&](const OwnPicture& p) { return name == p.name; });
    if (own != std::end(OwnPictures))
        TakeOwnPicture(std::size_t(own - std::begin(OwnPictures)));
    else
        TakeAtlas();
    found = Sprites().find(name);
    if (found == Sprites().end()) throw std::out_of_range("No sprite named \"" + std::string(name) + "\"");
    return found->second;
}
