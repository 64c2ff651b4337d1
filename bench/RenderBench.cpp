// A frame of a win screen: a background, a 10×10 board of letter cells, a word list and counters,
// then a full-screen blur panel with a win panel over it; at 1080×1920 and at 540×960. The window's
// software way against the reference (today's software drawing), the window itself, and a still
// frame that is not drawn again against drawing it anew.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Compare.h"
#include "DummyWindow.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int Width = 1080, Height = 1920;

void AddQuad(DrawList& list, Rect rect, Color color, TextureId texture = WhiteTexture,
             Rect uv = Rect(0, 0, 1, 1), DrawCommand::Kind kind = DrawCommand::Kind::Triangles) {
    const auto first = std::uint32_t(list.vertices.size());
    list.vertices.push_back({{rect.x, rect.y}, color, {uv.x, uv.y + uv.height}});
    list.vertices.push_back({{rect.x + rect.width, rect.y}, color, {uv.x + uv.width, uv.y + uv.height}});
    list.vertices.push_back({{rect.x + rect.width, rect.y + rect.height}, color, {uv.x + uv.width, uv.y}});
    list.vertices.push_back({{rect.x, rect.y + rect.height}, color, {uv.x, uv.y}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    DrawCommand command;
    command.kind = kind;
    command.texture = texture;
    command.firstIndex = first / 4 * 6;
    command.indexCount = 6;
    if (kind == DrawCommand::Kind::Blur) {
        command.blurStrength = 3.5f;
        command.blurTint = Color(0.75f, 0.75f, 0.75f, 1);
    }
    list.commands.push_back(command);
}

void AddText(DrawList& list, const std::u32string& text, Vector2 pen, int pixelSize, Color color) {
    Font& font = Font::Default();
    for (char32_t c : text) {
        const auto& glyph = font.GetBitmap(c, pixelSize);
        if (glyph.width > 0)
            AddQuad(list, Rect(pen.x + glyph.left, pen.y + glyph.bottom, glyph.width, glyph.height), color,
                    glyph.texture, glyph.uv);
        pen.x += font.GetMetrics(c).advance * pixelSize;
    }
}

TextureId CellTexture() {
    auto image = std::make_shared<Image>(96, 96);
    Painter(*image).FillRoundedRect(Rect(2, 2, 92, 92), 20, Paint::Solid(Color::White()));
    return Textures::Register(image, "bench cell");
}

DrawList ScreenWithBlurPanel() {
    DrawList list;
    const TextureId cell = CellTexture();
    AddQuad(list, Rect(0, 0, Width, Height), Color(0.35f, 0.55f, 0.8f, 1));
    AddQuad(list, Rect(40, 560, 1000, 1000), Color(1, 1, 1, 0.9f), cell);
    const std::u32string letters = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ";
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const Vector2 corner(60.0f + column * 96, 580.0f + row * 96);
            AddQuad(list, Rect(corner.x + 4, corner.y + 4, 88, 88), Color(0.95f, 0.93f, 0.88f, 1), cell);
            AddText(list, std::u32string(1, letters[(row * 10 + column) % letters.size()]),
                    corner + Vector2(28, 28), 56, Color(0.2f, 0.2f, 0.3f, 1));
        }
    for (int line = 0; line < 8; ++line)
        AddText(list, U"СЛОВО " + std::u32string(1, letters[line]) + U" ТЕКСТ", {80, 480.0f - line * 56}, 40,
                Color::White());
    AddText(list, U"Уровень 12", {380, 1800}, 64, Color::White());
    AddText(list, U"1250", {880, 1800}, 56, Color(1, 0.85f, 0.2f, 1));
    AddQuad(list, Rect(0, 0, Width, Height), Color::White(), WhiteTexture, Rect(0, 0, 1, 1),
            DrawCommand::Kind::Blur);
    AddQuad(list, Rect(140, 560, 800, 800), Color(1, 1, 1, 1), cell);
    AddText(list, U"Отлично!", {330, 1200}, 80, Color(0.3f, 0.3f, 0.4f, 1));
    AddQuad(list, Rect(290, 640, 500, 140), Color(0.3f, 0.75f, 0.35f, 1), cell);
    AddText(list, U"Дальше", {420, 690}, 60, Color::White());
    return list;
}

// The same screen on a screen `scale` times the size.
DrawList Scaled(DrawList list, float scale) {
    for (auto& vertex : list.vertices) vertex.position = vertex.position * scale;
    return list;
}

// The frames are told apart by their clear colour, which the background quad covers, so every
// Draw draws.
Color Alternate(int frame) {
    return frame % 2 ? Color::Black() : Color::White();
}

void SoftwareAgainstReference(benchmark::State& state, float scale) {
    const DrawList list = Scaled(ScreenWithBlurPanel(), scale);
    const int width = int(Width * scale), height = int(Height * scale);
    auto reference = MakeHeadlessRenderer(width, height);
    auto software = MakeHeadlessRenderer(width, height, Drawing::Software);
    int frame = 0;
    Bench::Compare(
        state,
        [&] {
            reference->Draw(list, Alternate(frame));
            benchmark::DoNotOptimize(reference->Capture());
        },
        [&] {
            software->Draw(list, Alternate(++frame));
            benchmark::DoNotOptimize(software->Capture());
        });
}

void BM_BlurPanelFrame1080x1920(benchmark::State& state) {
    SoftwareAgainstReference(state, 1);
}
void BM_BlurPanelFrame540x960(benchmark::State& state) {
    SoftwareAgainstReference(state, 0.5f);
}
BENCHMARK(BM_BlurPanelFrame1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurPanelFrame540x960)->UseManualTime()->Unit(benchmark::kMillisecond);

// The window (SDL's dummy video driver, so the software way) drawing and presenting the frame.
void WindowFrame(benchmark::State& state, float scale) {
    const Bench::DummyWindow window(int(Width * scale), int(Height * scale));
    auto renderer = MakeWindowRenderer(window.get());
    const DrawList list = Scaled(ScreenWithBlurPanel(), scale);
    int frame = 0;
    for (auto _ : state) {
        renderer->Draw(list, Alternate(++frame));
        renderer->Present();
    }
}
void BM_WindowBlurPanelFrame1080x1920(benchmark::State& state) {
    WindowFrame(state, 1);
}
void BM_WindowBlurPanelFrame540x960(benchmark::State& state) {
    WindowFrame(state, 0.5f);
}
BENCHMARK(BM_WindowBlurPanelFrame1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowBlurPanelFrame540x960)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameWithBlurPanel(benchmark::State& state) {
    const DrawList list = ScreenWithBlurPanel();
    auto renderer = MakeHeadlessRenderer(Width, Height);
    renderer->Draw(list, Color::Black());
    renderer->Capture();  // uploads the textures once, as the first frame of the game would
    for (auto _ : state) {
        renderer->Draw(list, Color::Black());
        auto image = renderer->Capture();
        benchmark::DoNotOptimize(image);
    }
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_SoftwareFrameWithBlurPanel)->Unit(benchmark::kMillisecond);

// The headless Draw alone: what a headless test pays per frame (the list is compared with the last).
void BM_HeadlessDrawKeepsTheList(benchmark::State& state) {
    const DrawList list = ScreenWithBlurPanel();
    auto renderer = MakeHeadlessRenderer(Width, Height);
    for (auto _ : state) renderer->Draw(list, Color::Black());
}
BENCHMARK(BM_HeadlessDrawKeepsTheList)->Unit(benchmark::kMicrosecond);

}  // namespace
