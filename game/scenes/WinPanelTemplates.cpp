/*
 * Builds the end-of-level panel and the content shown in it for each of three game modes.
 * CreateWinPanel makes the hidden panel and gives it a table of builder functions, so a mode's
 * content is made only when its builder is called. Each builder starts from BuildContent, which
 * lays out the shared card and fills the content's common fields, then adds whatever parts its
 * mode has besides; Classic gets a progress bar, a separate gift view and a coin counter. The star
 * sprite set is registered before the panel is made, because the mastery text refers to it by
 * name.
 */
#include "scenes/WinPanelTemplates.h"

#include <string>

#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/QuizWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIOther/ProgressBarCell.h"
#include "UIOther/RewardCheck.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteAsset.h"
#include "scenes/Art.h"
#include "scenes/GameplayLayout.h"
#include "scenes/GameplayScreen.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

// The mastery text's inline sprite set: its one sprite is the star the level-end stars fly into.
const std::string MasteryStarSprites = "WinStar";
// The tag picks a sprite by its place in the set, so the star must stay first in the list that
// CreateWinPanel registers.
const std::string MasteryPointsString = "{n} <sprite index=0>";

constexpr float CardWidth = 920;
constexpr float CardPadding = 40;
constexpr Color ShadowColor{0.05f, 0.08f, 0.2f, 0.22f};
constexpr float ShadowDrop = 14;
constexpr float TitleFontSize = 72;
constexpr float CaptionFontSize = 44;
constexpr float MasteryFontSize = 120;
constexpr float BodyFontSize = 52;
constexpr float RaysSize = 620;
constexpr Color RaysColor{1.0f, 0.78f, 0.25f, 0.6f};
constexpr Color CaptionColor{0.29f, 0.34f, 0.48f, 1};
constexpr Vector2 NextButtonSize{560, 168};

// Where the parts of a card sit, from the card's middle.
struct CardLayout {
    float height;
    float titleY;
    float masteryY;
    float buttonY;
};
// All three layouts leave the same room under the button: for the short card 1100 / 2 - 400 - 168
// / 2 = 66. A new height therefore needs titleY and buttonY moved along with it.
constexpr CardLayout ShortCard{1100, 440, 20, -400};
constexpr CardLayout ClassicCard{1240, 500, 150, -470};
constexpr CardLayout BlitzCard{1360, 570, 110, -530};
constexpr float BlitzStageY = 440;
constexpr float BlitzBestY = -270;

// A centred strip as wide as the card less its padding, 920 - 2 * 40 = 840. Callers mostly pass
// 1.4 times the font size as the height, so a line of text has some air.
RectTransform* Row(const char* name, RectTransform* card, float y, float height) {
    return Box(name, card, {0, y}, {CardWidth - 2 * CardPadding, height});
}

// A paper card with its shadow in the middle of `view`.
RectTransform* Card(RectTransform* view, float height) {
    // The shadow is made before the card so that the card is drawn over it, and being a sibling it
    // needs `view` to hold nothing else in its way.
    Picture(Box("Shadow", view, {0, -ShadowDrop}, {CardWidth, height}), "panel", ShadowColor)
        ->SetRaycastTarget(false);
    auto* card = Box("Card", view, {0, 0}, {CardWidth, height});
    Picture(card, "panel", Paper);
    return card;
}

// The card with the parts every content has; the caller adds its own texts.
template <class Content>
Content* BuildContent(RectTransform* parent, const CardLayout& layout, const std::string& title,
                      const std::string& nextText, RectTransform** cardOut = nullptr) {
    // The card hangs from a "MainContent" object of its own rather than from the root, so a caller
    // can add further views to the root that do not belong to the card.
    auto* root = StretchedObject("WinContent", parent);
    auto* content = root->gameObject()->AddComponent<Content>();

    auto* card = Card(StretchedObject("MainContent", root), layout.height);
    Label(Row("Title", card, layout.titleY, TitleFontSize * 1.4f), title, TitleFontSize);

    // Made before the caption and the number so that the rays lie behind both.
    auto* rays = Box("LightRays", card, {0, layout.masteryY}, {RaysSize, RaysSize});
    Picture(rays, "light_rays", RaysColor)->SetRaycastTarget(false);
    Label(Row("Caption", card, layout.masteryY + MasteryFontSize, CaptionFontSize * 1.4f), "Очки мастерства",
          CaptionFontSize, CaptionColor);
    auto* mastery =
        Label(Row("MasteryPoints", card, layout.masteryY - CaptionFontSize * 0.4f, MasteryFontSize * 1.4f),
              "", MasteryFontSize);
    // Without wrapping, a long number and its star stay on one line.
    mastery->SetWordWrapping(false);
    mastery->SetSpriteAsset(MasteryStarSprites);

    // The wrapper is what the content receives for its button animations, so it can be moved or
    // scaled without touching the button's own placement.
    auto* buttons = Box("Buttons", card, {0, layout.buttonY}, NextButtonSize);
    // No action is given here: the button only has its click sound until a listener is added
    // through nextLevelButton.
    content->nextLevelButton = TextButton("NextButton", buttons, {0, 0}, NextButtonSize, nextText, nullptr);
    content->masteryPoints = mastery;
    content->masteryPointsString = MasteryPointsString;
    content->lightRays = rays;
    content->buttonAnimationsTransform = buttons;
    if (cardOut) *cardOut = card;
    return content;
}

