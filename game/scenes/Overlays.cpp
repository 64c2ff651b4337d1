/*
 * Builds the settings, rate-us and mode tutorial panels under one canvas and fills in the fields
 * their components work from. Shared helpers lay down the common pieces from back to front: a
 * full-screen tap catcher where a panel has one, then the shadow, the card and its title. Each
 * builder adds its own rows, stars or text to the card it gets back. CreateOverlays runs the three
 * builders inside a single Instantiate call and returns plain pointers to the panels.
 */
#include "scenes/Overlays.h"

#include <string>
#include <vector>

#include "UIOther/CustomToggle.h"
#include "UIOther/IndexableButton.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/Art.h"
#include "scenes/FollowAlpha.h"
#include "scenes/ToggleIcon.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

constexpr float TitleSize = 72;
constexpr float ThanksSize = 64;
constexpr float BodySize = 48;
// The rate-us question in two lines, its dash kept with the word before it.
constexpr float QuestionSize = 44;
// Also decides the title's width, which keeps clear of the button on both sides so that it stays
// centred: on the settings card 880 - 2 * (126 + 40) = 548.
constexpr float CloseButtonSize = 126;
// Taken off a card's width twice, once for each side.
constexpr float CardInset = 40;
constexpr Vector2 WideButton{640, 150};
constexpr engine::Color Shadow{0.05f, 0.08f, 0.2f, 0.22f};
constexpr engine::Color QuietInk{0.33f, 0.38f, 0.52f, 1};
constexpr engine::Color CloseColor{0.9f, 0.92f, 0.97f, 1};

// --- settings ---
constexpr Vector2 SettingsCard{880, 900};
constexpr Vector2 ToggleSize{252, 126};
constexpr float HandleSize = 108;
// How far the handle's centre stands from the switch's middle, to the left for off and to the
// right for on. Its outer edge reaches 63 + 54 = 117 of the 126 units to the switch's end, so 9
// units stay free there, as above and below it.
constexpr float HandleTravel = 63;
constexpr float ToggleTime = 0.2f;
// An icon of a switched-off sound: crossed out and greyed, still clear on the card.
constexpr engine::Color SwitchedOff{0.5f, 0.54f, 0.63f, 1};

// --- rate-us ---
// Title, question and stars; the thanks takes the question's place.
constexpr Vector2 RateUsCard{920, 660};
constexpr float QuestionY = 45;
constexpr float QuestionHeight = 180;
// The stars' top edge is at -170 + 75 = -95, 50 units under the question box, which ends at 45 -
// 90 = -45.
constexpr float StarsY = -170;
constexpr int StarCount = 5;
constexpr float StarSize = 150;
// Between centres, so neighbours stand 16 units apart and the five stars span 4 * 166 + 150 = 814
// of the card's 920.
constexpr float StarSpacing = 166;
constexpr float ThankYouFadeTime = 0.5f;
constexpr float ThankYouDelay = 0.25f;
constexpr float CloseAfterThanks = 1.5f;

// --- mode tutorial ---
constexpr Vector2 TutorialCard{900, 1100};

const std::vector<TutorialPanel::TutorialInfo> TutorialTexts = {
    {GameplayType::Classic,
     "Ищите слова из списка: проведите пальцем по буквам в любую из восьми сторон. Найдите все слова — и "
     "уровень пройден."},
    {GameplayType::Quiz,
     "Каждое слово — ответ на вопрос. Найдите ответ на поле: часть его букв спрятана под монетками, и "
     "каждая такая буква принесёт монету. Очки мастерства здесь удваиваются."},
    {GameplayType::Blitz,
     "Находите слова по порядку, пока не кончилось время. С каждым новым полем на слово даётся всё "
     "меньше времени. Как далеко вы пройдёте?"},
};

RectTransform* PanelRect(engine::Component* panel) {
    return engine::GetRectTransform(panel->gameObject());
}

