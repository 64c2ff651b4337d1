/*
 * Places, stretches and fades a capsule through two rectangles: the root takes position and
 * rotation, the bar inside it takes the length. Init must come first because it sets the cell size
 * and offset that placement uses. StartSelection must precede UpdateSelection, which measures from
 * the root's current position.
 */
#include "Gameplay/GameField/SelectionVisuals.h"

#include <cmath>
#include <numbers>

#include "UIOther/MainCanvas.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

using engine::Vector2;

namespace {
constexpr float KeptAlpha = 0.65f;
constexpr float FadeTime = 0.25f;
}  // namespace

engine::RectTransform* SelectionVisuals::rectTransform() const {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}

void SelectionVisuals::Init(float size, engine::Color color, int randomizedColorIndex) {
    RecalculateOffsets(size);
    image->SetColor(color);
    colorIndex_ = randomizedColorIndex;
}

// The rounding multiplier is divided in place, so a second call would scale it again. A size of 50
// divides by 0.5 and doubles it.
void SelectionVisuals::RecalculateOffsets(float size) {
    cellSize = size;
    rectTransform()->SetSizeDelta({size, size});
    visualsRectTransform->SetSizeDelta({size, size});
    visualsRectTransform->SetAnchoredPosition(Vector2::Zero());
    // The template's rounding is made for 100-unit cells.
    image->SetPixelsPerUnitMultiplier(image->pixelsPerUnitMultiplier() / (size / 100));
    // Dividing by the canvas scale turns screen pixels into canvas units. With the parent's corner
    // at (40, 20), scale 2 and size 100, the offset is (-30, 60), so a cell corner at (20, 110)
    // lands on (50, 50), the cell's centre.
    const engine::Rect parent = Extensions::GetScreenRect(rectTransform()->parent());
    const float s = MainCanvas::scaleFactor();
    offset = {parent.x / s - size * 0.5f, parent.y / s + size * 0.5f};
}

void SelectionVisuals::StartSelection(Vector2 startPos, engine::Vector2Int newStartFieldPos) {
    rectTransform()->SetAnchoredPosition(startPos - offset);
    startFieldPos_ = newStartFieldPos;
}

void SelectionVisuals::UpdateSelection(Vector2 endPos, engine::Vector2Int newEndFieldPos) {
    // Runs from centre to centre. Three cells of 100 in a row give d = (200, 0), 0 degrees and a
    // width of 300; the added cell size covers half a cell at each end. On a single cell d is
    // zero, atan2 gives 0 and the bar is one cell wide.
    const Vector2 d = (endPos - offset) - rectTransform()->anchoredPosition();
    const float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    rectTransform()->SetLocalRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
    visualsRectTransform->SetSizeDelta({d.Magnitude() + cellSize, visualsRectTransform->sizeDelta().y});
    endFieldPos_ = newEndFieldPos;
}

void SelectionVisuals::SetSelection(Vector2 startPos, Vector2 endPos, engine::Vector2Int newStartFieldPos,
                                    engine::Vector2Int newEndFieldPos) {
    StartSelection(startPos, newStartFieldPos);
    UpdateSelection(endPos, newEndFieldPos);
}

void SelectionVisuals::SetColorTransparent() {
    engine::DOFade(image.get(), KeptAlpha, FadeTime);
}

void SelectionVisuals::FadeIntoTransparent() {
    image->SetAlpha(0);
    engine::DOFade(image.get(), KeptAlpha, FadeTime);
}

engine::RectTransform* SelectionVisuals::TransformIntoDummy(engine::RectTransform* newParent) {
    auto* bar = visualsRectTransform.get();
    Extensions::SetPivot(bar, {0.5f, 0.5f});
    // The bar has to leave the root first, or it would be destroyed with it.
    bar->SetParent(newParent, true);
    engine::Object::Destroy(gameObject());
    return bar;
}

void SelectionVisuals::DestroySelection() {
    engine::Object::Destroy(gameObject());
}