// --- the Classic progress bar and gift ---

constexpr float BarY = -230;
constexpr Vector2 CellSize{144, 130};
// Five cells and four gaps take 5 * 144 + 4 * 20 = 800, which fits the row's 840; a wider cell or
// gap has 40 to spare in all.
constexpr float CellGap = 20;
constexpr float CellNumberFontSize = 52;
constexpr Vector2 SegmentSize{144, 56};
constexpr float TickSize = 60;


constexpr float GiftCardHeight = 1340;
constexpr float GiftTitleY = 560;
constexpr float GiftY = 230;
constexpr float GiftRaysSize = 720;
constexpr float GiftSize = 340;
constexpr Color GiftColor{0.86f, 0.22f, 0.27f, 1};
constexpr float AmountY = -80;
constexpr float AmountFontSize = 104;
constexpr float AmountCoinSize = 110;
constexpr float AmountTextWidth = 240;
constexpr float AmountGap = 16;
constexpr float ClaimButtonsY = -350;
constexpr Vector2 ClaimButtonSize{640, 168};
// Measured from the middle of the claim buttons' box, not of the card. With buttons 168 high, a
// step of 200 leaves a gap of 32 between them.
constexpr float DoubleClaimY = -200;
constexpr Color DoubleClaimColor{0.06f, 0.5f, 0.41f, 1};
constexpr float AdIconSize = 80;
constexpr float AdLabelShift = 48;
// The clip of the gift: a hop with a shake, the coins' sound as it lands.
constexpr float GiftClipLength = 1.2f;
constexpr float GiftLandsAt = 0.55f;
// The clip's event and the listener in GiftView both use this name; the listener ignores events
// with another one.
const std::string GiftClipEvent = "OnAnimationCallback";

ProgressBarCell* BarCell(RectTransform* bar, int index) {
    // Index 2 is the middle cell, so the five cells stand at -328, -164, 0, 164 and 328. The 2
    // goes with the count of five in Bar.
    const float x = (static_cast<float>(index) - 2) * (CellSize.x + CellGap);
    auto* rect = Box("Cell" + std::to_string(index), bar, {x, 0}, CellSize);
    auto* cell = rect->gameObject()->AddComponent<ProgressBarCell>();
    // Puts the segment on the cell's bottom edge: (56 - 130) / 2 = -37, and half the segment's
    // height below that is -65, the edge itself.
    const float segmentY = (SegmentSize.y - CellSize.y) / 2;
    Picture(Box("Segment", rect, {0, segmentY}, SegmentSize), "progress_cell_empty")->SetRaycastTarget(false);
    // The filled segment covers the empty one exactly and carries the tick as its child, so
    // switching this one object shows or hides both.
    auto* checkmark = Box("Checkmark", rect, {0, segmentY}, SegmentSize);
    Picture(checkmark, "progress_cell_filled")->SetRaycastTarget(false);
    Picture(Box("Tick", checkmark, {0, 0}, {TickSize, TickSize}), "checkmark")->SetRaycastTarget(false);
    cell->checkmark = checkmark;
    // The number's row is aligned to the cell's top edge. It is 72.8 high and centred at 28.6, so
    // it ends at -7.8, just above the segment's top at -9.
    auto* number = Box("Number", rect, {0, (CellSize.y - CellNumberFontSize * 1.4f) / 2},
                       {CellSize.x, CellNumberFontSize * 1.4f});
    cell->dayNumber = Label(number, "", CellNumberFontSize);
    return cell;
}

ProgressBar* Bar(RectTransform* card) {
    auto* rect = Row("ProgressBar", card, BarY, CellSize.y);
    auto* bar = rect->gameObject()->AddComponent<ProgressBar>();
    // The cells are stored from left to right, so a cell's place in the list is also its place on
    // the bar.
    for (int i = 0; i < 5; ++i) bar->progressBarCells.emplace_back(BarCell(rect, i));
    return bar;
}

