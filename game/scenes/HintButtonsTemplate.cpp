#include "scenes/HintButtonsTemplate.h"

#include <string>

#include "Gameplay/GameField/HintButton.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Sounds/ButtonClickSound.h"
#include "UIOther/RewardCheck.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

constexpr int MagicWandPrice = 40;
constexpr int FindLetterPrice = 25;

constexpr Vector2 RowSize{960, 220};
constexpr float ButtonSize = 168;
constexpr float ButtonSpacing = 240;
constexpr float IconSize = 104;
constexpr float BadgeSize = 64;
constexpr Vector2 PriceSize{118, 50};
constexpr float PriceFontSize = 32;
constexpr float CountFontSize = 32;

constexpr engine::Color ButtonColor{0.25f, 0.52f, 0.96f, 1};
constexpr engine::Color AdButtonColor{0.98f, 0.62f, 0.12f, 1};
constexpr engine::Color PricePanelColor{0.17f, 0.21f, 0.33f, 1};  // opaque under the price
constexpr engine::Color PriceColor{1, 0.89f, 0.48f, 1};
constexpr engine::Color CountColor{1, 1, 1, 1};

// A round coloured button with a white icon, at the index-th place of the row.
engine::Button* RoundButton(const std::string& name, RectTransform* row, int index, const std::string& icon,
                            engine::Color color) {
    const float x = (static_cast<float>(index) - 1.5f) * ButtonSpacing;
    auto* rect = Box(name, row, {x, 0}, {ButtonSize, ButtonSize});
    // The capsule drawn whole is a disc.
    Picture(rect, "capsule", color)->SetType(engine::UIImage::Type::Simple);
    Picture(Box("Icon", rect, {0, 0}, {IconSize, IconSize}), icon)->SetRaycastTarget(false);
    return rect->gameObject()->AddComponent<engine::Button>();
}

// The owned count: a red badge at the button's top-right.
void AddAmountPanel(HintButton* hintButton, RectTransform* buttonRect) {
    auto* badge =
        Box("AmountPanel", buttonRect, {-BadgeSize * 0.35f, -BadgeSize * 0.35f}, {BadgeSize, BadgeSize});
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    Picture(badge, "hint_badge")->SetRaycastTarget(false);
    hintButton->amountPanel = badge->gameObject();
    hintButton->amountText = Label(StretchedObject("AmountText", badge), "", CountFontSize, CountColor);
}

// The price with a coin, on a dark pill across the button's bottom edge.
void AddPricePanel(HintButton* hintButton, RectTransform* buttonRect) {
    auto* pill = Box("PricePanel", buttonRect, {0, PriceSize.y * 0.1f}, PriceSize);
    pill->SetAnchorMin({0.5f, 0});
    pill->SetAnchorMax({0.5f, 0});
    Picture(pill, "capsule", PricePanelColor)->SetRaycastTarget(false);
    hintButton->pricePanel = pill->gameObject();
    const float coin = PriceSize.y - 12;
    Picture(Box("Coin", pill, {-PriceSize.x / 2 + 8 + coin / 2, 0}, {coin, coin}), "coin")
        ->SetRaycastTarget(false);
    auto* label = Box("PriceText", pill, {coin / 2, 0}, {PriceSize.x - coin - 16, PriceSize.y});
    hintButton->priceText = Label(label, std::to_string(hintButton->price), PriceFontSize, PriceColor,
                                  engine::HorizontalAlignment::Center);
}

HintButton* CountedButton(const std::string& name, RectTransform* row, int index, const std::string& icon,
                          HintButton::ButtonType type, int price) {
    engine::Button* button = RoundButton(name, row, index, icon, ButtonColor);
    auto* rect = engine::GetRectTransform(button->gameObject());
    auto* hintButton = button->gameObject()->AddComponent<HintButton>();
    hintButton->buttonType = type;
    hintButton->price = price;
    hintButton->button = button;
    AddPricePanel(hintButton, rect);
    AddAmountPanel(hintButton, rect);
    return hintButton;
}

}  // namespace

HintButtonsProvider* CreateHintButtons(RectTransform* parent) {
    auto* row = Box("HintButtons", parent, {0, 0}, RowSize);
    auto* provider = row->gameObject()->AddComponent<HintButtonsProvider>();

    provider->fieldRotate = RoundButton("RotateButton", row, 0, "icon_rotate", ButtonColor);
    provider->fieldRotate->gameObject()->AddComponent<ButtonClickSound>();

    engine::Button* watchAd = RoundButton("WatchAdButton", row, 1, "icon_watch_ad", AdButtonColor);
    watchAd->gameObject()->AddComponent<ButtonClickSound>();
    watchAd->gameObject()->AddComponent<engine::CanvasGroup>();
    watchAd->gameObject()->AddComponent<RewardCheck>();
    provider->watchAd = watchAd;

    provider->magicWand = CountedButton("MagicWandButton", row, 2, "icon_magic_wand",
                                        HintButton::ButtonType::MagicWand, MagicWandPrice);
    provider->hint = CountedButton("FindLetterButton", row, 3, "icon_find_letter",
                                   HintButton::ButtonType::FindLetter, FindLetterPrice);
    return provider;
}

}  // namespace Scenes
