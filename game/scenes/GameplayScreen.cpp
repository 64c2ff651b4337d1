#include "scenes/GameplayScreen.h"

#include <string>
#include <vector>

#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Sounds/ButtonClickSound.h"
#include "UIOther/CoinGainBadge.h"
#include "UIOther/DataCounter.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "scenes/Art.h"
#include "scenes/GameplayLayout.h"
#include "scenes/StripeStars.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

// --- top bar ---
constexpr float TopBarHideTime = 0.375f;
constexpr float BackButtonSize = 144;
constexpr float BackIconSize = 84;
// Narrow enough to leave the level label in the middle of the bar its room.
constexpr Vector2 CoinPillSize{290, 112};
constexpr float CoinIconSize = 84;
constexpr float CoinFontSize = 52;
// The "+N" under the coin counter: coin gold with the ink of the texts (7.8 : 1).
constexpr Vector2 CoinGainSize{176, 68};
constexpr float CoinGainFontSize = 44;
constexpr engine::Color Gold{1.0f, 0.79f, 0.24f, 1};

// --- win stripe: a gold ribbon across the screen where the word list was ---
constexpr float StripeHeight = 240;
constexpr float StripeBelowTopBar = 200;
constexpr float StripeEdgeHeight = 14;
// The longest words, "Время вышло!", fit between the stars within the side margins.
constexpr float StripeFontSize = 96;
constexpr float StripeStarSize = 88;
constexpr float StripeStarGap = 32;
constexpr Color StripeColor = Gold;
constexpr Color StripeEdgeColor{0.93f, 0.56f, 0.05f, 1};

// --- the stars the capsules drop: about as tall as they are wide on a mid-sized board ---
constexpr Vector2 StarSize{72, 72};

// --- effects, in the effect's own units ---
constexpr Vector2 PopperSize{80, 80};
const std::vector<Color> ConfettiColors{
    {0.90f, 0.62f, 0.00f, 1}, {0.34f, 0.71f, 0.91f, 1}, {0.00f, 0.62f, 0.45f, 1},
    {0.94f, 0.89f, 0.26f, 1}, {0.80f, 0.47f, 0.65f, 1}, {0.84f, 0.37f, 0.00f, 1},
};
const std::vector<Color> SparkleColors{{1, 1, 1, 1}, {1, 0.93f, 0.6f, 1}};

engine::Button* BackButton(RectTransform* group) {
    auto* rect = Anchored("BackButton", group, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                          {GameplayLayout::SideMargin, 0}, {BackButtonSize, BackButtonSize});
    // The capsule drawn whole is a disc.
    Picture(rect, "capsule", Paper)->SetType(engine::UIImage::Type::Simple);
    Picture(Box("Icon", rect, {0, 0}, {BackIconSize, BackIconSize}), "icon_back", Ink)
        ->SetRaycastTarget(false);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    rect->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

// The bar along the top edge; each group covers its half, so half a canvas width takes it off.
GameplayTopPanelAnimations* TopBar(RectTransform* screen, GameplayPanel* panel) {
    auto* bar =
        Anchored("TopBar", screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, GameplayLayout::TopBarHeight});
    auto* left = Anchored("LeftButtons", bar, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* right = Anchored("RightButtons", bar, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->backButton = BackButton(left);
    panel->coinIconTarget = CreateCoinCounter(right, {1, 0.5f}, {-GameplayLayout::SideMargin, 0}).coinIcon;
    auto* animations = bar->gameObject()->AddComponent<GameplayTopPanelAnimations>();
    animations->leftButtons = left;
    animations->rightButtons = right;
    animations->hideAnimationTime = TopBarHideTime;
    return animations;
}

// Stretched across the screen, so the crossing is one stripe width whatever the window's shape.
RectTransform* WinStripe(RectTransform* screen, WinAnimations* animations) {
    const float y = -(GameplayLayout::TopBarHeight + StripeBelowTopBar);
    auto* stripe = Anchored("WinStripe", screen, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, y}, {0, StripeHeight});
    Fill(stripe, StripeColor)->SetRaycastTarget(false);
    Fill(Anchored("TopEdge", stripe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, StripeEdgeHeight}),
         StripeEdgeColor)
        ->SetRaycastTarget(false);
    Fill(Anchored("BottomEdge", stripe, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, StripeEdgeHeight}),
         StripeEdgeColor)
        ->SetRaycastTarget(false);
    // The mode gives the words at its level end; the stars follow them.
    auto* words = StretchedObject("Text", stripe);
    animations->winStripeText = Label(words, "", StripeFontSize, Ink);
    auto* stars = stripe->gameObject()->AddComponent<StripeStars>();
    stars->words = animations->winStripeText;
    stars->gap = StripeStarGap;
    RectTransform* star[2];
    for (int side = 0; side < 2; ++side) {
        star[side] = Box("Star", words, {0, 0}, {StripeStarSize, StripeStarSize});
        Picture(star[side], "star")->SetRaycastTarget(false);
    }
    stars->left = star[0];
    stars->right = star[1];
    auto* group = stripe->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    animations->winStripe = stripe;
    animations->winStripeCanvasGroup = group;
    return stripe;
}

