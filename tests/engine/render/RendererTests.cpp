#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using engine::TextureId;
using engine::Textures;

namespace {

const Color Background(0, 0, 1, 1);
const Color Red(1, 0, 0, 1);

// Appends a quad (screen pixels, y up) as two triangles under one command.
DrawCommand& AddQuad(DrawList& list, Rect rect, Color color, TextureId texture = engine::WhiteTexture) {
    const auto first = std::uint32_t(list.vertices.size());
    list.vertices.push_back({{rect.x, rect.y}, color, {0, 1}});
    list.vertices.push_back({{rect.x + rect.width, rect.y}, color, {1, 1}});
    list.vertices.push_back({{rect.x + rect.width, rect.y + rect.height}, color, {1, 0}});
    list.vertices.push_back({{rect.x, rect.y + rect.height}, color, {0, 0}});
    DrawCommand command;
    command.texture = texture;
    command.firstIndex = std::uint32_t(list.indices.size());
    command.indexCount = 6;
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    list.commands.push_back(command);
    return list.commands.back();
}

DrawCommand& AddBlur(DrawList& list, Rect rect, float strength, Color tint = Color::White()) {
    DrawCommand& command = AddQuad(list, rect, Color::White());
    command.kind = DrawCommand::Kind::Blur;
    command.blurStrength = strength;
    command.blurTint = tint;
    return command;
}

Image Capture(const DrawList& list, int width, int height, Color background = Background,
              engine::Drawing drawing = engine::Drawing::Reference) {
    auto renderer = engine::MakeHeadlessRenderer(width, height, drawing);
    renderer->Draw(list, background);
    auto image = renderer->Capture();
    if (!image) throw std::runtime_error("no capture");
    return *image;
}

void ExpectColor(const Image& image, int x, int y, Color expected, float tolerance = 0.01f) {
    const Color c = image.GetPixel(x, y);
    EXPECT_NEAR(c.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << "at " << x << "," << y;
}

// A frame whose left half is white and right half black, to blur across the edge.
DrawList SharpEdge(int width, int height) {
    DrawList list;
    AddQuad(list, Rect(0, 0, width / 2.0f, float(height)), Color::White());
    AddQuad(list, Rect(width / 2.0f, 0, width / 2.0f, float(height)), Color::Black());
    return list;
}

// Every way of drawing shows the same things: the window's ways are held to what the reference
// picture shows.
class RendererTest : public ::testing::TestWithParam<engine::Drawing> {
protected:
    Image Capture(const DrawList& list, int width, int height, Color background = Background) const {
        return ::Capture(list, width, height, background, GetParam());
    }
    // An 8 × 8 frame that the red texture covers, drawn and captured once.
    std::unique_ptr<engine::Renderer> DrawnOver8x8(TextureId texture) const {
        DrawList list;
        AddQuad(list, Rect(0, 0, 8, 8), Color::White(), texture);
        auto renderer = engine::MakeHeadlessRenderer(8, 8, GetParam());
        renderer->Draw(list, Background);
        ExpectColor(*renderer->Capture(), 4, 4, Red);
        return renderer;
    }
};

std::string DrawingName(const ::testing::TestParamInfo<engine::Drawing>& info) {
    switch (info.param) {
        case engine::Drawing::Reference:
            return "Reference";
        case engine::Drawing::Software:
            return "Software";
        case engine::Drawing::Accelerated:
            return "Accelerated";
    }
    return "Unknown";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryWay, RendererTest,
                         ::testing::Values(engine::Drawing::Reference, engine::Drawing::Software,
                                           engine::Drawing::Accelerated),
                         DrawingName);

TEST_P(RendererTest, QuadLandsWhereExpectedWithYUp) {
    DrawList list;
    AddQuad(list, Rect(10, 5, 10, 10), Red);
    const Image image = Capture(list, 40, 30);
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 30);
    // Rows of the image run from the top: y 5..15 up from the bottom is rows 15..24.
    struct Probe {
        int x, y;
        Color expected;
    };
    const Probe probes[] = {{10, 15, Red},        {19, 24, Red},        {15, 20, Red},
                            {9, 15, Background},  {10, 14, Background}, {20, 24, Background},
                            {19, 25, Background}, {0, 0, Background},   {39, 29, Background}};
    for (const auto& p : probes) ExpectColor(image, p.x, p.y, p.expected);
}

TEST_P(RendererTest, TexturesAreModulatedByVertexColourAndBlendWithStraightAlpha) {
    auto image = std::make_shared<Image>(4, 4, Color(0, 1, 0, 1));
    const TextureId green = Textures::Register(image, "test green");
    DrawList list;
    AddQuad(list, Rect(0, 0, 8, 8), Color(1, 1, 1, 0.5f), green);
    AddQuad(list, Rect(8, 0, 8, 8), Color(1, 0, 0, 0.5f));
    const Image frame = Capture(list, 16, 8, Color::Black());
    ExpectColor(frame, 3, 3, Color(0, 0.5f, 0), 0.02f);
    ExpectColor(frame, 12, 3, Color(0.5f, 0, 0), 0.02f);
}

TEST_P(RendererTest, ClippedCommandsDrawOnlyInsideTheirScissor) {
    DrawList list;
    DrawCommand& command = AddQuad(list, Rect(0, 0, 40, 40), Red);
    command.clipped = true;
    command.clip = Rect(5, 10, 10, 20);  // bottom-left corner, y up
    DrawCommand& empty = AddQuad(list, Rect(0, 0, 40, 40), Color::White());
    empty.clipped = true;
    empty.clip = Rect(30, 30, 0, 5);  // nothing inside: nothing drawn
    const Image image = Capture(list, 40, 40);
    ExpectColor(image, 5, 10, Red);   // top row of the scissor: y 30 up = row 10
    ExpectColor(image, 14, 29, Red);  // bottom-right pixel: y 10 up = row 29
    ExpectColor(image, 4, 20, Background);
    ExpectColor(image, 15, 20, Background);
    ExpectColor(image, 10, 9, Background);
    ExpectColor(image, 10, 30, Background);
    ExpectColor(image, 30, 8, Background);
}

TEST_P(RendererTest, CaptureBeforeAnyFrameIsEmptyAndLaterFramesReplaceEarlierOnes) {
    auto renderer = engine::MakeHeadlessRenderer(8, 8, GetParam());
    EXPECT_EQ(renderer->size(), engine::Vector2Int(8, 8));
    EXPECT_FALSE(renderer->Capture().has_value());
    DrawList list;
    AddQuad(list, Rect(0, 0, 8, 8), Red);
    renderer->Draw(list, Background);
    ExpectColor(*renderer->Capture(), 4, 4, Red);
    renderer->Draw(DrawList{}, Color(0, 1, 0, 1));
    ExpectColor(*renderer->Capture(), 4, 4, Color(0, 1, 0, 1));
}

TEST_P(RendererTest, TexturesAreUploadedAgainOnlyAfterMarkChanged) {
    auto image = std::make_shared<Image>(2, 2, Red);
    const TextureId id = Textures::Register(image, "test changing");
    const auto renderer = DrawnOver8x8(id);

    *image = Image(2, 2, Color(0, 1, 0, 1));
    ExpectColor(*renderer->Capture(), 4, 4, Red);  // the upload is kept until the texture says it changed
    Textures::MarkChanged(id);
    ExpectColor(*renderer->Capture(), 4, 4, Color(0, 1, 0, 1));

    *image = Image(4, 4, Color::White());  // a texture that grew gets a new upload of its new size
    Textures::MarkChanged(id);
    ExpectColor(*renderer->Capture(), 4, 4, Color::White());
}

// A glyph atlas marks only the texels of each new glyph: those reach the screen, and the upload
// after several marks takes them all.
TEST_P(RendererTest, APartMarkedAsChangedIsUploadedAgain) {
    auto image = std::make_shared<Image>(8, 8, Red);
    const TextureId id = Textures::Register(image, "test atlas");
    const auto renderer = DrawnOver8x8(id);

    const Color green(0, 1, 0, 1), white = Color::White();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) image->SetPixel(x, y, green);
    Textures::MarkChanged(id, {0, 0, 2, 2});
    for (int y = 6; y < 8; ++y)
        for (int x = 6; x < 8; ++x) image->SetPixel(x, y, white);
    Textures::MarkChanged(id, {6, 6, 2, 2});
    EXPECT_EQ(Textures::ChangedSince(id, Textures::Version(id) - 2)->width, 8);
    const Image frame = *renderer->Capture();
    ExpectColor(frame, 1, 1, green);
    ExpectColor(frame, 7, 7, white);
    ExpectColor(frame, 4, 4, Red);

