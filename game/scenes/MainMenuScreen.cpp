#include "scenes/MainMenuScreen.h"

#include <string>

#include "UIOther/BackgroundChanger.h"
#include "UIOther/GameplayCard.h"
#include "UIOther/SettingsButton.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "engine/core/GameObject.h"
#include "scenes/Art.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

// The emblem over the wordmark, as on the splash, and a line under them.
constexpr Vector2 EmblemPosition{0, 600};
constexpr float EmblemSize = 260;
constexpr Vector2 WordmarkPosition{0, 385};
constexpr Vector2 WordmarkSize{1000, 150};
constexpr Vector2 SubtitlePosition{0, 270};
constexpr Vector2 SubtitleSize{920, 70};
constexpr Vector2 PlayButtonPosition{0, 20};
constexpr Vector2 PlayButtonSize{720, 220};
// The play button's face lies over its lip: what is on it sits a little above the middle.
constexpr float PlayFaceLift = 9;

// The settings button in the top-right corner, inside the side margin.
constexpr float SettingsButtonSize = 144;
constexpr float CornerMargin = 40;

// The mode cards, side by side under the play button.
constexpr Vector2 CardSize{480, 400};
constexpr float CardRowY = -440;
constexpr float CardSpacing = 520;
constexpr float ModeIconSize = 130;
constexpr float CardFooterY = -115;
constexpr Vector2 CardPlayButtonSize{340, 130};
constexpr engine::Color Shadow{0.05f, 0.08f, 0.2f, 0.22f};
constexpr float CardRim = 4;
constexpr engine::Color RimColor{1, 1, 1, 0.6f};
// White text on it keeps 4.5 : 1.
constexpr engine::Color LockedCardColor{0.35f, 0.41f, 0.55f, 1};

struct ModeCard {
    GameplayType mode;
    const char* name;
    const char* icon;
    engine::Color color;  // the card's own; white text on it keeps 4.5 : 1
    int levelsToOpen;
    float x;
};

const ModeCard ModeCards[] = {
    {GameplayType::Quiz, "Викторина", "icon_quiz", {0.04f, 0.47f, 0.39f, 1}, 5, -CardSpacing / 2},
    {GameplayType::Blitz, "Блиц", "icon_blitz", {0.42f, 0.25f, 0.8f, 1}, 10, CardSpacing / 2},
};

void BuildTitle(RectTransform* page) {
    Picture(Box("Emblem", page, EmblemPosition, {EmblemSize, EmblemSize}), "logo")->SetRaycastTarget(false);
    Wordmark(Box("Title", page, WordmarkPosition, WordmarkSize));
    Label(Box("Subtitle", page, SubtitlePosition, SubtitleSize), "Ищите слова среди букв", 46,
          engine::Color::White());
}

// The one thing to look at: the gold of a found word, with the play sign.
engine::Button* BuildPlayButton(RectTransform* page) {
    auto* button = TextButton("PlayButton", page, PlayButtonPosition, PlayButtonSize, "Играть", nullptr);
    auto* rect = engine::GetRectTransform(button->gameObject());
    auto* face = button->GetComponent<engine::UIImage>();
    face->SetSprite(Art::Get("play_button"));
    face->SetColor(engine::Color::White());
    // Greys the button out when Classic has no level to play.
    button->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* label = rect->gameObject()->GetComponentInChildren<engine::Text>();
    label->SetColor(Ink);
    engine::GetRectTransform(label->gameObject())->SetAnchoredPosition({50, PlayFaceLift});
    Picture(Box("Icon", rect, {-210, PlayFaceLift}, {120, 120}), "icon_play", Ink)->SetRaycastTarget(false);
    return button;
}

void BuildSettingsButton(RectTransform* page) {
    // The distance from the corner to the button's centre: 40 + 144 / 2 = 112. It holds only with
    // both anchors on the top-right corner, as set below; against a centred anchor the button
    // would sit near the middle of the page.
    const float inset = CornerMargin + SettingsButtonSize / 2;
    auto* button = IconButton("SettingsButton", page, {-inset, -inset}, SettingsButtonSize, "icon_settings",
                              engine::Color::White(), Accent);
    auto* rect = engine::GetRectTransform(button->gameObject());
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    button->gameObject()->AddComponent<SettingsButton>()->button = button;
}

