/*
 * Draws triangle lists through the engine's renderers and checks two things: that Draw reports
 * whether a frame differs from the last one, and that separate ways of drawing give nearly the
 * same picture. Small tests use a hand-built quad, while the picture test builds a whole UI
 * screen, turns it into one draw list and feeds that list to three renderers. The reference
 * picture comes from the default headless renderer, and the others are compared with it pixel by
 * pixel. Capture gives nothing until a Draw has happened, so a Draw comes before every read of a
 * picture.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

namespace {

using engine::Color;
using engine::Vector2;

// SDL's dummy video driver: windows without a display, drawn in software.
class DummyVideo : public ::testing::Test {
protected:
    // The hint must be set before the video subsystem starts, since SDL picks its driver during
    // initialisation. A failed ASSERT here makes gtest skip the test body but still run TearDown,
    // which is why TearDown checks the window for null.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The window goes before the subsystem that owns its driver. A renderer made in a test
        // body is a local there, so it has already been destroyed by the time this runs.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Returns null when SDL can't create the window, so callers assert on the result before making
    // a renderer. The fixture holds a single window and frees just that one, so call this once per
    // test.
    SDL_Window* Open(int width, int height) {
        window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        return window;
    }
    SDL_Window* window = nullptr;
};

// Builds a quad 16 wide and 24 high from the origin. On the 32 by 24 targets used below it covers
// exactly the left half, so a sample on either side of x = 16 tells drawn pixels from background.
engine::DrawList RedLeftHalf() {
    engine::DrawList list;
    const Color red(1, 0, 0, 1);
    for (auto p : {Vector2(0, 0), Vector2(16, 0), Vector2(16, 24), Vector2(0, 24)})
        list.vertices.push_back({p, red, {0, 0}});
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2. The command's
    // indexCount must match these six entries.
    list.indices = {0, 1, 2, 0, 2, 3};
    engine::DrawCommand command;
    command.indexCount = 6;
    list.commands.push_back(command);
    return list;
}

// A small screen with what the game's screens are made of: a nine-sliced panel, tinted and faded
// images, texts in several colours, and a blur panel with a tinted card and text over it.
class SampleScreen {
public:
    // The target is a quarter of 1080 by 1920 in each direction, and the elements below are laid
    // out in those larger units.
    static constexpr int Width = 270, Height = 480;

    // Elements are created from back to front: background, board and cells first, then the blur
    // panel, then the card and its label. The blur panel needs something behind it to blur. It
    // spans y from -950 to -50 and the board from -450 to 250, so they overlap between -450 and
    // -50.
    SampleScreen() {
        engine::UI::Install(runtime_, {Width, Height});
        auto* canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        auto image = std::make_shared<engine::Image>(64, 64);
        engine::Painter(*image).FillRoundedRect({2, 2, 60, 60}, 16, engine::Paint::Solid(Color::White()));
        auto panel = std::make_shared<engine::Sprite>();
        panel->texture = engine::Textures::Register(image, "sample panel");
        panel->pixelRect = {0, 0, 64, 64};
        // The rounded corners end 18 pixels in from the texture's edge (an inset of 2 plus a
        // radius of 16). A border of 24 therefore holds each corner whole, and the 16 pixels left
        // between the borders are the part that stretches.
        panel->borderLeft = panel->borderRight = panel->borderTop = panel->borderBottom = 24;

        Image(canvas, {0, 0}, {1080, 1920}, Color(0.35f, 0.55f, 0.8f, 1));
        auto* board = Image(canvas, {0, -100}, {900, 700}, Color(1, 1, 1, 0.9f));
        Slice(board, panel);
        // The cells are centred at x = -300, -100, 100 and 300. Being 160 wide, they leave gaps of
        // 40 where the board shows through.
        for (int i = 0; i < 4; ++i) {
            auto* cell = Image(canvas, {-300.0f + 200 * i, -100}, {160, 160}, Color(0.95f, 0.9f, 0.8f, 1));
            Slice(cell, panel);
            Label(canvas, {-300.0f + 200 * i, -100}, std::string(i % 2 ? "Ж" : "Ё"), 110,
                  Color(0.2f, 0.2f, 0.3f, 1));
        }
        Label(canvas, {0, 500}, "Уровень <color=#FFD030>12</color>", 90, Color::White());
        Image(canvas, {300, 700}, {200, 200}, Color(1, 0.4f, 0.3f, 0.6f));

        auto* blur = Image(canvas, {0, -500}, {1080, 900}, Color::White());
        auto material = engine::Material::CreateBlur();
        material->SetFloat("_Size", 3.5f);
        material->SetColor("_MultiplyColor", Color(0.75f, 0.75f, 0.75f, 1));
        blur->SetMaterial(material);
        auto* card = Image(canvas, {0, -500}, {700, 500}, Color(0.3f, 0.75f, 0.35f, 1));
        Slice(card, panel);
        Label(canvas, {0, -500}, "Отлично!", 100, Color::White());
        runtime_.Step(1.0 / 60);
    }

    // BuildDrawList takes no runtime or canvas, so it works on what the constructor installed.
    // Call this while the SampleScreen is alive.
    engine::DrawList Frame() const {
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        return list;
    }

private:
    static engine::UIImage* Image(engine::RectTransform* parent, Vector2 at, Vector2 size, Color color) {
        auto* rect = engine::CreateUIObject("image", parent);
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
        image->SetColor(color);
        return image;
    }
    static void Slice(engine::UIImage* image, const engine::SpritePtr& sprite) {
        image->SetSprite(sprite);
        image->SetType(engine::UIImage::Type::Sliced);
    }
    static void Label(engine::RectTransform* parent, Vector2 at, std::string text, float size, Color color) {
        auto* rect = engine::CreateUIObject("text", parent);
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({900, 200});
        auto* label = rect->gameObject()->AddComponent<engine::Text>();
        label->SetText(std::move(text));
        label->SetFontSize(size);
        label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        label->SetColor(color);
    }

    engine::Runtime runtime_;
};

// How far a picture is from the reference: the mean difference over every channel of every pixel,
// and the share of pixels off by more than a tenth in some channel (in 0..1).
struct Difference {
    // Both values run from 0 (same picture) to 1. Alpha is left out of both.
    double mean = 0;
    double farOff = 0;
};

// Both pictures must have the same size, as the loop's length comes from the first alone, and they
// must not be empty, as the sums are divided by the pixel count. With two pixels of which one is
// off by 51 in red, mean is 51 / (2 * 3 * 255), about 0.033, and farOff is 0.5.
Difference Compare(const engine::Image& picture, const engine::Image& reference) {
    Difference difference;
    const auto& a = picture.pixels();
    const auto& b = reference.pixels();
    std::size_t far = 0;
    for (std::size_t pixel = 0; pixel + 3 < a.size(); pixel += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(a[pixel + c]) - int(b[pixel + c]));
            difference.mean += d;
            worst = std::max(worst, d);
        }
        // The largest difference among the three channels decides, so a pixel counts once at most.
        // 25 / 255 is about 0.098 and 26 / 255 about 0.102, which makes 26 the first step over a
        // tenth.
        if (worst > 25) ++far;
    }
    const double pixels = double(a.size() / 4);
    difference.mean /= pixels * 3 * 255;
    difference.farOff = double(far) / pixels;
    return difference;
}

}  // namespace

// The clear colour is part of what makes a frame new: the same list is refused over black the
// second time but drawn again over white.
TEST_F(DummyVideo, TheWindowDrawsIntoItsFrameAndPresentsOnlyWhatChanged) {
    ASSERT_NE(Open(32, 24), nullptr) << SDL_GetError();
    auto renderer = engine::MakeWindowRenderer(window);
    EXPECT_EQ(renderer->size(), engine::Vector2Int(32, 24));
    EXPECT_EQ(renderer->drawing(), engine::Drawing::Software) << "the dummy driver has no GPU";
    EXPECT_FALSE(renderer->Capture().has_value());
    const engine::DrawList list = RedLeftHalf();
    EXPECT_TRUE(renderer->Draw(list, Color::Black()));
    renderer->Present();
    const auto frame = renderer->Capture();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->GetPixel(4, 12), Color(1, 0, 0, 1));
    EXPECT_EQ(frame->GetPixel(28, 12), Color::Black());
    EXPECT_FALSE(renderer->Draw(list, Color::Black())) << "the same frame again";
    EXPECT_TRUE(renderer->Draw(list, Color::White())) << "another background";
}

// The changes pile up on one list, so each Draw is compared with the frame just before it. The
// unchanged redraws near the start and at the end show that true isn't simply the constant answer.
TEST(FrameChangeTest, AFrameIsNewWhenItsGeometryOrATextureItUsesChanged) {
    auto image = std::make_shared<engine::Image>(2, 2, Color::White());
    const engine::TextureId texture = engine::Textures::Register(image, "test change");
    engine::DrawList list = RedLeftHalf();
    list.commands[0].texture = texture;
    auto renderer = engine::MakeHeadlessRenderer(32, 24);
    ASSERT_TRUE(renderer->Draw(list, Color::Black()));
    EXPECT_FALSE(renderer->Draw(list, Color::Black()));

    // The list still holds the same texture id, so nothing in it differs. Only this call tells the
    // renderer that the pixels behind the id are new.
    engine::Textures::MarkChanged(texture);
    EXPECT_TRUE(renderer->Draw(list, Color::Black())) << "the texture changed in place";
    list.vertices[2].position.x += 0.25f;
    EXPECT_TRUE(renderer->Draw(list, Color::Black())) << "a corner moved";
    list.vertices[0].color.a = 0.5f;
    EXPECT_TRUE(renderer->Draw(list, Color::Black())) << "a vertex faded";
    list.commands[0].clipped = true;
    list.commands[0].clip = {0, 0, 8, 8};
    EXPECT_TRUE(renderer->Draw(list, Color::Black())) << "a scissor was set";
    EXPECT_FALSE(renderer->Draw(list, Color::Black()));
}

// The window's ways against the reference picture on a screen with text, tints, a nine-slice and
// a blur: the window itself (on this driver, the software way) and the GPU's way of drawing run on
// SDL's software renderer.
TEST_F(DummyVideo, TheWindowsWaysShowWhatTheReferenceShows) {
    const SampleScreen screen;
    const engine::DrawList list = screen.Frame();
    const Color background(0.93f, 0.95f, 0.98f, 1);
    auto reference = engine::MakeHeadlessRenderer(SampleScreen::Width, SampleScreen::Height);
    reference->Draw(list, background);
    const engine::Image expected = *reference->Capture();

    ASSERT_NE(Open(SampleScreen::Width, SampleScreen::Height), nullptr) << SDL_GetError();
    auto windowRenderer = engine::MakeWindowRenderer(window);
    // Twice (the screen's background image covers the clear colour), so the second frame draws
    // with the tinted copies the first one kept.
    windowRenderer->Draw(list, background);
    // The background has to differ from the first call's. With the same one, this Draw would count
    // as a repeat and return false.
    ASSERT_TRUE(windowRenderer->Draw(list, Color::Black()));
    auto accelerated =
        engine::MakeHeadlessRenderer(SampleScreen::Width, SampleScreen::Height, engine::Drawing::Accelerated);
    accelerated->Draw(list, background);
    // SDL's software triangles place edges up to a pixel away from where its copies do, so the
    // GPU's way run on them is held to a looser bound.
    const struct {
        const char* name;
        engine::Image picture;
        // A mean of 0.004 is about one level in 255, and 0.01 of the 129600 pixels is 1296. The
        // looser pair allows about three levels and 4536 pixels.
        Difference bound;
    } ways[] = {{"the window", *windowRenderer->Capture(), {0.004, 0.01}},
                {"the GPU's way", *accelerated->Capture(), {0.012, 0.035}}};
    for (const auto& way : ways) {
        const Difference difference = Compare(way.picture, expected);
        EXPECT_LT(difference.mean, way.bound.mean) << way.name;
        EXPECT_LT(difference.farOff, way.bound.farOff) << way.name;
    }
}
