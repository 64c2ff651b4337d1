/*
 * Builds UI objects in layers: the rectangle helpers create or place a `RectTransform`, the
 * drawing helpers add an image or text component to one, and the button builders combine both.
 * Each builder returns the rectangle or component it made, so callers can adjust it further. The
 * code keeps no state of its own; pictures are looked up by name through `Art`.
 */
#include "scenes/UiBuild.h"

#include "Sounds/ButtonClickSound.h"
#include "engine/core/GameObject.h"
#include "scenes/Art.h"

namespace UiBuild {

engine::RectTransform* Stretch(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::RectTransform* StretchedObject(const std::string& name, engine::RectTransform* parent) {
    return Stretch(engine::CreateUIObject(name, parent));
}

engine::RectTransform* Anchored(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    // Equal anchors leave no span between them, so `size` becomes the rectangle's actual size.
    return Anchored(name, parent, anchor, anchor, pivot, position, size);
}

engine::RectTransform* Anchored(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size) {
    auto* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    // The size is added to the span between the anchors. Anchors at 0.1 and 0.9 with size zero
    // give 80% of the parent: 88 in a parent 110 wide.
    rect->SetSizeDelta(size);
    return rect;
}

engine::RectTransform* Box(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size) {
    auto* rect = engine::CreateUIObject(name, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::RectTransform* Inset(const std::string& name, engine::RectTransform* parent, float left, float bottom,
                             float right, float top) {
    auto* rect = StretchedObject(name, parent);
    // Worked for a centred pivot: in a parent 100 wide, left 10 and right 30 give width 100 - 40 =
    // 60 and shift the centre by -10 to 40, so it spans 10 to 70.
    rect->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    rect->SetSizeDelta({-left - right, -bottom - top});
    return rect;
}

engine::UIImage* Picture(engine::RectTransform* rect, const std::string& sprite, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    auto art = Art::Get(sprite);
    image->SetSprite(art);
    if (art->borderLeft + art->borderRight + art->borderTop + art->borderBottom > 0)
        image->SetType(engine::UIImage::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::UIImage* Fill(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    image->SetColor(color);
    return image;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize, engine::Color color,
                    engine::HorizontalAlignment alignment) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment, engine::VerticalAlignment::Middle);
    // Text lets pointer hits through, so a press on a button's label reaches the button's own
    // picture.
    label->SetRaycastTarget(false);
    return label;
}

engine::Text* Wordmark(engine::RectTransform* rect) {
    constexpr float WordmarkSize = 104;
    auto* wordmark = Label(rect, "Найди слова", WordmarkSize, engine::Color::White());
    wordmark->SetFont(&engine::Font::Title());
    // Keeps the name on one line even in a rectangle narrower than the text.
    wordmark->SetWordWrapping(false);
    return wordmark;
}

namespace {

engine::Button* ClickableButton(engine::RectTransform* rect) {
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    rect->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

}  // namespace

engine::Button* TextButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& text, std::function<void()> onClick) {
    auto* rect = Box(name, parent, position, size);
    Picture(rect, "button", Accent);
    auto* button = ClickableButton(rect);
    // Callers may pass `nullptr` and add their listener later through the returned button; an
    // empty `std::function` would throw when called.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The text scales with the button: a height of 168 gives a font size of about 70.6. The ad
    // button's builder finds this child by the name "Label", so renaming it breaks that lookup.
    Label(StretchedObject("Label", rect), text, size.y * 0.42f, AccentText);
    return button;
}

engine::Button* IconButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           float size, const std::string& icon, engine::Color plate, engine::Color iconColor) {
    auto* rect = Box(name, parent, position, {size, size});
    Picture(rect, "button", plate);
    // At size 100 the icon is 60 wide and sits 3 above the centre.
    Picture(Box("Icon", rect, {0, size * 0.03f}, {size * 0.6f, size * 0.6f}), icon, iconColor)
        ->SetRaycastTarget(false);
    return ClickableButton(rect);
}

}  // namespace UiBuild