// The open look: a white play button in the card's colour, and in its place the timer while the
// mode rests.
void BuildOpenLook(GameplayCard* card, RectTransform* root, const ModeCard& design) {
    auto* open = StretchedObject("Open", root);
    card->open = open->gameObject();
    auto* play = TextButton("PlayButton", open, {0, CardFooterY}, CardPlayButtonSize, "Играть", nullptr);
    play->GetComponent<engine::UIImage>()->SetColor(engine::Color::White());
    play->gameObject()->GetComponentInChildren<engine::Text>()->SetColor(design.color);
    card->playButton = play;
    auto* timer = StretchedObject("Timer", open);
    card->timer = timer->gameObject();
    Picture(Box("Icon", timer, {-165, CardFooterY}, {64, 64}), "icon_timer")->SetRaycastTarget(false);
    card->timerText =
        Label(Box("Time", timer, {30, CardFooterY}, {300, 100}), "", 52, engine::Color::White());
    timer->gameObject()->SetActive(false);
}

// The locked look: the card in a quiet slate, a lock and how many levels open it.
void BuildClosedLook(GameplayCard* card, RectTransform* root) {
    auto* closed = StretchedObject("Closed", root);
    card->closed = closed->gameObject();
    Picture(StretchedObject("Slate", closed), "panel", LockedCardColor)->SetRaycastTarget(false);
    Picture(Box("Lock", closed, {-165, CardFooterY}, {72, 72}), "icon_lock")->SetRaycastTarget(false);
    auto* text =
        Label(Box("LevelsToOpen", closed, {40, CardFooterY}, {320, 120}), "", 44, engine::Color::White());
    text->SetWordWrapping(true);
    card->levelsToOpenText = text;
}

GameplayCard* BuildModeCard(RectTransform* page, const ModeCard& design) {
    const Vector2 at{design.x, CardRowY};
    Picture(Box("CardShadow", page, at + Vector2{0, -12}, CardSize + Vector2{10, 10}), "panel", Shadow)
        ->SetRaycastTarget(false);
    // A light rim keeps the card apart from every background, the sea's teal too.
    Picture(Box("CardRim", page, at, CardSize + Vector2{2 * CardRim, 2 * CardRim}), "panel", RimColor)
        ->SetRaycastTarget(false);
    auto* root = Box(std::string(design.name) + "Card", page, at, CardSize);
    Picture(root, "panel", design.color);
    auto* card = root->gameObject()->AddComponent<GameplayCard>();
    card->gameplayType = design.mode;
    card->levelsToOpen = design.levelsToOpen;
    // The locked look lies under the mode's icon and name, which both looks show.
    BuildClosedLook(card, root);
    auto* disc = Box("ModeIcon", root, {0, 110}, {ModeIconSize, ModeIconSize});
    Picture(disc, "capsule")->SetType(engine::UIImage::Type::Simple);
    Picture(Box("Icon", disc, {0, 0}, {84, 84}), design.icon, design.color)->SetRaycastTarget(false);
    auto* name =
        Label(Box("Name", root, {0, 10}, {CardSize.x - 40, 90}), design.name, 64, engine::Color::White());
    name->SetFont(&engine::Font::Title());
    BuildOpenLook(card, root, design);
    return card;
}

}  // namespace

MainMenuPanel* CreateMainMenu(RectTransform* canvas) {
    auto* menu = PanelObject<MainMenuPanel>("MainMenu", canvas);
    auto* page = engine::GetRectTransform(menu->gameObject());
    BuildTitle(page);
    menu->playButton = BuildPlayButton(page);
    for (const ModeCard& design : ModeCards) BuildModeCard(page, design);
    BuildSettingsButton(page);
    return menu;
}

BackgroundChanger* CreateBackground(RectTransform* canvas) {
    auto* rect = StretchedObject("Background", canvas);
    auto* changer = rect->gameObject()->AddComponent<BackgroundChanger>();
    changer->image = Picture(rect, "background_0");
    changer->image->SetRaycastTarget(false);
    // The pictures are added in this order, and the first is the one already set on the image, so
    // the list and the screen agree at the start.
    for (const char* name : {"background_0", "background_1", "background_2", "background_3"})
        changer->backgroundImages.push_back(Art::Get(name));
    return changer;
}

}  // namespace Scenes
