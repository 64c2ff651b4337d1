#include "scenes/ClassicTemplates.h"

#include <string>
#include <vector>

#include "Gameplay/Classic/ClassicGameplay.h"
#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/Classic/ClassicTutorialSelection.h"
#include "Gameplay/ClassicTutorialDialogue.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/GameplayHintTutorial.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "UIOther/CopySizeAndPos.h"
#include "UIOther/DataCounter.h"
#include "UIOther/DynamicBlocker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/BalancedLines.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameplayScreen.h"
#include "scenes/ModeLayout.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;
using namespace ModeLayout;

// The word list on the mode's panel.
constexpr float ThemeHeight = 92;
constexpr float ThemeFontSize = 64;
constexpr float WordsFontSize = 48;
constexpr Color ThemeColor{0.12f, 0.36f, 0.80f, 1};
constexpr Color WordColor = Ink;
constexpr Color FoundWordColor{0.0f, 0.47f, 0.33f, 1};

constexpr const char* LevelLabelText = "Уровень {n}";

// The speech bubble.
constexpr float BubbleHeight = 200;
constexpr float BubbleFontSize = 52;
constexpr float BubblePadding = 36;
constexpr Color BubbleBorderColor{0.25f, 0.52f, 0.96f, 1};
constexpr float BubbleBorder = 6;

// The button tutorials' darkening and hand.
constexpr Color MaskColor{0.04f, 0.06f, 0.14f, 0.72f};
// Far enough past every screen edge.
constexpr float MaskReach = 6000;
// Wide enough for the button's count badge inside the round hole.
constexpr float MaskHolePadding = 36;
constexpr float TutorialHandSize = 120;
// The hand's fingertip rests here from the button's centre.
constexpr Vector2 TutorialHandOffset{40, -10};
// The fingertip in the hand picture.
constexpr Vector2 HandFingertip{0.42f, 0.95f};

// Capsules' look, shared with the board's capsules.
constexpr float PreviewPixelsPerUnit = 1.36f;

// The button tutorials' texts, in the order find letter, rotate, magic wand.
const std::vector<std::string> ButtonTutorialTexts{
    "Не видите слово? Лупа покажет на поле первую букву одного из слов.",
    "Поверните поле — иногда так слова заметнее.",
    "Волшебная палочка уберёт с поля буквы, которые не входят ни в одно слово.",
};
// The tutorial level's texts, one per guided word: right, down, then along a diagonal.
const std::vector<std::string> TutorialLevelTexts{
    "Проведите пальцем по буквам, чтобы найти слово из списка.",
    "Отлично! Слова бывают и сверху вниз — найдите следующее.",
    "А это слово спряталось по диагонали. Найдите его!",
};

engine::CanvasGroup* HiddenGroup(RectTransform* rect) {
    auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    return group;
}

WordList* CreateWordList(RectTransform* panel) {
    auto* theme = Inset("Theme", panel, PanelPadding, PanelHeight - PanelPadding / 2 - ThemeHeight, PanelPadding,
                        PanelPadding / 2);
    auto* themeText = Label(theme, "", ThemeFontSize, ThemeColor);
    themeText->SetWordWrapping(false);
    auto* words = Inset("Words", panel, PanelPadding, PanelPadding * 0.75f, PanelPadding, PanelPadding / 2 + ThemeHeight);
    auto* wordsText = Label(words, "", WordsFontSize, WordColor);

    auto* list = panel->gameObject()->AddComponent<WordList>();
    list->themeText = themeText;
    list->wordsText = wordsText;
    list->defaultColor = WordColor;
    list->unlockedColor = FoundWordColor;
    list->maxThemeFontSize = ThemeFontSize;
    list->maxWordsFontSize = WordsFontSize;
    return list;
}

DataCounter* CreateLevelLabel(RectTransform* root) {
    RectTransform* pill = nullptr;
    engine::Text* text = ModeLayout::CreateTopBarLabel(root, &pill);
    auto* counter = pill->gameObject()->AddComponent<DataCounter>();
    counter->counterString = LevelLabelText;
    counter->counterType = DataCounter::CounterType::LevelClassicNum;
    counter->counterText = text;
    return counter;
}

// The bubble's look and its dialogue on `rect`, hidden until a step shows.
ClassicTutorialDialogue* AddDialogue(RectTransform* rect, std::vector<std::string> texts) {
    HiddenGroup(rect);
    Picture(rect, "panel", BubbleBorderColor)->SetRaycastTarget(false);
    Picture(Inset("Paper", rect, BubbleBorder, BubbleBorder, BubbleBorder, BubbleBorder), "panel", Paper)
        ->SetRaycastTarget(false);
    auto* text = Label(Inset("Text", rect, BubblePadding, BubblePadding / 2, BubblePadding, BubblePadding / 2), "",
                       BubbleFontSize, Ink);
    text->gameObject()->AddComponent<BalancedLines>();
    auto* dialogue = rect->gameObject()->AddComponent<ClassicTutorialDialogue>();
    dialogue->tutorialText = text;
    dialogue->tutorialStepTexts = std::move(texts);
    return dialogue;
}

