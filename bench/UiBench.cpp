// One frame of a busy screen: the frame's update (input, components, 40 running tweens, layout)
// and building its draw list, with 150 texts (some rich, a few changing each frame like counters),
// 50 images (some nine-sliced, one blur panel) and a grid of board letters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// Makes a UI object under `parent` and returns its rect, so a caller can go on to
// gameObject()->AddComponent in the same expression. The Vector2 pair is anchored position, then
// size delta.
RectTransform* Place(const char* name, RectTransform* parent, Vector2 position, Vector2 size) {
    auto* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Owns the runtime and builds the whole scene once in its constructor; after that each Frame()
// advances the same scene, so tweens and counters carry on from where the last call left them.
class BusyScreen {
public:
    BusyScreen() {
        engine::UI::Install(runtime_, {1080, 1920});
        auto* canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();

        auto sliced = std::make_shared<engine::Sprite>();
        sliced->texture = engine::Textures::Register(std::make_shared<engine::Image>(64, 64), "bench panel");
        sliced->pixelRect = {0, 0, 64, 64};
        // Borders of 20 on each side of a 64-pixel sprite leave a 24×24 centre.
        sliced->borderLeft = sliced->borderRight = sliced->borderTop = sliced->borderBottom = 20;
        // The word list below refers to this sprite with its <sprite index=0> tag, so the default
        // asset is registered before that text is made.
        engine::SpriteAssets::Register(engine::SpriteAssets::DefaultName, {engine::InlineSprite(sliced)});

        auto* blur =
            Place("blur", canvas, {0, 0}, {1080, 1920})->gameObject()->AddComponent<engine::UIImage>();
        blur->SetMaterial(engine::Material::CreateBlur());
        std::vector<engine::UIImage*> images;
        // With the blur panel these make 50 images. Even indices are sliced, so 25 of the 49 are
        // nine-sliced and 24 plain.
        for (int i = 0; i < 49; ++i) {
            auto* image = Place("image", canvas, {-400.0f + 16 * i, 600}, {120, 80})
                              ->gameObject()
                              ->AddComponent<engine::UIImage>();
            images.push_back(image);
            if (i % 2 == 0) {
                image->SetSprite(sliced);
                image->SetType(engine::UIImage::Type::Sliced);
            }
        }

        // A board of 8 × 8 letters laid out by a grid every frame: 64 of the 150 texts.
        auto* board = Place("board", canvas, {0, -200}, {800, 800});
        auto* grid = board->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetConstraintCount(8);
        const char* letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
        // Eight cells of 100 fill the 800-wide board exactly. The letters repeat every eight
        // cells, so the 64 texts need only eight different glyphs.
        for (int i = 0; i < 64; ++i) AddText(board, {0, 0}, {100, 100}, letters[i % 8], 72);

        // The word list, labels and counters.
        AddText(canvas, {0, 700}, {1000, 300},
                "<color=#00FF00FF>СОБАКА</color> <color=#FFFFFF7F>К<sprite index=0>ШКА</color> "
                "<color=#FFFFFF7F>ЛОШАДЬ</color> <color=#FFFFFF7F>КОРОВА</color> "
                "<color=#FFFFFF7F>МЕДВЕДЬ</color>",
                48);
        std::vector<Text*> labels;
        // 64 board letters, the word list and these 85 labels make the 150 texts. The first five
        // double as counters; the tweens below take labels 10 to 17 and 30 to 31, so no counter is
        // also animated.
        for (int i = 0; i < 85; ++i) {
            Text* label = AddText(canvas, {-450.0f + 10 * i, -800.0f + 12 * i}, {400, 60}, "Уровень 12", 40);
            if (i < 5) counters_.push_back(label);
            labels.push_back(label);
        }

        // 40 endless tweens: slides, pulses, fades and a growing font size.
        for (int i = 0; i < 20; ++i)
            engine::DOAnchorPos(images[i]->rectTransform(), {300, 600}, 0.8f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        // Images 0 to 19 slide and 20 to 29 pulse; the remaining 19 stand still.
        for (int i = 20; i < 30; ++i)
            engine::DOScale(images[i]->rectTransform(), 1.3f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        for (int i = 0; i < 8; ++i)
            engine::DOFade(labels[10 + i], 0.2f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        // A changing font size alters the text's own measurements, unlike the fades, which change
        // only its opacity.
        for (int i = 0; i < 2; ++i)
            engine::DOFontSize(labels[30 + i], 60, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }

    // The texts are set before the step, so the update and layout of this same frame have to deal
    // with them.
    void Frame() {
        // Frame 0 writes 1000 to 1004 and frame 1 writes 1007 to 1011: each counter gets a new
        // string every frame, so none can be skipped as unchanged.
        for (std::size_t i = 0; i < counters_.size(); ++i)
            counters_[i]->SetText(std::to_string(1000 + frame_ * 7 + static_cast<int>(i)));
        ++frame_;
        runtime_.Step(1.0 / 60);
        engine::UI::BuildDrawList(list_);
    }

    // Refers to the one list that the next Frame() builds into again, so read it before then.
    const engine::DrawList& list() const { return list_; }

private:
    using Text = engine::Text;
    Text* AddText(RectTransform* parent, Vector2 position, Vector2 size, const char* content,
                  float fontSize) {
        auto* text = Place("text", parent, position, size)->gameObject()->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        return text;
    }

    // Declared first, so it is destroyed last, after the draw list and the vector of text
    // pointers.
    engine::Runtime runtime_;
    engine::DrawList list_;
    std::vector<Text*> counters_;
    int frame_ = 0;
};

void BM_UiFrame(benchmark::State& state) {
    BusyScreen screen;
    screen.Frame();  // glyphs rasterised, layouts made
    // The tweens loop endlessly, so the load does not die away however many iterations are run.
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list().indices.data());
    }
    // Read once after the loop, so it describes the last frame rather than a sum; a quad is two
    // triangles, six indices.
    state.counters["quads"] = static_cast<double>(screen.list().indices.size() / 6);
    state.counters["commands"] = static_cast<double>(screen.list().commands.size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