// A tap beside the card closes the overlay: a clear button over the whole screen, under the card.
engine::Button* OutsideTap(RectTransform* panel) {
    // Has to be made before the card, since later siblings lie on top; made after it, this button
    // would take the card's own presses.
    auto* rect = StretchedObject("OutsideTap", panel);
    // Alpha 0 keeps the fill unseen while still giving the button a surface to press.
    Fill(rect, {0, 0, 0, 0});
    return rect->gameObject()->AddComponent<engine::Button>();
}

// The white card with its soft shadow and its title.
RectTransform* Card(RectTransform* panel, Vector2 size, const std::string& title) {
    // The card's own picture, tinted, 12 units larger and 14 lower: it shows 6 units at each side
    // and 20 at the bottom, and is hidden at the top. It takes no presses, so a tap on the shadow
    // counts as one beside the card.
    Picture(Box("CardShadow", panel, {0, -14}, size + Vector2{12, 12}), "panel", Shadow)
        ->SetRaycastTarget(false);
    auto* card = Box("Card", panel, {0, 0}, size);
    // Stays a raycast target, unlike the shadow, so that a tap on the card's empty parts does not
    // reach the button behind it.
    Picture(card, "panel");
    // Clear of the close button in the top-right corner.
    Label(Box("Title", card, {0, size.y / 2 - 110}, {size.x - 2 * (CloseButtonSize + 40), 110}), title,
          TitleSize);
    return card;
}

engine::Button* CloseButton(RectTransform* card, Vector2 cardSize) {
    // The button's edges are 24 units in from the card's top and right; on the 880 × 900 settings
    // card its centre is at (353, 363).
    const Vector2 corner{cardSize.x / 2 - CloseButtonSize / 2 - 24,
                         cardSize.y / 2 - CloseButtonSize / 2 - 24};
    return IconButton("Close", card, corner, CloseButtonSize, "icon_close", CloseColor, Ink);
}

// A switch row: its icon (the name of an "_on" and an "_off" picture), caption and switch.
CustomToggle* Switch(RectTransform* card, float y, const std::string& caption, const std::string& icon) {
    auto* row = Box(caption, card, {0, y}, {SettingsCard.x - 2 * CardInset, 150});
    auto* picture =
        Picture(Box("Icon", row, {-row->sizeDelta().x / 2 + 70, 0}, {96, 96}), icon + "_on", Accent);
    picture->SetRaycastTarget(false);
    Label(Box("Caption", row, {-40, 0}, {360, 100}), caption, 56, Ink, engine::HorizontalAlignment::Left);
    auto* rect = Box("Toggle", row, {row->sizeDelta().x / 2 - ToggleSize.x / 2 - 20, 0}, ToggleSize);
    auto* toggle = rect->gameObject()->AddComponent<CustomToggle>();
    toggle->background = Picture(rect, "toggle_off");
    toggle->spriteOn = Art::Get("toggle_on");
    toggle->spriteOff = Art::Get("toggle_off");
    auto* handle = Box("Handle", rect, {-HandleTravel, 0}, {HandleSize, HandleSize});
    // A press on the handle goes through to the switch's background.
    Picture(handle, "toggle_handle")->SetRaycastTarget(false);
    toggle->handleRectTransform = handle;
    toggle->offAnchorPos = {-HandleTravel, 0};
    toggle->onAnchorPos = {HandleTravel, 0};
    toggle->animationTime = ToggleTime;
    // Sets the icon from the switch's state in LateUpdate, so the "_on" picture given above is
    // only a starting value.
    auto* state = picture->gameObject()->AddComponent<ToggleIcon>();
    state->toggle = toggle;
    state->icon = picture;
    state->spriteOn = Art::Get(icon + "_on");
    state->spriteOff = Art::Get(icon + "_off");
    state->colorOn = Accent;
    state->colorOff = SwitchedOff;
    return toggle;
}

// An overlay that closes by its corner button or a tap beside its card; returns the card.
template <class Panel>
RectTransform* ClosableCard(Panel* panel, Vector2 size, const std::string& title) {
    // The tap catcher first, then the card over it.
    auto* outside = OutsideTap(PanelRect(panel));
    auto* card = Card(PanelRect(panel), size, title);
    panel->closeButtons = {CloseButton(card, size), outside};
    return card;
}