// Starts switched off; the level end switches it on, and it switches itself off when played.
engine::ParticleSystem* Effect(const char* name, RectTransform* rect,
                               const engine::ParticleSystem::Settings& settings) {
    rect->gameObject()->SetName(name);
    auto* effect = rect->gameObject()->AddComponent<engine::ParticleSystem>();
    effect->settings = settings;
    rect->gameObject()->SetActive(false);
    return effect;
}

// Confetti shot up and inwards from the two bottom corners.
engine::ParticleSystem* Popper(RectTransform* screen, float side) {
    engine::ParticleSystem::Settings confetti;
    confetti.count = 45;
    confetti.lifetimeMin = 1.4f;
    confetti.lifetimeMax = 2.0f;
    confetti.speedMin = 1500;
    confetti.speedMax = 2300;
    confetti.direction = side < 0.5f ? 70 : 110;
    confetti.spread = 30;
    confetti.gravity = 1600;
    confetti.sizeMin = 22;
    confetti.sizeMax = 34;
    confetti.spinMin = -540;
    confetti.spinMax = 540;
    confetti.colors = ConfettiColors;
    confetti.sprite = Art::Get("confetti");
    auto* rect =
        Anchored("Popper", screen, {side, 0}, {side, 0}, {0.5f, 0.5f},
                 {(0.5f - side) * 2 * PopperSize.x, GameplayLayout::BannerHeight + PopperSize.y}, PopperSize);
    return Effect(side < 0.5f ? "ConfettiLeft" : "ConfettiRight", rect, confetti);
}

// A burst of sparkles over the stripe's path.
engine::ParticleSystem* Sparkles(RectTransform* screen, RectTransform* stripe) {
    engine::ParticleSystem::Settings sparkles;
    sparkles.count = 36;
    sparkles.lifetimeMin = 0.6f;
    sparkles.lifetimeMax = 1.1f;
    sparkles.speedMin = 120;
    sparkles.speedMax = 420;
    sparkles.spread = 360;
    sparkles.gravity = 0;
    sparkles.sizeMin = 24;
    sparkles.sizeMax = 56;
    sparkles.spinMin = sparkles.spinMax = 0;
    sparkles.colors = SparkleColors;
    sparkles.sprite = Art::Get("particle");
    auto* rect = Anchored("Sparkles", screen, {0, 1}, {1, 1}, {0.5f, 0.5f}, stripe->anchoredPosition(),
                          {-2 * GameplayLayout::SideMargin, StripeHeight});
    return Effect("Sparkles", rect, sparkles);
}

RectTransform* CreateFlyingStar(RectTransform* parent) {
    auto* star = Box("FlyingStar", parent, {0, 0}, StarSize);
    Picture(star, "star")->SetRaycastTarget(false);
    return star;
}

