#include "scenes/WinPanelTemplates.h"

#include <string>
#include <utility>

#include "UIOther/ProgressBarCell.h"
#include "UIOther/RewardCheck.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/QuizWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteAsset.h"
#include "scenes/Art.h"
#include "scenes/CardColumn.h"
#include "scenes/CoinHandful.h"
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

// The bands of the cards' rows, top to bottom; the rays glow behind the rows beside theirs.
constexpr float TitleBand = 160;
constexpr float MasteryBand = 440;
constexpr float NextButtonBand = 220;
constexpr float BlitzStageBand = 100;
constexpr float BlitzBestBand = 240;

// A row as wide as the card's inside, `height` tall, standing in the next band of the column.
RectTransform* Row(const char* name, CardColumn* column, float band, float height) {
    auto* row = Box(name, engine::GetRectTransform(column->gameObject()), {0, 0},
                    {CardWidth - 2 * CardPadding, height});
    column->rows.push_back({{row}, band, {}});
    return row;
}

// A paper card with its shadow in the middle of `view`, as tall as its rows.
CardColumn* Card(RectTransform* view) {
    auto* shadow = Box("Shadow", view, {0, -ShadowDrop}, {CardWidth, 0});
    Picture(shadow, "panel", ShadowColor)->SetRaycastTarget(false);
    auto* card = Box("Card", view, {0, 0}, {CardWidth, 0});
    Picture(card, "panel", Paper);
    auto* column = card->gameObject()->AddComponent<CardColumn>();
    column->shadow = shadow;
    column->padding = CardPadding;
    return column;
}

// The light rays, under everything else on the card, placed with the row they glow behind.
RectTransform* Rays(const char* name, CardColumn* column, float size) {
    auto* rays = Box(name, engine::GetRectTransform(column->gameObject()), {0, 0}, {size, size});
    Picture(rays, "light_rays", RaysColor)->SetRaycastTarget(false);
    return rays;
}

// The start of every content: its card with the rays and the title.
template <class Content>
std::pair<Content*, CardColumn*> StartContent(RectTransform* parent, const std::string& title) {
    auto* root = StretchedObject("WinContent", parent);
    auto* content = root->gameObject()->AddComponent<Content>();
    auto* column = Card(StretchedObject("MainContent", root));
    content->lightRays = Rays("LightRays", column, RaysSize);
    Label(Row("Title", column, TitleBand, TitleFontSize * 1.4f), title, TitleFontSize);
    return {content, column};
}

// The mastery points under their caption, in front of the rays.
void MasteryRow(WinPanelContent* content, CardColumn* column) {
    const float captionHeight = CaptionFontSize * 1.4f, pointsHeight = MasteryFontSize * 1.4f;
    auto* row = Row("Mastery", column, MasteryBand, captionHeight + pointsHeight);
    column->rows.back().parts.push_back(content->lightRays);
    Label(Box("Caption", row, {0, pointsHeight / 2}, {row->sizeDelta().x, captionHeight}), "Очки мастерства",
          CaptionFontSize, CaptionColor);
    auto* mastery =
        Label(Box("MasteryPoints", row, {0, -captionHeight / 2}, {row->sizeDelta().x, pointsHeight}), "",
              MasteryFontSize);
    mastery->SetWordWrapping(false);
    mastery->SetSpriteAsset(MasteryStarSprites);
    content->masteryPoints = mastery;
    content->masteryPointsString = MasteryPointsString;
}

// The last row: the next button in its holder; the card then takes its height.
void NextButtonRow(WinPanelContent* content, CardColumn* column, const std::string& nextText) {
    auto* buttons = Row("Buttons", column, NextButtonBand, NextButtonSize.y);
    buttons->SetSizeDelta(NextButtonSize);
    content->nextLevelButton = TextButton("NextButton", buttons, {0, 0}, NextButtonSize, nextText, nullptr);
    content->buttonAnimationsTransform = buttons;
    column->Arrange();
}

// --- the Classic progress bar and gift ---

constexpr float BarBand = 220;
constexpr Vector2 CellSize{144, 130};
// Five cells and four gaps take 5 * 144 + 4 * 20 = 800, which fits the row's 840; a wider cell or
// gap has 40 to spare in all.
constexpr float CellGap = 20;
constexpr float CellNumberFontSize = 52;
constexpr Vector2 SegmentSize{144, 56};
constexpr float TickSize = 60;

