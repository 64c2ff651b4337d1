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
#include "scenes/BoardTemplates.h"
#include "scenes/FlierTemplates.h"
#include "scenes/GameplayLayout.h"
#include "scenes/HintButtonsTemplate.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;
namespace Layout = GameplayLayout;

// --- the screen from top to bottom on the 1080 × 1920 reference: the top bar band, the word
// list, the board, the hint row and the banner band. The list and the board stay together in the
// middle of what the bands and the row leave; a taller screen gives them room above and below. ---
constexpr float Gap = 16;
constexpr float ContentWidth = 1000;
constexpr float WordListHeight = 316;
constexpr float HintRowHeight = 220;
constexpr float HintRowGap = 8;
constexpr float HintRowBottom = Layout::BannerHeight + 14;
constexpr float ContentTop = Layout::TopBarHeight + Gap;
constexpr float ContentBottom = HintRowBottom + HintRowHeight + HintRowGap;
constexpr float ContentHeight = WordListHeight + Gap + BoardAreaSize.y;

// The word list panel.
constexpr float PanelPadding = 32;
constexpr float ThemeHeight = 92;
constexpr float ThemeFontSize = 64;
constexpr float WordsFontSize = 48;
constexpr Color PanelColor{1, 1, 1, 1};  // opaque under the texts
constexpr Color ThemeColor{0.12f, 0.36f, 0.80f, 1};
constexpr Color WordColor = Ink;
constexpr Color FoundWordColor{0.0f, 0.47f, 0.33f, 1};

// The level label: a pill in the middle of the top bar band.
// Clear of the back button and the coin counter beside it.
constexpr Vector2 LevelLabelSize{380, 116};
constexpr float LevelLabelFontSize = 64;
constexpr const char* LevelLabelText = "Уровень {n}";

// The speech bubble.
constexpr float BubbleHeight = 200;
constexpr float BubbleFontSize = 46;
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

// What a mode layout is made of, for its mode and its level-end references.
struct ModeLayout {
    RectTransform* root = nullptr;
    // The list, the board and the hint row: what shrinks away at the level end.
    RectTransform* play = nullptr;
    RectTransform* wordListPanel = nullptr;
    WordList* wordList = nullptr;
    RectTransform* boardStrip = nullptr;
    GameField* board = nullptr;
    HintButtonsProvider* hintButtons = nullptr;
};

WordList* CreateWordList(RectTransform* panel) {
    Picture(panel, "panel", PanelColor)->SetRaycastTarget(false);
    auto* theme = Inset("Theme", panel, PanelPadding, WordListHeight - PanelPadding / 2 - ThemeHeight, PanelPadding,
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

// The list, the board and the hint row, under a new root stretched over `parent`.
ModeLayout CreateModeLayout(const std::string& name, RectTransform* parent) {
    ModeLayout layout;
    layout.root = StretchedObject(name, parent);
    layout.play = StretchedObject("Play", layout.root);
    auto* middle = Inset("Middle", layout.play, 0, ContentBottom, 0, ContentTop);
    auto* content = Anchored("Content", middle, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, ContentHeight});

    layout.wordListPanel = Anchored("WordList", content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {ContentWidth, WordListHeight});
    layout.wordList = CreateWordList(layout.wordListPanel);

    layout.boardStrip = Anchored("Board", content, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BoardAreaSize.y});
    layout.board = CreateBoard(layout.boardStrip);

    layout.hintButtons = CreateHintButtons(layout.play);
    auto* row = engine::GetRectTransform(layout.hintButtons->gameObject());
    row->SetAnchorMin({0.5f, 0});
    row->SetAnchorMax({0.5f, 0});
    row->SetAnchoredPosition({0, HintRowBottom + HintRowHeight / 2});
    layout.board->hintButtonsProvider = layout.hintButtons;
    return layout;
}

// The level-end references; the found letters and capsules go to parents over everything else
// of the layout.
WinAnimationReferences* AddWinAnimationReferences(const ModeLayout& layout, RectTransform* levelLabel) {
    auto* references = layout.root->gameObject()->AddComponent<WinAnimationReferences>();
    references->wordList = layout.wordListPanel;
    // The hint row goes with the board: no button is left standing over a finished level.
    references->field = layout.play;
    references->levelLabel = levelLabel;
    references->selectionsParent = StretchedObject("FoundCapsules", layout.root);
    references->selectedLettersParent = StretchedObject("FoundLetters", layout.root);
    return references;
}

void SetUpMode(Gameplay* mode, const ModeLayout& layout, WinAnimationReferences* references) {
    mode->gameField = layout.board;
    mode->flyingLetterTemplate = &CreateFlyingLetter;
    mode->animationReferences = references;
}