WinAnimations* LevelEnd(RectTransform* screen, WinPanel* winPanel) {
    auto* animations = screen->gameObject()->AddComponent<WinAnimations>();
    animations->winPanel = winPanel;
    // The capsule bars under the letters, as on the board; the stripe and effects above both.
    animations->selectionDummyParent = StretchedObject("WinCapsules", screen);
    animations->selectionLetterParent = StretchedObject("WinLetters", screen);
    RectTransform* stripe = WinStripe(screen, animations);
    animations->particleSystems = {Popper(screen, 0), Popper(screen, 1), Sparkles(screen, stripe)};
    animations->flyingStarTemplate = &CreateFlyingStar;
    return animations;
}

// The "+N" of coins that come without a flight, on a layer of its own above the mode, whose panels
// lie over the top bar.
void CoinGain(RectTransform* screen, RectTransform* counter) {
    auto* badge = Box("CoinGain", StretchedObject("CoinGains", screen), {0, 0}, CoinGainSize);
    Picture(badge, "capsule", Gold)->SetRaycastTarget(false);
    auto* gain = counter->gameObject()->AddComponent<CoinGainBadge>();
    gain->badge = badge;
    gain->amountText = Label(StretchedObject("Amount", badge), "", CoinGainFontSize);
    gain->badgeGroup = badge->gameObject()->AddComponent<engine::CanvasGroup>();
    gain->badgeGroup->SetBlocksRaycasts(false);
    badge->gameObject()->SetActive(false);
}

// The stars' layer lies over the win panel and is centred on the canvas, as the stars' fall needs.
RectTransform* StarLayer(RectTransform* canvas, RectTransform* winPanelRect) {
    auto* layer = StretchedObject("WinStars", canvas);
    layer->SetSiblingIndex(winPanelRect->GetSiblingIndex() + 1);
    return layer;
}

}  // namespace

CoinCounterPill CreateCoinCounter(RectTransform* parent, Vector2 anchor, Vector2 position) {
    auto* pill = Anchored("CoinCounter", parent, anchor, anchor, {1, 0.5f}, position, CoinPillSize);
    Picture(pill, "capsule", Paper)->SetRaycastTarget(false);
    const float inset = (CoinPillSize.y - CoinIconSize) / 2;
    auto* coin = Anchored("CoinIcon", pill, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {inset + CoinIconSize / 2, 0},
                          {CoinIconSize, CoinIconSize});
    Picture(coin, "coin")->SetRaycastTarget(false);
    auto* textBox = Anchored("Amount", pill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(CoinIconSize + inset) / 2, 0},
                             {-(CoinIconSize + 2 * inset), 0});
    auto* counter = pill->gameObject()->AddComponent<DataCounter>();
    counter->counterType = DataCounter::CounterType::Money;
    counter->counterText = Label(textBox, "", CoinFontSize);
    return {counter, coin};
}

GameplayPanel* CreateGameplayScreen(RectTransform* canvas, WinPanel* winPanel) {
    return engine::Instantiate([&] {
        auto* winPanelRect = engine::GetRectTransform(winPanel->gameObject());
        auto* panel = PanelObject<GameplayPanel>("GameplayScreen", canvas);
        auto* screen = engine::GetRectTransform(panel->gameObject());
        screen->SetSiblingIndex(winPanelRect->GetSiblingIndex());

        panel->topPanelAnimations = TopBar(screen, panel);
        // The mode lies over the top bar, so that a button tutorial's darkening and touch blockers
        // cover the bar too; the modes keep the bar's band free but for their level label.
        panel->gameplayParent = StretchedObject("Gameplay", screen);
        WinAnimations* animations = LevelEnd(screen, winPanel);
        animations->flyingStarParent = StarLayer(canvas, winPanelRect);
        panel->winAnimations = animations;
        panel->flyingLetterParent = StretchedObject("Fliers", screen);
        CoinGain(screen, panel->coinIconTarget->parent());
        return panel;
    });
}

}  // namespace Scenes
