#include "scenes/HintButtonsTemplate.h"

#include <string>

#include "Gameplay/GameField/HintButton.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Sounds/ButtonClickSound.h"
#include "UIOther/RewardCheck.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/EvenRow.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

constexpr int MagicWandPrice = 40;
constexpr int FindLetterPrice = 25;

constexpr float ButtonSize = 168;
constexpr float IconSize = 104;
// The small print: prices, counts and the ad's reward.
constexpr float FigureFontSize = 38;
constexpr float BadgeSize = 76;
constexpr Vector2 PillSize{176, 60};
constexpr float PillCoinSize = 46;
constexpr float PillInset = 10;

constexpr engine::Color ButtonColor{0.25f, 0.52f, 0.96f, 1};
constexpr engine::Color AdButtonColor{0.98f, 0.62f, 0.12f, 1};
// The watch-ad button while no ad can be offered.
constexpr float RestingAlpha = 0.4f;
constexpr engine::Color PillColor{0.17f, 0.21f, 0.33f, 1};  // opaque under the price
constexpr engine::Color FigureColor{1, 0.89f, 0.48f, 1};
constexpr engine::Color CountColor{1, 1, 1, 1};

// A coloured disc with a white icon over `rect`.
void Face(RectTransform* rect, const std::string& icon, engine::Color color) {
    // The capsule drawn whole is a disc.
    Picture(rect, "capsule", color)->SetType(engine::UIImage::Type::Simple);
    Picture(Box("Icon", rect, {0, 0}, {IconSize, IconSize}), icon)->SetRaycastTarget(false);
}

// A round coloured button with a white icon; the row places it.
engine::Button* RoundButton(const std::string& name, RectTransform* row, const std::string& icon,
                            engine::Color color) {
    auto* rect = Box(name, row, {0, 0}, {ButtonSize, ButtonSize});
    Face(rect, icon, color);
    return rect->gameObject()->AddComponent<engine::Button>();
}

struct Pill {
    RectTransform* rect;
    engine::Text* figure;
};

// A coin and a figure on a dark pill across the button's bottom edge.
Pill CoinPill(const std::string& name, RectTransform* buttonRect, const std::string& figure) {
    auto* pill = Anchored(name, buttonRect, {0.5f, 0}, {0.5f, 0.5f}, {0, PillSize.y * 0.1f}, PillSize);
    Picture(pill, "capsule", PillColor)->SetRaycastTarget(false);
    Picture(Anchored("Coin", pill, {0, 0.5f}, {0, 0.5f}, {PillInset, 0}, {PillCoinSize, PillCoinSize}),
            "coin")
        ->SetRaycastTarget(false);
    const float textLeft = PillInset + PillCoinSize;
    auto* text = Inset("Figure", pill, textLeft, 0, PillInset, 0);
    auto* label = Label(text, figure, FigureFontSize, FigureColor);
    label->SetWordWrapping(false);
    return {pill, label};
}

// The owned count: a red badge at the button's top-right.
void AddAmountPanel(HintButton* hintButton, RectTransform* buttonRect) {
    auto* badge =
        Box("AmountPanel", buttonRect, {-BadgeSize * 0.35f, -BadgeSize * 0.35f}, {BadgeSize, BadgeSize});
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    Picture(badge, "hint_badge")->SetRaycastTarget(false);
    hintButton->amountPanel = badge->gameObject();
    hintButton->amountText = Label(StretchedObject("AmountText", badge), "", FigureFontSize, CountColor);
}

HintButton* CountedButton(const std::string& name, RectTransform* row, const std::string& icon,
                          HintButton::ButtonType type, int price) {
    engine::Button* button = RoundButton(name, row, icon, ButtonColor);
    auto* rect = engine::GetRectTransform(button->gameObject());
    auto* hintButton = button->gameObject()->AddComponent<HintButton>();
    hintButton->buttonType = type;
    hintButton->price = price;
    hintButton->button = button;
    const Pill pill = CoinPill("PricePanel", rect, std::to_string(price));
    hintButton->pricePanel = pill.rect->gameObject();
    hintButton->priceText = pill.figure;
    AddAmountPanel(hintButton, rect);
    return hintButton;
}

// The watch-ad button's face: the disc with its icon and what a watched ad pays.
RectTransform* AdFace(const std::string& name, RectTransform* button) {
    auto* face = StretchedObject(name, button);
    Face(face, "icon_watch_ad", AdButtonColor);
    CoinPill("RewardPanel", face, "+" + std::to_string(HintButtonsProvider::WatchAdReward));
    return face;
}

// The face shows while an ad can be offered. While none can, a faded copy keeps the button's
// place, so the row does not shift under the finger as ads come and go.
engine::Button* WatchAdButton(RectTransform* row) {
    auto* rect = Box("WatchAdButton", row, {0, 0}, {ButtonSize, ButtonSize});
    auto* resting = AdFace("Resting", rect)->gameObject()->AddComponent<engine::CanvasGroup>();
    resting->SetAlpha(RestingAlpha);
    resting->SetBlocksRaycasts(false);
    auto* ready = AdFace("Ready", rect)->gameObject();
    ready->AddComponent<engine::CanvasGroup>();
    ready->AddComponent<RewardCheck>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    rect->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

}  // namespace

HintButtonsProvider* CreateHintButtons(RectTransform* parent) {
    auto* row = Box("HintButtons", parent, {0, 0}, HintRowSize);
    row->gameObject()->AddComponent<EvenRow>();
    auto* provider = row->gameObject()->AddComponent<HintButtonsProvider>();

    provider->fieldRotate = RoundButton("RotateButton", row, "icon_rotate", ButtonColor);
    provider->fieldRotate->gameObject()->AddComponent<ButtonClickSound>();
    provider->watchAd = WatchAdButton(row);
    provider->magicWand = CountedButton("MagicWandButton", row, "icon_magic_wand",
                                        HintButton::ButtonType::MagicWand, MagicWandPrice);
    provider->hint = CountedButton("FindLetterButton", row, "icon_find_letter",
                                   HintButton::ButtonType::FindLetter, FindLetterPrice);
    return provider;
}

}  // namespace Scenes