constexpr float GiftBand = 420;
constexpr float GiftHop = 90;
constexpr float GiftRaysSize = 720;
constexpr float GiftSize = 340;
constexpr Color GiftColor{0.86f, 0.22f, 0.27f, 1};
constexpr float AmountBand = 200;
constexpr float AmountFontSize = 104;
constexpr float AmountCoinSize = 110;
constexpr float AmountTextWidth = 240;
constexpr float AmountGap = 16;
// The coins behind the gift's coin: their size (a share of its) and how far each fans out in
// flight, in coin sizes.
constexpr float HandfulCoinShare = 0.8f;
constexpr Vector2 HandfulSpread[] = {{-0.9f, 0.55f}, {0.95f, -0.35f}, {-0.35f, -0.95f}, {0.45f, 1.0f}};
constexpr Vector2 ClaimButtonSize{640, 168};
// From one claim button to the next, the doubled claim under the plain one.
constexpr float ClaimBand = 200;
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

ProgressBar* Bar(CardColumn* column) {
    auto* rect = Row("ProgressBar", column, BarBand, CellSize.y);
    auto* bar = rect->gameObject()->AddComponent<ProgressBar>();
    for (int i = 0; i < 5; ++i) bar->progressBarCells.emplace_back(BarCell(rect, i));
    return bar;
}

engine::AnimationClip GiftClip() {
    using engine::AnimatedProperty;
    const auto track = [](AnimatedProperty property, std::vector<engine::Keyframe> keys) {
        return engine::AnimationTrack{"GiftRow/Gift", property, engine::AnimationCurve(std::move(keys))};
    };
    const std::vector<engine::Keyframe> squash{{0, 1}, {0.3f, 1.15f}, {GiftLandsAt, 0.85f}, {0.75f, 1.05f}, {0.9f, 1}};
    return {
        .name = "GiftOpen",
        .length = GiftClipLength,
        .tracks = {track(AnimatedProperty::AnchoredPositionY, {{0, 0}, {0.3f, GiftHop}, {GiftLandsAt, 0}}),
                   track(AnimatedProperty::ScaleX, squash), track(AnimatedProperty::ScaleY, squash),
                   track(AnimatedProperty::RotationZ,
                         {{GiftLandsAt, 0}, {0.7f, 8}, {0.85f, -8}, {1.0f, 4}, {GiftClipLength, 0}})},
        .events = {{GiftLandsAt, GiftClipEvent}}};
}

// The claim buttons: 75 coins, and under it 150 through an ad, shown while an ad can be offered.
// The doubled claim has a band of its own, given up at the gift that does not offer it.
void ClaimButtons(CardColumn* column, ClassicWinPanelContent* content) {
    auto* buttons = Row("GiftButtons", column, ClaimBand, ClaimButtonSize.y);
    buttons->SetSizeDelta(ClaimButtonSize);
    content->giftButtons = buttons;
    content->claimButton = TextButton("ClaimButton", buttons, {0, 0}, ClaimButtonSize, "Забрать", nullptr);
    auto* twice = TextButton("ClaimDoubleButton", buttons, {0, -ClaimBand}, ClaimButtonSize,
                             "Забрать " + std::to_string(ClassicWinPanelContent::DoubleGiftCoins), nullptr);
    twice->GetComponent<engine::UIImage>()->SetColor(DoubleClaimColor);
    auto* twiceRect = engine::GetRectTransform(twice->gameObject());
    const float iconX = (AdIconSize - ClaimButtonSize.x) / 2 + CardPadding;
    Picture(Box("AdIcon", twiceRect, {iconX, 0}, {AdIconSize, AdIconSize}), "icon_watch_ad")->SetRaycastTarget(false);
    // The text moves over to leave the icon its room.
    auto* label = engine::GetRectTransform(twiceRect->gameObject()->FindChild("Label"));
    label->SetAnchoredPosition({AdLabelShift, 0});
    label->SetSizeDelta({-2 * AdLabelShift, 0});
    twice->gameObject()->AddComponent<engine::CanvasGroup>();
    twice->gameObject()->AddComponent<RewardCheck>();
    content->claimDoubleButton = twice;
    column->rows.push_back({{}, ClaimBand, twice->gameObject()});
}

