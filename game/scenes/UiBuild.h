#pragma once
// Small builders for the scenes' UI: the designer's hand, so every screen is put together the
// same way (stretched rectangles, pictures, labels, buttons with the click sound).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace UiBuild {

// The palette the screens share.
inline constexpr engine::Color Ink{0.17f, 0.21f, 0.33f, 1};
inline constexpr engine::Color Paper{0.95f, 0.96f, 0.99f, 1};
inline constexpr engine::Color Accent{0.25f, 0.52f, 0.96f, 1};
inline constexpr engine::Color AccentText{1, 1, 1, 1};

// Anchors at the parent's corners, no size of its own: it covers the parent.
engine::RectTransform* Stretch(engine::RectTransform* rect);
// A new object covering its parent.
engine::RectTransform* StretchedObject(const std::string& name, engine::RectTransform* parent);
// A rectangle anchored at one point of its parent (fractions of the parent), with its pivot.
engine::RectTransform* Anchored(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// A rectangle anchored between two points of its parent, with its pivot.
engine::RectTransform* Anchored(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size);
// A rectangle anchored at the parent's centre.
engine::RectTransform* Box(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size);
// A rectangle covering its parent less the given insets.
engine::RectTransform* Inset(const std::string& name, engine::RectTransform* parent, float left, float bottom,
                             float right, float top);

// A screen or overlay: a panel component on a new object covering the parent, with the canvas
// group every panel shows and hides through.
template <class Panel>
Panel* PanelObject(const std::string& name, engine::RectTransform* parent) {
    auto* rect = StretchedObject(name, parent);
    rect->gameObject()->AddComponent<engine::CanvasGroup>();
    return rect->gameObject()->AddComponent<Panel>();
}

// A picture of a named art sprite; sliced when the sprite has borders.
engine::UIImage* Picture(engine::RectTransform* rect, const std::string& sprite,
                         engine::Color color = engine::Color::White());
// A plain coloured rectangle.
engine::UIImage* Fill(engine::RectTransform* rect, engine::Color color);
engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                    engine::Color color = Ink,
                    engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Center);
// The game's name as its wordmark, in the title face, white on the backgrounds' blue; the
// splash and the menu show it.
engine::Text* Wordmark(engine::RectTransform* rect);
// A rounded button with a label, the click sound and an action.
engine::Button* TextButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& text, std::function<void()> onClick);

// A button drawn as an icon on a rounded coloured plate, with the click sound.
engine::Button* IconButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           float size, const std::string& icon, engine::Color plate,
                           engine::Color iconColor = engine::Color::White());

}  // namespace UiBuild
