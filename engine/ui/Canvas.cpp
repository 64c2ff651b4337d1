/*
 * Sizes a root canvas to the screen: its rectangle is measured in reference units and scaled up to
 * cover the pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

// The smaller ratio lets the reference area fit both ways: ratios 2 and 1.5 give 1.5. A screen
// without area gives 1, so the division in ApplyScreenSize stays valid.
float Canvas::ScaleFactorFor(Vector2Int screen) {
    const float byWidth = static_cast<float>(screen.x) / ReferenceResolution.x;
    const float byHeight = static_cast<float>(screen.y) / ReferenceResolution.y;
    const float factor = std::min(byWidth, byHeight);
    return factor > 0 ? factor : 1;
}

void Canvas::ApplyScreenSize(Vector2Int screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    scaleFactor_ = ScaleFactorFor(screen);
    const Vector2 pixels{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(pixels / 2);
    rect->SetSizeDelta(pixels / scaleFactor_);
    rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    rect->SetLocalRotation(Quaternion::Identity());
}

void Canvas::Awake() {
    // A canvas with a parent keeps its own layout.
    if (!gameObject()->parent()) ApplyScreenSize(UI::screenSize());
}

}  // namespace engine