// A rounded bubble with a blue border in the middle of `band`.
ClassicTutorialDialogue* CreateBubble(RectTransform* band, std::vector<std::string> texts) {
    return AddDialogue(Box("Bubble", band, {0, 0}, {ContentWidth, BubbleHeight}), std::move(texts));
}

// A bubble over the whole of `panel`, drawn on the root over everything built before it.
ClassicTutorialDialogue* CreateBubbleOver(RectTransform* root, RectTransform* panel, std::vector<std::string> texts) {
    auto* rect = Box("Bubble", root, {0, 0}, panel->sizeDelta());
    auto* follow = rect->gameObject()->AddComponent<CopySizeAndPos>();
    follow->target = panel;
    follow->copyPos = true;
    follow->copySizeX = true;
    follow->copySizeY = true;
    return AddDialogue(rect, std::move(texts));
}

RectTransform* CreateHand(const std::string& name, RectTransform* parent, Vector2 size) {
    auto* hand = Anchored(name, parent, {0.5f, 0.5f}, HandFingertip, {0, 0}, size);
    Picture(hand, "hand")->SetRaycastTarget(false);
    return hand;
}

// --- the button tutorials ---

// A darkening over the whole screen with a hole that follows the button.
GameplayHintTutorial::TutorialMask CreateMask(const std::string& name, RectTransform* root, engine::Component& button) {
    auto* buttonRect = engine::GetRectTransform(button.gameObject());
    auto* mask = StretchedObject(name, root);
    auto* group = HiddenGroup(mask);
    auto* hole = Anchored("Hole", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, buttonRect->sizeDelta());
    auto* follow = hole->gameObject()->AddComponent<CopySizeAndPos>();
    follow->target = buttonRect;
    follow->copyPos = true;
    follow->copySizeX = true;
    follow->copySizeY = true;
    const float p = MaskHolePadding;
    const auto piece = [&](const char* side, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                           Vector2 size) {
        Fill(Anchored(side, hole, anchorMin, anchorMax, pivot, position, size), MaskColor)->SetRaycastTarget(false);
    };
    // Round like the button: the hole's square is dark outside the disc inside it.
    auto* spotlight = StretchedObject("Spotlight", hole);
    spotlight->SetSizeDelta({2 * p, 2 * p});
    Picture(spotlight, "spotlight", MaskColor)->SetRaycastTarget(false);
    // Above and below span everything; left and right fill the band of the hole between them.
    piece("Above", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, p}, {2 * MaskReach, MaskReach});
    piece("Below", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -p}, {2 * MaskReach, MaskReach});
    piece("Left", {0, 0}, {0, 1}, {1, 0.5f}, {-p, 0}, {MaskReach, 2 * p});
    piece("Right", {1, 0}, {1, 1}, {0, 0.5f}, {p, 0}, {MaskReach, 2 * p});

    auto* target = Anchored("HandTarget", buttonRect, {0.5f, 0.5f}, HandFingertip, TutorialHandOffset,
                            {TutorialHandSize, TutorialHandSize});
    return {group, target, buttonRect};
}

// Four clear blockers along the screen's edges, off until a tutorial opens a hole between them.
DynamicBlocker* CreateBlocker(RectTransform* root) {
    auto* blocker = root->gameObject()->AddComponent<DynamicBlocker>();
    const auto edge = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
        auto* rect = Anchored(name, root, anchorMin, anchorMax, pivot, {0, 0}, {0, 0});
        Fill(rect, Color::Clear());
        rect->gameObject()->SetActive(false);
        return rect;
    };
    blocker->leftBlocker = edge("LeftBlocker", {0, 0}, {0, 1}, {0, 0.5f});
    blocker->rightBlocker = edge("RightBlocker", {1, 0}, {1, 1}, {1, 0.5f});
    blocker->topBlocker = edge("TopBlocker", {0, 1}, {1, 1}, {0.5f, 1});
    blocker->bottomBlocker = edge("BottomBlocker", {0, 0}, {1, 0}, {0.5f, 0});
    return blocker;
}

