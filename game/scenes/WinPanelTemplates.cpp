#include "scenes/WinPanelTemplates.h"

#include <string>

#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/QuizWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteAsset.h"
#include "scenes/Art.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

// The mastery text's inline sprite set: its one sprite is the star the level-end stars fly into.
const std::string MasteryStarSprites = "WinStar";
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
constexpr CardLayout ShortCard{1100, 440, 20, -400};
constexpr CardLayout BlitzCard{1360, 570, 110, -530};
constexpr float BlitzStageY = 440;
constexpr float BlitzBestY = -270;

RectTransform* Row(const char* name, RectTransform* card, float y, float height) {
    return Box(name, card, {0, y}, {CardWidth - 2 * CardPadding, height});
}

// The card with the parts every content has; the caller adds its own texts.
template <class Content>
Content* BuildContent(RectTransform* parent, const CardLayout& layout, const std::string& title,
                      const std::string& nextText, RectTransform** cardOut = nullptr) {
    auto* root = StretchedObject("WinContent", parent);
    auto* content = root->gameObject()->AddComponent<Content>();

    Picture(Box("Shadow", root, {0, -ShadowDrop}, {CardWidth, layout.height}), "panel", ShadowColor)
        ->SetRaycastTarget(false);
    auto* card = Box("Card", root, {0, 0}, {CardWidth, layout.height});
    Picture(card, "panel", Paper);
    Label(Row("Title", card, layout.titleY, TitleFontSize * 1.4f), title, TitleFontSize);

    auto* rays = Box("LightRays", card, {0, layout.masteryY}, {RaysSize, RaysSize});
    Picture(rays, "light_rays", RaysColor)->SetRaycastTarget(false);
    Label(Row("Caption", card, layout.masteryY + MasteryFontSize, CaptionFontSize * 1.4f), "Очки мастерства",
          CaptionFontSize, CaptionColor);
    auto* mastery =
        Label(Row("MasteryPoints", card, layout.masteryY - CaptionFontSize * 0.4f, MasteryFontSize * 1.4f),
              "", MasteryFontSize);
    mastery->SetWordWrapping(false);
    mastery->SetSpriteAsset(MasteryStarSprites);

    auto* buttons = Box("Buttons", card, {0, layout.buttonY}, NextButtonSize);
    content->nextLevelButton = TextButton("NextButton", buttons, {0, 0}, NextButtonSize, nextText, nullptr);
    content->masteryPoints = mastery;
    content->masteryPointsString = MasteryPointsString;
    content->lightRays = rays;
    content->buttonAnimationsTransform = buttons;
    if (cardOut) *cardOut = card;
    return content;
}

}  // namespace

ClassicWinPanelContent* CreateClassicWinContent(RectTransform* parent) {
    return BuildContent<ClassicWinPanelContent>(parent, ShortCard, "Уровень пройден!", "Дальше");
}

QuizWinPanelContent* CreateQuizWinContent(RectTransform* parent) {
    return BuildContent<QuizWinPanelContent>(parent, ShortCard, "Все ответы найдены!", "В меню");
}

BlitzWinPanelContent* CreateBlitzWinContent(RectTransform* parent) {
    RectTransform* card = nullptr;
    auto* content = BuildContent<BlitzWinPanelContent>(parent, BlitzCard, "Время вышло!", "В меню", &card);
    content->currentLevelNum = Label(Row("Stage", card, BlitzStageY, BodyFontSize * 1.4f), "", BodyFontSize);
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
        auto* content = PanelObject<UIPanel>("Content", engine::GetRectTransform(panel->gameObject()));
        Extensions::Hide(content->GetComponent<engine::CanvasGroup>());
        panel->content = content;
        panel->winPanelContentTemplates = {
            {GameplayType::Classic, &CreateClassicWinContent},
            {GameplayType::Quiz, &CreateQuizWinContent},
            {GameplayType::Blitz, &CreateBlitzWinContent},
        };
        return panel;
    });
}

}  // namespace Scenes
