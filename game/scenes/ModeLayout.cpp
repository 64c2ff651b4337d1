#include "scenes/ModeLayout.h"

#include <array>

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

constexpr Vector2 TopBarLabelSize{380, 116};
constexpr float TopBarLabelFontSize = 52;

// The bands of the middle from the bottom up. Each gap takes its weight's share of the height the
// bands leave: a few units on the reference phone, a good deal on a tall one. The panel and the
// board, read together, stay closer than the rest.
enum BandIndex { HintRowBand, BoardBand, PanelBand };
struct Band {
    float height;
    float gapBelowWeight;
};
constexpr std::array<Band, 3> MiddleBands{{{HintRowSize.y, 1}, {BoardAreaSize.y, 1}, {PanelHeight, 0.5f}}};
constexpr float GapAboveWeight = 1;

constexpr float BandsHeight() {
    float sum = 0;
    for (const Band& band : MiddleBands) sum += band.height;
    return sum;
}
constexpr float GapWeights() {
    float sum = GapAboveWeight;
    for (const Band& band : MiddleBands) sum += band.gapBelowWeight;
    return sum;
}

// A strip across `middle` at its band's place: anchored at its share of the middle's height, so
// the gaps grow with the middle and the bands keep their heights.
RectTransform* BandStrip(const std::string& name, RectTransform* middle, BandIndex index) {
    float below = 0, weight = 0;
    for (int i = 0; i < index; ++i) below += MiddleBands[i].height;
    for (int i = 0; i <= index; ++i) weight += MiddleBands[i].gapBelowWeight;
    const float share = weight / GapWeights();
    return Anchored(name, middle, {0, share}, {1, share}, {0.5f, 0}, {0, below - share * BandsHeight()},
                    {0, MiddleBands[index].height});
}

}  // namespace

Frame CreateFrame(const std::string& name, RectTransform* parent) {
    Frame frame;
    frame.root = UiBuild::StretchedObject(name, parent);
    frame.middle = UiBuild::Inset("Middle", frame.root, 0, Bands::BannerHeight, 0, Bands::TopBarHeight);

    frame.panel = UiBuild::Box("Panel", BandStrip("PanelBand", frame.middle, PanelBand), {0, 0},
                               {ContentWidth, PanelHeight});
    UiBuild::Picture(frame.panel, "panel", PanelColor)->SetRaycastTarget(false);

    frame.play = UiBuild::StretchedObject("Play", frame.middle);
    frame.boardStrip = BandStrip("Board", frame.play, BoardBand);
    frame.board = CreateBoard(frame.boardStrip);
    frame.hintButtons = CreateHintButtons(BandStrip("HintRow", frame.play, HintRowBand));
    frame.board->hintButtonsProvider = frame.hintButtons;
    return frame;
}

RectTransform* CreateHintRowBand(const std::string& name, const Frame& frame) {
    return BandStrip(name, frame.middle, HintRowBand);
}

engine::Text* CreateTopBarLabel(RectTransform* root, RectTransform** pill) {
    auto* band = Anchored("TopBarBand", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Bands::TopBarHeight});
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
    // The hint row goes with the board: no button is left standing over a finished level.
    references->field = frame.play;
    references->levelLabel = levelLabel;
    references->selectionsParent = UiBuild::StretchedObject("FoundCapsules", frame.root);
    references->selectedLettersParent = UiBuild::StretchedObject("FoundLetters", frame.root);
    mode.gameField = frame.board;
    mode.flyingLetterTemplate = &CreateFlyingLetter;
    mode.animationReferences = references;
    return references;
}

}  // namespace Scenes::ModeLayout