// The gift's coins: the picture the flight moves, with a handful more behind it.
RectTransform* Handful(RectTransform* amount, Vector2 position) {
    auto* coins = Box("Coins", amount, position, {AmountCoinSize, AmountCoinSize});
    auto* handful = coins->gameObject()->AddComponent<CoinHandful>();
    constexpr float inset = (1 - HandfulCoinShare) / 2;
    for (std::size_t i = 0; i < std::size(HandfulSpread); ++i) {
        auto* coin = Anchored("Coin" + std::to_string(i), coins, {inset, inset}, {1 - inset, 1 - inset},
                              {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture(coin, "coin")->SetRaycastTarget(false);
        handful->coins.push_back({coin, HandfulSpread[i]});
    }
    Picture(StretchedObject("Coin", coins), "coin")->SetRaycastTarget(false);
    return coins;
}

// The gift view: a card of its own in the middle, transparent and inactive until a gift level.
void GiftView(RectTransform* root, ClassicWinPanelContent* content) {
    auto* view = StretchedObject("GiftContent", root);
    content->giftContentParent = view;
    content->giftCanvasGroup = view->gameObject()->AddComponent<engine::CanvasGroup>();
    content->giftCanvasGroup->SetAlpha(0);
    auto* column = Card(view);
    auto* card = engine::GetRectTransform(column->gameObject());
    content->giftRays = Rays("GiftRays", column, GiftRaysSize);
    Label(Row("Title", column, TitleBand, TitleFontSize * 1.4f), "Подарок!", TitleFontSize);
    // The clip hops the gift inside its row, which the column places.
    auto* gift = Row("GiftRow", column, GiftBand, GiftSize);
    column->rows.back().parts.push_back(content->giftRays);
    Picture(Box("Gift", gift, {0, 0}, {GiftSize, GiftSize}), "icon_gift", GiftColor)->SetRaycastTarget(false);

    auto* amount = Row("Amount", column, AmountBand, AmountFontSize * 1.4f);
    content->coinAmount = amount;
    Label(Box("Text", amount, {-AmountCoinSize / 2, 0}, {AmountTextWidth, AmountFontSize * 1.4f}),
          "+" + std::to_string(ClassicWinPanelContent::GiftCoins), AmountFontSize, Ink,
          engine::HorizontalAlignment::Right);
    content->coins =
        Handful(amount, {(AmountTextWidth + AmountCoinSize) / 2 - AmountCoinSize / 2 + AmountGap, 0});
    ClaimButtons(column, content);
    column->Arrange();

    // The clip moves the card's gift; its event is relayed by the callback on the same object.
    auto* animator = card->gameObject()->AddComponent<engine::Animator>();
    animator->AddClip(GiftClip());
    auto* callback = card->gameObject()->AddComponent<AnimationCallback>();
    animator->onAnimationEvent.AddListener([relay = engine::Handle<AnimationCallback>(callback)](const std::string& name) {
        if (relay && name == GiftClipEvent) relay->OnAnimationCallback();
    });
    content->giftAnimation = animator;
    content->giftAnimationCallback = callback;
    view->gameObject()->SetActive(false);
}

}  // namespace

ClassicWinPanelContent* CreateClassicWinContent(RectTransform* parent) {
    auto [content, column] = StartContent<ClassicWinPanelContent>(parent, "Уровень пройден!");
    MasteryRow(content, column);
    content->progressBar = Bar(column);
    NextButtonRow(content, column, "Дальше");
    auto* root = engine::GetRectTransform(content->gameObject());
    content->mainContentParent = engine::GetRectTransform(column->gameObject())->parent();
    GiftView(root, content);
    // The panel's own counter where the gameplay screen's was, for the gift's coins to land in.
    const CoinCounterPill pill =
        CreateCoinCounter(root, {1, 1}, {-GameplayLayout::SideMargin, -GameplayLayout::TopBarHeight / 2});
    content->coinCounter = pill.counter;
    content->coinsTarget = pill.coinIcon;
    content->coins->GetComponent<CoinHandful>()->target = pill.coinIcon;
    return content;
}

QuizWinPanelContent* CreateQuizWinContent(RectTransform* parent) {
    auto [content, column] = StartContent<QuizWinPanelContent>(parent, "Все ответы найдены!");
    MasteryRow(content, column);
    NextButtonRow(content, column, "В меню");
    return content;
}

BlitzWinPanelContent* CreateBlitzWinContent(RectTransform* parent) {
    auto [content, column] = StartContent<BlitzWinPanelContent>(parent, "Время вышло!");
    content->currentLevelNum =
        Label(Row("Stage", column, BlitzStageBand, BodyFontSize * 1.4f), "", BodyFontSize);
    MasteryRow(content, column);
    content->personalBest =
        Label(Row("Best", column, BlitzBestBand, BodyFontSize * 2.6f), "", BodyFontSize, CaptionColor);
    NextButtonRow(content, column, "В меню");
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