    Textures::MarkChanged(id);
    EXPECT_FALSE(Textures::ChangedSince(id, Textures::Version(id) - 1).has_value()) << "the whole image";
}

TEST_P(RendererTest, BlurTurnsASharpEdgeIntoAGradientUnderItsQuadOnly) {
    // The radius follows the screen height (5 pixels at this strength on 480 pixels).
    constexpr int W = 120, H = 480;
    DrawList list = SharpEdge(W, H);
    AddBlur(list, Rect(0, 240, W, 240), 3.5f);  // the upper half of the screen
    const Image image = Capture(list, W, H);
    // Upper half: a ramp across the edge at column 60, falling left to right.
    const int row = 120;
    float previous = 2;
    int greys = 0;
    for (int x = 40; x < 80; ++x) {
        const float v = image.GetPixel(x, row).r;
        EXPECT_LE(v, previous + 0.02f) << x;
        previous = v;
        if (v > 0.1f && v < 0.9f) ++greys;
    }
    EXPECT_GE(greys, 4);
    ExpectColor(image, 5, row, Color::White(), 0.05f);
    ExpectColor(image, 115, row, Color::Black(), 0.05f);
    // Lower half: the edge stays sharp.
    ExpectColor(image, 59, 360, Color::White());
    ExpectColor(image, 60, 360, Color::Black());
}