// The clip finds its target by the name "Gift", which must match the object GiftView creates. The
// vertical keys are absolute positions, not offsets: the gift starts at its resting place of 230,
// rises to 320 at 0.3 and is back at 230 at 0.55. There the event fires and the shake begins,
// which returns to zero rotation as the clip ends.
engine::AnimationClip GiftClip() {
    using engine::AnimatedProperty;
    const auto track = [](AnimatedProperty property, std::vector<engine::Keyframe> keys) {
        return engine::AnimationTrack{"Gift", property, engine::AnimationCurve(std::move(keys))};
    };
    // One curve serves both axes, so the gift swells and shrinks evenly: largest near the top of
    // the hop, smallest at the moment it lands.
    const std::vector<engine::Keyframe> squash{{0, 1}, {0.3f, 1.15f}, {GiftLandsAt, 0.85f}, {0.75f, 1.05f}, {0.9f, 1}};
    return {.name = "GiftOpen",
            .length = GiftClipLength,
            .tracks = {track(AnimatedProperty::AnchoredPositionY, {{0, GiftY}, {0.3f, GiftY + 90}, {GiftLandsAt, GiftY}}),
                       track(AnimatedProperty::ScaleX, squash),
                       track(AnimatedProperty::ScaleY, squash),
                       track(AnimatedProperty::RotationZ,
                             {{GiftLandsAt, 0}, {0.7f, 8}, {0.85f, -8}, {1.0f, 4}, {GiftClipLength, 0}})},
            .events = {{GiftLandsAt, GiftClipEvent}}};
}

// The claim buttons: 75 coins, and under it 150 through an ad, shown while an ad can be offered.
void ClaimButtons(RectTransform* card, ClassicWinPanelContent* content) {
    auto* buttons = Box("GiftButtons", card, {0, ClaimButtonsY}, ClaimButtonSize);
    content->giftButtons = buttons;
    content->claimButton = TextButton("ClaimButton", buttons, {0, 0}, ClaimButtonSize, "Забрать", nullptr);
    auto* twice = TextButton("ClaimDoubleButton", buttons, {0, DoubleClaimY}, ClaimButtonSize,
                             "Забрать " + std::to_string(ClassicWinPanelContent::DoubleGiftCoins), nullptr);
    // TextButton paints its plate in the shared accent colour, so the second button is recoloured
    // afterwards.
    twice->GetComponent<engine::UIImage>()->SetColor(DoubleClaimColor);
    auto* twiceRect = engine::GetRectTransform(twice->gameObject());
    // Places the icon's left edge one card padding inside the button: (80 - 640) / 2 + 40 = -240,
    // so it starts at -280 where the button starts at -320.
    const float iconX = (AdIconSize - ClaimButtonSize.x) / 2 + CardPadding;
    Picture(Box("AdIcon", twiceRect, {iconX, 0}, {AdIconSize, AdIconSize}), "icon_watch_ad")->SetRaycastTarget(false);
    // The text moves over to leave the icon its room.
    auto* label = engine::GetRectTransform(twiceRect->gameObject()->FindChild("Label"));
    // Narrowing by twice the shift takes all the room from the left: the 640 wide label becomes
    // 544 wide and is centred at 48, so it runs from -224 to the button's right edge at 320. The
    // lookup above relies on TextButton naming its text object "Label".
    label->SetAnchoredPosition({AdLabelShift, 0});
    label->SetSizeDelta({-2 * AdLabelShift, 0});
    twice->gameObject()->AddComponent<engine::CanvasGroup>();
    twice->gameObject()->AddComponent<RewardCheck>();
    content->claimDoubleButton = twice;
}