SettingsPanel* BuildSettings(RectTransform* canvas) {
    auto* panel = PanelObject<SettingsPanel>("Settings", canvas);
    auto* card = ClosableCard(panel, SettingsCard, "Настройки");
    // Rows are 150 high and their centres 170 apart, which leaves 20 units between them.
    panel->soundToggle = Switch(card, 150, "Звук", "icon_sound");
    panel->musicToggle = Switch(card, -20, "Музыка", "icon_music");
    panel->rateUs = TextButton("RateUs", card, {0, -270}, WideButton, "Оценить игру", nullptr);
    return panel;
}

RateUsPanel* BuildRateUs(RectTransform* canvas) {
    auto* panel = PanelObject<RateUsPanel>("RateUs", canvas);
    auto* card = ClosableCard(panel, RateUsCard, "Оцените игру");
    // Shared by the question and the thanks, so that one can stand exactly in the other's place.
    const Vector2 questionSize{RateUsCard.x - 2 * CardInset, QuestionHeight};
    auto* question =
        Label(Box("Question", card, {0, QuestionY}, questionSize),
              "Нравится игра? Поставьте звёзды\u00A0— это нам очень поможет.", QuestionSize, QuietInk);
    question->SetWordWrapping(true);
    // Centres the row on the card: for five stars x runs -332, -166, 0, 166, 332. The division by
    // 2.0f keeps an even count centred too.
    for (int i = 0; i < StarCount; ++i) {
        auto* star = Box("Star" + std::to_string(i), card,
                         {(i - (StarCount - 1) / 2.0f) * StarSpacing, StarsY}, {StarSize, StarSize});
        panel->starImages.push_back(Picture(star, "star_empty"));
        auto* button = star->gameObject()->AddComponent<IndexableButton>();
        // Counts from 0 and matches the star's position in both starImages and stars, which are
        // filled together here.
        button->index = i;
        panel->stars.push_back(button);
    }
    panel->offStar = Art::Get("star_empty");
    panel->onStar = Art::Get("star");
    panel->thankYouText =
        Label(Box("ThankYou", card, {0, QuestionY}, questionSize), "Спасибо за оценку!", ThanksSize, Accent);
    // The question gives way to the thanks in its place.
    auto* swap = card->gameObject()->AddComponent<FollowAlpha>();
    // The panel is given only the thanks; the question takes its alpha from that text, reversed.
    swap->leader = panel->thankYouText;
    swap->followers.push_back(question);
    swap->opposite = true;
    panel->animationTime = ThankYouFadeTime;
    panel->animationDelay = ThankYouDelay;
    panel->hideDelay = CloseAfterThanks;
    return panel;
}

// Uses Card directly instead of ClosableCard, so it has no corner button and no tap catcher; the
// confirm button is the one button built here.
TutorialPanel* BuildTutorial(RectTransform* canvas) {
    auto* panel = PanelObject<TutorialPanel>("GameplayTutorial", canvas);
    auto* card = Card(PanelRect(panel), TutorialCard, "Новый режим");
    panel->tutorialText =
        Label(Box("Text", card, {0, 60}, {TutorialCard.x - 2 * CardInset - 40, 640}), "", BodySize + 4, Ink);
    panel->tutorialText->SetWordWrapping(true);
    // The button's bottom edge is 60 units above the card's: its centre is at -415 and its top at
    // -340, 80 units below the text box.
    panel->confirmButton = TextButton("Confirm", card, {0, -TutorialCard.y / 2 + WideButton.y / 2 + 60},
                                      WideButton, "Играть!", nullptr);
    // The label is built empty; the panel gets the texts for all three modes.
    panel->tutorialInfos = TutorialTexts;
    return panel;
}

}  // namespace

Overlays CreateOverlays(RectTransform* canvas) {
    return engine::Instantiate([&] {
        Overlays overlays;
        overlays.settings = BuildSettings(canvas);
        overlays.rateUs = BuildRateUs(canvas);
        overlays.tutorial = BuildTutorial(canvas);
        return overlays;
    });
}

}  // namespace Scenes