GameplayHintTutorial* CreateButtonTutorials(const Frame& frame) {
    RectTransform* root = frame.root;
    HintButtonsProvider& buttons = *frame.hintButtons;
    auto* tutorial = root->gameObject()->AddComponent<GameplayHintTutorial>();
    tutorial->hintButtonsProvider = &buttons;
    tutorial->tutorialMasks = {CreateMask("FindLetterMask", root, buttons.Hint()),
                               CreateMask("RotateMask", root, *buttons.fieldRotate),
                               CreateMask("MagicWandMask", root, buttons.MagicWand())};

    auto* hand = CreateHand("TutorialHand", root, {TutorialHandSize, TutorialHandSize});
    tutorial->tutorialHandCanvasGroup = HiddenGroup(hand);
    auto* copier = hand->gameObject()->AddComponent<CopySizeAndPos>();
    copier->copyPos = true;
    copier->copySizeX = true;
    copier->copySizeY = true;
    tutorial->tutorialHandSizePosCopier = copier;

    // Over the whole darkened word list, so no line of it shows cut: the board's letters and the
    // buttons stay in sight.
    tutorial->classicTutorialDialogue = CreateBubbleOver(root, frame.panel, ButtonTutorialTexts);
    tutorial->dynamicBlocker = CreateBlocker(root);
    return tutorial;
}

// --- the tutorial level's guide ---

ClassicTutorialSelection* CreateTutorialSelection(const Frame& frame) {
    auto* guide = engine::CreateUIObject("TutorialGuide", frame.root)->gameObject()->AddComponent<ClassicTutorialSelection>();

    // The preview lies on the board like a dragged capsule: under the letters.
    RectTransform* layer = CreateLayerUnderLetters(frame.board, "Preview");
    SelectionVisuals* preview = CreateSelectionVisuals(layer);
    // Only the growing part is drawn; the bar's own picture stays off.
    preview->image->SetEnabled(false);
    auto* growing = StretchedObject("Growing", preview->visualsRectTransform.get());
    auto* image = Picture(growing, "capsule");
    image->SetPixelsPerUnitMultiplier(PreviewPixelsPerUnit);
    image->SetRaycastTarget(false);
    // Half a cell left of the growing part's right edge: over the last letter it reveals.
    auto* target = Anchored("HandTarget", growing, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    guide->selection = preview;
    guide->tutorialVisuals = growing;
    guide->selectionImage = image;
    guide->tutorialHandTarget = target;
    guide->tutorialHand = CreateHand("TutorialHand", frame.root, {0, 0});
    preview->gameObject()->SetActive(false);
    guide->tutorialHand->gameObject()->SetActive(false);
    return guide;
}

engine::TextAssetPtr TutorialLevel() {
    auto text = engine::Resources::LoadText(TutorialLevelResource);
    if (!text) throw std::runtime_error("The tutorial level is missing from the built-in resources");
    return std::make_shared<const engine::TextAsset>(engine::TextAsset{TutorialLevelResource, std::move(*text)});
}

}  // namespace

Gameplay* CreateClassicGameplay(RectTransform* parent) {
    return engine::Instantiate([&] {
        const Frame frame = ModeLayout::CreateFrame("ClassicGameplay", parent);
        WordList* list = CreateWordList(frame.panel);
        DataCounter* label = CreateLevelLabel(frame.root);
        auto* mode = frame.root->gameObject()->AddComponent<ClassicGameplay>();
        ModeLayout::SetUpMode(*mode, frame, engine::GetRectTransform(label->gameObject()))->winStripeWords =
            WonStripeWords;
        mode->wordList = list;
        mode->levelCounter = label;
        mode->gameplayHintTutorial = CreateButtonTutorials(frame);
        return static_cast<Gameplay*>(mode);
    });
}

Gameplay* CreateClassicTutorialGameplay(RectTransform* parent) {
    return engine::Instantiate([&] {
        const Frame frame = ModeLayout::CreateFrame("ClassicTutorialGameplay", parent);
        WordList* list = CreateWordList(frame.panel);
        ClassicTutorialSelection* guide = CreateTutorialSelection(frame);
        auto* mode = frame.root->gameObject()->AddComponent<ClassicTutorialGameplay>();
        ModeLayout::SetUpMode(*mode, frame, nullptr)->winStripeWords = WonStripeWords;
        // No hint button shows before the tutorial is done: the bubble takes the row's place.
        ClassicTutorialDialogue* bubble =
            CreateBubble(ModeLayout::CreateHintRowBand("BubbleBand", frame), TutorialLevelTexts);
        bubble->showDialogueOnStart = true;
        mode->wordList = list;
        mode->tutorialLevelTextAsset = TutorialLevel();
        mode->classicTutorialSelection = guide;
        return static_cast<Gameplay*>(mode);
    });
}

}  // namespace Scenes
