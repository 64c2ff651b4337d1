#include "scenes/BoardTemplates.h"

#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/FieldLetter.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/SelectionVisuals.h"
#include "UIOther/CopySizeAndPos.h"
#include "UIOther/WidthSizeFitter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::RectTransform;
using engine::Vector2;
using namespace UiBuild;

constexpr float LetterFontSize = 64;
constexpr engine::Color GhostColor{0.17f, 0.21f, 0.33f, 0.16f};
constexpr float BoardPadding = 16;
constexpr float AreaSidePadding = 40;

// The capsule sprite's 68-pixel ends make a half circle on a 100-unit bar at this multiplier.
constexpr float CapsulePixelsPerUnit = 1.36f;

CopySizeAndPos* Follow(RectTransform* rect, RectTransform* target, bool position) {
    auto* follow = rect->gameObject()->AddComponent<CopySizeAndPos>();
    follow->target = target;
    follow->copyPos = position;
    follow->copySizeX = true;
    follow->copySizeY = true;
    return follow;
}

// A capsule parent that lies over the grid wherever the grid is laid out, so that it turns about
// the grid's centre.
RectTransform* CapsuleParent(const char* name, RectTransform* area, RectTransform* grid) {
    auto* rect = Anchored(name, area, {0.5f, 1}, {0.5f, 0.5f}, grid->anchoredPosition(), grid->sizeDelta());
    Follow(rect, grid, true);
    return rect;
}

RectTransform* GridRect(GameField* board) { return engine::GetRectTransform(board->FieldGrid()->gameObject()); }

FieldGrid* CreateGrid(RectTransform* area, RectTransform* background) {
    auto* rect = Anchored("Grid", area, {0.5f, 1}, {0.5f, 0.5f}, {0, -BoardAreaSize.y / 2}, BoardAreaSize);
    auto* layout = rect->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetPadding({BoardPadding, BoardPadding, BoardPadding, BoardPadding});
    auto* grid = rect->gameObject()->AddComponent<FieldGrid>();
    grid->gridLayoutGroup = layout;
    grid->backgroundImage = background;
    grid->RotationAnimationTime = 0.9f;
    grid->AnimationScale = 0.88f;
    return grid;
}

}  // namespace

FieldLetter* CreateFieldLetter(RectTransform* parent) {
    auto* cell = engine::CreateUIObject("Letter", parent);
    // The ghost lies under the letter, so a falling letter is drawn over it.
    auto* ghost = Label(StretchedObject("BackgroundText", cell), "", LetterFontSize, GhostColor);
    auto* text = Label(StretchedObject("Text", cell), "", LetterFontSize, LetterColor);
    auto* letter = cell->gameObject()->AddComponent<FieldLetter>();
    letter->text = text;
    letter->backgroundText = ghost;
    letter->scaleBounce = 1.25f;
    letter->posBounce = 10;
    letter->AnimationTime = 0.22f;
    letter->shakeTime = 0.3f;
    letter->shakeStrength = 8;
    letter->shakeVibrato = 40;
    letter->shakeRandomnes = 90;
    letter->fallDownJumpXDistance = 180;
    letter->fallDownJumpForce = 220;
    letter->fallDownJumpTime = 1.0f;
    letter->rotationAngle = 160;
    letter->rotationTime = 1.0f;
    return letter;
}

SelectionVisuals* CreateSelectionVisuals(RectTransform* parent) {
    auto* root = Anchored("Capsule", parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* bar = Anchored("Bar", root, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100});
    auto* image = Picture(bar, "capsule");
    image->SetPixelsPerUnitMultiplier(CapsulePixelsPerUnit);
    image->SetRaycastTarget(false);
    auto* visuals = root->gameObject()->AddComponent<SelectionVisuals>();
    visuals->visualsRectTransform = bar;
    visuals->image = image;
    return visuals;
}

GameField* CreateBoard(RectTransform* parent) {
    auto* board = StretchedObject("GameField", parent);
    auto* area = Box("BoardArea", board, {0, 0}, BoardAreaSize);
    auto* fitter = area->gameObject()->AddComponent<WidthSizeFitter>();
    fitter->minPadding = AreaSidePadding;
    fitter->maxWidth = BoardAreaSize.x;
    // The whole area takes presses; a press beside the letters starts on the nearest cell.
    Fill(area, engine::Color::Clear());

    auto* background = Anchored("Background", area, {0.5f, 1}, {0.5f, 1}, {0, 0}, BoardAreaSize);
    Picture(background, "panel", BoardColor)->SetRaycastTarget(false);

    // The half-turn swings the letters past the panel's edges: they are cut off there. The clip
    // takes the panel's size; inside it, the grid's own parent keeps the area's size, which the
    // grid's arithmetic measures.
    auto* clip = Anchored("Clip", area, {0.5f, 1}, {0.5f, 1}, {0, 0}, BoardAreaSize);
    clip->gameObject()->AddComponent<engine::RectMask2D>();
    Follow(clip, background, false);
    fitter->UpdateSize();
    auto* gridArea = Anchored("GridArea", clip, {0.5f, 1}, {0.5f, 1}, {0, 0}, area->sizeDelta());
    Follow(gridArea, area, false);

    FieldGrid* grid = CreateGrid(gridArea, background);
    grid->parentSizeFitter = fitter;
    auto* gridRect = engine::GetRectTransform(grid->gameObject());
    auto* found = CapsuleParent("FoundWords", gridArea, gridRect);
    auto* dragged = CapsuleParent("Selection", gridArea, gridRect);
    // The letters draw over the capsules.
    gridRect->SetAsLastSibling();

    auto* field = board->gameObject()->AddComponent<GameField>();
    field->fieldLetterTemplate = CreateFieldLetter;
    field->selectionVisualsTemplate = CreateSelectionVisuals;
    field->fieldGrid = grid;
    field->oldSelectionsParent = found;
    field->newSelectionParent = dragged;
    field->selectionColors.assign(CapsuleColors.begin(), CapsuleColors.end());
    return field;
}

RectTransform* CreateLayerUnderLetters(GameField* board, const char* name) {
    RectTransform* grid = GridRect(board);
    RectTransform* layer = CapsuleParent(name, grid->parent(), grid);
    grid->SetAsLastSibling();
    return layer;
}

}  // namespace Scenes