// The gift view: a card of its own in the middle, transparent and inactive until a gift level.
void GiftView(RectTransform* root, ClassicWinPanelContent* content) {
    auto* view = StretchedObject("GiftContent", root);
    content->giftContentParent = view;
    content->giftCanvasGroup = view->gameObject()->AddComponent<engine::CanvasGroup>();
    // The view is both transparent and, at the end of this method, inactive; whoever shows it has
    // to undo both.
    content->giftCanvasGroup->SetAlpha(0);
    auto* card = Card(view, GiftCardHeight);
    Label(Row("Title", card, GiftTitleY, TitleFontSize * 1.4f), "Подарок!", TitleFontSize);
    auto* rays = Box("GiftRays", card, {0, GiftY}, {GiftRaysSize, GiftRaysSize});
    Picture(rays, "light_rays", RaysColor)->SetRaycastTarget(false);
    content->giftRays = rays;
    // The name and the height are shared with GiftClip, whose tracks move this object.
    Picture(Box("Gift", card, {0, GiftY}, {GiftSize, GiftSize}), "icon_gift", GiftColor)->SetRaycastTarget(false);

    auto* amount = Row("Amount", card, AmountY, AmountFontSize * 1.4f);
    content->coinAmount = amount;
    // The text is aligned to the right so that the amount stays next to the coin however many
    // digits it has. Its box is 240 wide and centred at -55, so it ends at 65.
    Label(Box("Text", amount, {-AmountCoinSize / 2, 0}, {AmountTextWidth, AmountFontSize * 1.4f}),
          "+" + std::to_string(ClassicWinPanelContent::GiftCoins), AmountFontSize, Ink,
          engine::HorizontalAlignment::Right);
    // The coin starts one gap after the text's box: its centre is 175 - 55 + 16 = 136 and its left
    // edge 81, which is 65 + 16.
    auto* coins = Box("Coins", amount, {(AmountTextWidth + AmountCoinSize) / 2 - AmountCoinSize / 2 + AmountGap, 0},
                      {AmountCoinSize, AmountCoinSize});
    Picture(coins, "coin")->SetRaycastTarget(false);
    content->coins = coins;
    ClaimButtons(card, content);

    // The clip moves the card's gift; its event is relayed by the callback on the same object.
    auto* animator = card->gameObject()->AddComponent<engine::Animator>();
    animator->AddClip(GiftClip());
    auto* callback = card->gameObject()->AddComponent<AnimationCallback>();
    // The listener holds a handle and tests it on each event, so an event that comes when the
    // callback is gone does nothing.
    animator->onAnimationEvent.AddListener([relay = engine::Handle<AnimationCallback>(callback)](const std::string& name) {
        if (relay && name == GiftClipEvent) relay->OnAnimationCallback();
    });
    content->giftAnimation = animator;
    content->giftAnimationCallback = callback;
    // Switched off last, once all its parts are built and handed to the content.
    view->gameObject()->SetActive(false);
}

}  // namespace

ClassicWinPanelContent* CreateClassicWinContent(RectTransform* parent) {
    RectTransform* card = nullptr;
    auto* content =
        BuildContent<ClassicWinPanelContent>(parent, ClassicCard, "Уровень пройден!", "Дальше", &card);
    auto* root = engine::GetRectTransform(content->gameObject());
    // The card's parent is the "MainContent" object, which also holds the shadow, so the content
    // gets hold of both together, apart from the gift view.
    content->mainContentParent = card->parent();
    content->progressBar = Bar(card);
    // The gift view goes on the root beside the main content, so either can be shown without the
    // other.
    GiftView(root, content);
    // The panel's own counter where the gameplay screen's was, for the gift's coins to land in.
    const CoinCounterPill pill =
        CreateCoinCounter(root, {1, 1}, {-GameplayLayout::SideMargin, -GameplayLayout::TopBarHeight / 2});
    content->coinCounter = pill.counter;
    content->coinsTarget = pill.coinIcon;
    return content;
}

QuizWinPanelContent* CreateQuizWinContent(RectTransform* parent) {
    // Quiz needs nothing beyond the shared card, so it does not ask for the card back.
    return BuildContent<QuizWinPanelContent>(parent, ShortCard, "Все ответы найдены!", "В меню");
}

BlitzWinPanelContent* CreateBlitzWinContent(RectTransform* parent) {
    RectTransform* card = nullptr;
    auto* content = BuildContent<BlitzWinPanelContent>(parent, BlitzCard, "Время вышло!", "В меню", &card);
    // The stage line fits between title and caption: its row ends at 476.4, below the title's
    // lower edge at 519.6.
    content->currentLevelNum = Label(Row("Stage", card, BlitzStageY, BodyFontSize * 1.4f), "", BodyFontSize);
    // At 2.6 font sizes the row is 135.2 high, which leaves room for a second line of text.
    content->personalBest =
        Label(Row("Best", card, BlitzBestY, BodyFontSize * 2.6f), "", BodyFontSize, CaptionColor);
    return content;
}

WinPanel* CreateWinPanel(RectTransform* canvas) {
    engine::SpriteAssets::Register(MasteryStarSprites, {Art::Get("star")});
    return engine::Instantiate([&] {
        auto* panel = PanelObject<WinPanel>("WinPanel", canvas);
        Extensions::Hide(panel->GetComponent<engine::CanvasGroup>());
        panel->gameObject()->AddComponent<engine::UIImage>()->SetMaterial(engine::Material::CreateBlur());
        // The content is a panel of its own inside the outer one, each with its own canvas group,
        // so the blurred backdrop and what stands on it can be shown separately. Both start
        // hidden.
        auto* content = PanelObject<UIPanel>("Content", engine::GetRectTransform(panel->gameObject()));
        Extensions::Hide(content->GetComponent<engine::CanvasGroup>());
        panel->content = content;
        // Each mode maps to a function that builds its content under the parent it is given; a new
        // mode needs an entry here.
        panel->winPanelContentTemplates = {
            {GameplayType::Classic, &CreateClassicWinContent},
            {GameplayType::Quiz, &CreateQuizWinContent},
            {GameplayType::Blitz, &CreateBlitzWinContent},
        };
        return panel;
    });
}

}  // namespace Scenes
