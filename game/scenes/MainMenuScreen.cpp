#include "scenes/MainMenuScreen.h"

#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using namespace UiBuild;

constexpr engine::Vector2 TitleCardPosition{0, 560};
constexpr engine::Vector2 TitleCardSize{1000, 340};
constexpr engine::Vector2 PlayButtonPosition{0, -80};
constexpr engine::Vector2 PlayButtonSize{720, 220};

void BuildTitle(engine::RectTransform* page) {
    auto* card = Box("TitleCard", page, TitleCardPosition, TitleCardSize);
    Picture(card, "panel")->SetRaycastTarget(false);
    Label(Box("Title", card, {0, 50}, {920, 130}), "Найди слова", 104);
    Label(Box("Subtitle", card, {0, -80}, {920, 70}), "Ищите слова среди букв", 46);
}

// The one thing to look at: a white button that stands out from the blue, with the play sign.
engine::Button* BuildPlayButton(engine::RectTransform* page) {
    auto* button = TextButton("PlayButton", page, PlayButtonPosition, PlayButtonSize, "Играть", nullptr);
    auto* rect = engine::GetRectTransform(button->gameObject());
    button->GetComponent<engine::UIImage>()->SetColor(engine::Color::White());
    auto* label = rect->gameObject()->GetComponentInChildren<engine::Text>();
    label->SetColor(Accent);
    engine::GetRectTransform(label->gameObject())->SetAnchoredPosition({50, 0});
    Picture(Box("Icon", rect, {-210, 0}, {130, 130}), "icon_play", Accent)->SetRaycastTarget(false);
    return button;
}

}  // namespace

MainMenuPanel* CreateMainMenu(engine::RectTransform* canvas) {
    auto* menu = PanelObject<MainMenuPanel>("MainMenu", canvas);
    auto* page = engine::GetRectTransform(menu->gameObject());
    BuildTitle(page);
    menu->playButton = BuildPlayButton(page);
    return menu;
}

}  // namespace Scenes
