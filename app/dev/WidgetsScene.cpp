// A scene for trying the screen pieces by hand: the canvas, art and Russian text.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/Art.h"

namespace Dev {
namespace {

using engine::RectTransform;
using engine::Vector2;

RectTransform* Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::UIImage* Picture(RectTransform* parent, const char* sprite, Vector2 position, Vector2 size) {
    auto* rect = engine::CreateUIObject(sprite, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    image->SetSprite(Art::Get(sprite));
    return image;
}

engine::Text* Label(RectTransform* parent, const std::string& text, Vector2 position, float size) {
    auto* rect = engine::CreateUIObject("label", parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({1000, size * 1.6f});
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor({0.18f, 0.22f, 0.33f, 1});
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

}  // namespace

void BuildWidgetsScene() {
    Art::Load();
    auto* canvas = engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    auto* background = Stretch(engine::CreateUIObject("Background", canvas));
    background->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.93f, 0.95f, 0.98f, 1});

    Label(canvas, "Найди слова", {0, 700}, 96);
    Label(canvas, "Панели, переключатели и счётчики", {0, 580}, 44);
    Picture(canvas, "coin", {-200, 300}, {140, 140});
    Picture(canvas, "star", {0, 300}, {160, 160});
    Picture(canvas, "hand", {200, 300}, {140, 140});
}

}  // namespace Dev
