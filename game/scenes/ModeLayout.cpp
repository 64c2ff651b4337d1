/*
 * Builds the parts that the mode screens have in common and connects them to a Gameplay.
 * CreateFrame comes first and returns the pieces; the mode then adds its texts to the panel and
 * its label to the top band with CreateTopBarLabel. SetUpMode goes last, since the parents it adds
 * for the found letters must lie over what is already under the root.
 */
#include "scenes/ModeLayout.h"

#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scenes/BoardTemplates.h"
#include "scenes/FlierTemplates.h"
#include "scenes/HintButtonsTemplate.h"
#include "scenes/UiBuild.h"

namespace Scenes::ModeLayout {
namespace {

using engine::RectTransform;
using engine::Vector2;
namespace Bands = GameplayLayout;
using UiBuild::Anchored;
using UiBuild::Inset;

constexpr float HintRowHeight = 220;
constexpr float HintRowGap = 8;
constexpr float HintRowBottom = Bands::BannerHeight + 14;
constexpr float ContentTop = Bands::TopBarHeight + Gap;
// Space kept free at the bottom: the banner, 14 units, the 220-high hint row and 8 more, which
// makes the banner height plus 242.
constexpr float ContentBottom = HintRowBottom + HintRowHeight + HintRowGap;
constexpr float ContentHeight = PanelHeight + Gap + BoardAreaSize.y;

constexpr Vector2 TopBarLabelSize{380, 116};
constexpr float TopBarLabelFontSize = 52;

}  // namespace

Frame CreateFrame(const std::string& name, RectTransform* parent) {
    Frame frame;
    frame.root = UiBuild::StretchedObject(name, parent);
    auto* middle = Inset("Middle", frame.root, 0, ContentBottom, 0, ContentTop);
    // Full width but fixed height, centred between the bars, so spare height is split evenly above
    // and below. The panel hangs from its top and the board stands on its bottom, which leaves
    // exactly Gap between them.
    auto* content = Anchored("Content", middle, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, ContentHeight});

    frame.panel = Anchored("Panel", content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {ContentWidth, PanelHeight});
    UiBuild::Picture(frame.panel, "panel", PanelColor)->SetRaycastTarget(false);

    frame.boardStrip = Anchored("Board", content, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BoardAreaSize.y});
    frame.board = CreateBoard(frame.boardStrip);

    frame.hintButtons = CreateHintButtons(frame.root);
    auto* row = engine::GetRectTransform(frame.hintButtons->gameObject());
    // The row comes anchored at the centre, so it is moved to the bottom edge. The position is
    // that of its middle, hence half the height is added.
    row->SetAnchorMin({0.5f, 0});
    row->SetAnchorMax({0.5f, 0});
    row->SetAnchoredPosition({0, HintRowBottom + HintRowHeight / 2});
    frame.board->hintButtonsProvider = frame.hintButtons;
    return frame;
}

engine::Text* CreateTopBarLabel(RectTransform* root, RectTransform** pill) {
    auto* band = Anchored("TopBarBand", root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, Bands::TopBarHeight});
    // With the anchors spread to both sides, the width of 0 given above means the full width of
    // the root.
    band->SetAnchorMin({0, 1});
    band->SetAnchorMax({1, 1});
    *pill = UiBuild::Box("TopBarLabel", band, {0, 0}, TopBarLabelSize);
    UiBuild::Picture(*pill, "capsule", PanelColor)->SetRaycastTarget(false);
    auto* label =
        UiBuild::Label(UiBuild::StretchedObject("Text", *pill), "", TopBarLabelFontSize, UiBuild::Ink);
    label->SetWordWrapping(false);
    return label;
}

WinAnimationReferences* SetUpMode(Gameplay& mode, const Frame& frame, RectTransform* levelLabel) {
    auto* references = frame.root->gameObject()->AddComponent<WinAnimationReferences>();
    references->wordList = frame.panel;
    references->field = frame.boardStrip;
    references->levelLabel = levelLabel;
    // The capsules' parent is made before the letters' parent, so the letters draw over the
    // capsules.
    references->selectionsParent = UiBuild::StretchedObject("FoundCapsules", frame.root);
    references->selectedLettersParent = UiBuild::StretchedObject("FoundLetters", frame.root);
    mode.gameField = frame.board;
    mode.flyingLetterTemplate = &CreateFlyingLetter;
    mode.animationReferences = references;
    return references;
}

}  // namespace Scenes::ModeLayout