TEST_P(RendererTest, StrongerBlurSpreadsFurther) {
    constexpr int W = 160, H = 480;
    auto greyWidth = [&](float strength) {
        DrawList list = SharpEdge(W, H);
        AddBlur(list, Rect(0, 0, W, H), strength);
        const Image image = Capture(list, W, H);
        int greys = 0;
        for (int x = 0; x < W; ++x)
            if (const float v = image.GetPixel(x, 20).r; v > 0.05f && v < 0.95f) ++greys;
        return greys;
    };
    const int weak = greyWidth(2), strong = greyWidth(8);
    EXPECT_GT(weak, 1);
    EXPECT_GT(strong, weak + 4);
}

TEST_P(RendererTest, BlurWithStrengthZeroChangesNothingEvenWithATint) {
    constexpr int W = 64, H = 64;
    const Image sharp = Capture(SharpEdge(W, H), W, H);
    DrawList list = SharpEdge(W, H);
    AddBlur(list, Rect(0, 0, W, H), 0, Color(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(Capture(list, W, H).pixels(), sharp.pixels());
}

TEST_P(RendererTest, BlurMultipliesByItsTint) {
    constexpr int W = 64, H = 64;
    DrawList list;
    AddQuad(list, Rect(0, 0, W, H), Color::White());
    AddBlur(list, Rect(0, 0, W / 2.0f, H), 3.5f, Color(0.75f, 0.5f, 0.25f, 1));
    const Image image = Capture(list, W, H);
    ExpectColor(image, 10, 32, Color(0.75f, 0.5f, 0.25f), 0.02f);
    ExpectColor(image, 50, 32, Color::White());
}

TEST_P(RendererTest, CommandsWithIndicesBeyondTheListAreSkipped) {
    DrawList list;
    AddQuad(list, Rect(0, 0, 8, 8), Red);
    DrawCommand broken = list.commands.back();
    broken.firstIndex = 4;  // runs past the end of the index list
    list.commands.push_back(broken);
    AddQuad(list, Rect(4, 0, 4, 8), Color(0, 1, 0, 1));
    const Image image = Capture(list, 8, 8);
    ExpectColor(image, 1, 4, Red);
    ExpectColor(image, 6, 4, Color(0, 1, 0, 1));
}

// Plain rectangles take fast paths (copies, baked tinted or scaled copies) and other shapes go
// through triangles; every way must show the texture times the vertex colour in the same place.
TEST_P(RendererTest, EveryWayOfDrawingATexturedQuadShowsTheSameColours) {
    auto image = std::make_shared<Image>(16, 16, Color(0, 1, 1, 1));
    const TextureId cyan = Textures::Register(image, "test cyan");
    const Color tint(1, 0.5f, 1, 1);
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
    };
    const Case cases[] = {{"same size", Rect(40, 40, 16, 16), false},
                          {"large, baked with its tint", Rect(20, 20, 100, 100), false},
                          {"scaled up", Rect(30, 30, 50, 70), false},
                          {"turned by 45 degrees", Rect(40, 40, 40, 40), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        AddQuad(list, c.rect, tint, cyan);
        if (c.rotated) {
            const engine::Vector2 centre = c.rect.center();
            for (std::size_t i = 0; i < 4; ++i) {
                auto& p = list.vertices[i].position;
                const engine::Vector2 d = p - centre;
                p = centre + engine::Vector2(d.x - d.y, d.x + d.y) * 0.7071f;
            }
        }
        const Image frame = Capture(list, 140, 140, Color::Black());
        const engine::Vector2 centre = c.rect.center();
        ExpectColor(frame, int(centre.x), 140 - int(centre.y), Color(0, 0.5f, 1), 0.02f);
        ExpectColor(frame, 5, 5, Color::Black());
        ExpectColor(frame, 135, 135, Color::Black());
    }
}

// Two frames of a fading panel: the baked copy of the first tint must not stick.
TEST_P(RendererTest, ChangingTintOfALargeQuadShowsTheNewTint) {
    auto image = std::make_shared<Image>(16, 16, Color::White());
    const TextureId white = Textures::Register(image, "test white");
    auto renderer = engine::MakeHeadlessRenderer(100, 100, GetParam());
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        DrawList list;
        AddQuad(list, Rect(0, 0, 100, 100), Color(1, 0, 0, alpha), white);
        renderer->Draw(list, Color::Black());
        ExpectColor(*renderer->Capture(), 50, 50, Color(alpha, 0, 0), 0.02f);
    }
}

TEST_P(RendererTest, NineSliceMiddleOfNoTexelsStretchesTheTexelWhereTheBordersMeet) {
    // A capsule-like strip whose left and right borders meet in the middle of the texture.
    auto strip = std::make_shared<Image>(4, 1, Red);
    const TextureId texture = Textures::Register(strip, "strip");
    DrawList list;
    const auto piece = [&](float x0, float x1, float u0, float u1) {
        // Half transparent, as a kept capsule is, so a gap or an overlap at a join would show.
        DrawCommand& command = AddQuad(list, Rect(x0, 0, x1 - x0, 10), Color(1, 1, 1, 0.5f), texture);
        auto* v = &list.vertices[list.vertices.size() - 4];
        v[0].uv = {u0, 1};
        v[1].uv = {u1, 1};
        v[2].uv = {u1, 0};
        v[3].uv = {u0, 0};
        (void)command;
    };
    // Joins off the pixel grid, as a capsule's usually are.
    piece(0, 10.4f, 0, 0.5f);
    piece(10.4f, 29.6f, 0.5f, 0.5f);
    piece(29.6f, 40, 0.5f, 1);
    const Image image = Capture(list, 40, 10);
    const Color half(0.5f, 0, 0.5f, 1);
    for (int x = 0; x < 40; ++x) ExpectColor(image, x, 5, half, 0.02f);
}

// A picture turned by a quarter, as a capsule's corner pieces are when a word runs up or down: the
// rectangle on screen stays upright, its texture runs across it, and each way must show it turned,
// not mirrored.
TEST_P(RendererTest, AQuadTurnedByAQuarterShowsItsPictureTurned) {
    const Color green(0, 1, 0, 1), blue(0, 0, 1, 1), white = Color::White();
    auto image = std::make_shared<Image>(8, 8, Red);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= 4 || y >= 4) image->SetPixel(x, y, y < 4 ? green : x < 4 ? blue : white);
    const TextureId texture = Textures::Register(image, "quarters");
    // The picture's top-left quarter is red, top-right green, bottom-left blue, bottom-right white;
    // the quarters on screen, bottom-left, top-left, top-right, bottom-right, once turned.
    const struct {
        const char* name;
        float turn;
        Color quarters[4];
    } turns[] = {{"anticlockwise", 1, {Red, green, white, blue}}, {"clockwise", -1, {white, blue, Red, green}}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.name);
        DrawList list;
        AddQuad(list, Rect(20, 20, 40, 40), Color::White(), texture);
        const engine::Vector2 centre(40, 40);
        for (std::size_t i = 0; i < 4; ++i) {
            auto& p = list.vertices[i].position;
            const engine::Vector2 d = p - centre;
            p = centre + engine::Vector2(-d.y, d.x) * t.turn;
        }
        const Image frame = Capture(list, 80, 80, Color::Black());
        // Image rows count from the top: screen y 30 is row 50.
        const int xs[] = {30, 30, 50, 50}, rows[] = {50, 30, 30, 50};
        for (int q = 0; q < 4; ++q) ExpectColor(frame, xs[q], rows[q], t.quarters[q], 0.02f);
    }
}