DataCounter* CreateLevelLabel(RectTransform* root) {
    auto* band = Anchored("TopBarBand", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Layout::TopBarHeight});
    auto* pill = Box("LevelLabel", band, {0, 0}, LevelLabelSize);
    Picture(pill, "capsule", PanelColor)->SetRaycastTarget(false);
    auto* counter = pill->gameObject()->AddComponent<DataCounter>();
    counter->counterString = LevelLabelText;
    counter->counterType = DataCounter::CounterType::LevelClassicNum;
    counter->counterText = Label(StretchedObject("Text", pill), "", LevelLabelFontSize * 0.8f, Ink);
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
    auto* dialogue = rect->gameObject()->AddComponent<ClassicTutorialDialogue>();
    dialogue->tutorialText = text;
    dialogue->tutorialStepTexts = std::move(texts);
    return dialogue;
}

// A rounded bubble with a blue border, its bottom edge `bottom` units above the root's.
ClassicTutorialDialogue* CreateBubble(RectTransform* root, float bottom, std::vector<std::string> texts) {
    auto* rect = Anchored("Bubble", root, {0.5f, 0}, {0.5f, 0}, {0, bottom}, {ContentWidth, BubbleHeight});
    return AddDialogue(rect, std::move(texts));
}

// A bubble centred on `spot`, drawn on the root over everything built before it.
ClassicTutorialDialogue* CreateBubbleOver(RectTransform* root, RectTransform* spot, std::vector<std::string> texts) {
    auto* rect = Anchored("Bubble", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ContentWidth, BubbleHeight});
    auto* follow = rect->gameObject()->AddComponent<CopySizeAndPos>();
    follow->target = spot;
    follow->copyPos = true;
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

GameplayHintTutorial* CreateButtonTutorials(const ModeLayout& layout) {
    RectTransform* root = layout.root;
    HintButtonsProvider& buttons = *layout.hintButtons;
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

    // Over the darkened word list: the board's letters and the buttons stay in sight.
    tutorial->classicTutorialDialogue =
        CreateBubbleOver(root, Box("BubbleSpot", layout.wordListPanel, {0, 0}, {0, 0}), ButtonTutorialTexts);
    tutorial->dynamicBlocker = CreateBlocker(root);
    return tutorial;
}

// --- the tutorial level's guide ---

ClassicTutorialSelection* CreateTutorialSelection(const ModeLayout& layout) {
    auto* guide = engine::CreateUIObject("TutorialGuide", layout.root)->gameObject()->AddComponent<ClassicTutorialSelection>();

    // The preview lies on the board like a dragged capsule: under the letters.
    RectTransform* layer = CreateLayerUnderLetters(layout.board, "Preview");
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
    guide->tutorialHand = CreateHand("TutorialHand", layout.root, {0, 0});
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
        const ModeLayout layout = CreateModeLayout("ClassicGameplay", parent);
        DataCounter* label = CreateLevelLabel(layout.root);
        WinAnimationReferences* references =
            AddWinAnimationReferences(layout, engine::GetRectTransform(label->gameObject()));
        auto* mode = layout.root->gameObject()->AddComponent<ClassicGameplay>();
        SetUpMode(mode, layout, references);
        mode->wordList = layout.wordList;
        mode->levelCounter = label;
        mode->gameplayHintTutorial = CreateButtonTutorials(layout);
        return static_cast<Gameplay*>(mode);
    });
}

Gameplay* CreateClassicTutorialGameplay(RectTransform* parent) {
    return engine::Instantiate([&] {
        const ModeLayout layout = CreateModeLayout("ClassicTutorialGameplay", parent);
        ClassicTutorialSelection* guide = CreateTutorialSelection(layout);
        WinAnimationReferences* references = AddWinAnimationReferences(layout, nullptr);
        // No hint button shows before the tutorial is done: the bubble takes the row's place.
        ClassicTutorialDialogue* bubble = CreateBubble(layout.root, HintRowBottom + (HintRowHeight - BubbleHeight) / 2,
                                                       TutorialLevelTexts);
        bubble->showDialogueOnStart = true;
        auto* mode = layout.root->gameObject()->AddComponent<ClassicTutorialGameplay>();
        SetUpMode(mode, layout, references);
        mode->wordList = layout.wordList;
        mode->tutorialLevelTextAsset = TutorialLevel();
        mode->classicTutorialSelection = guide;
        return static_cast<Gameplay*>(mode);
    });
}

}  // namespace Scenes
