/*
 * Recomputes the element's size every frame, so a resized parent or a new maximum needs no notice.
 */
#include "UIOther/AllSizeFitter.h"

#include "engine/core/GameObject.h"

namespace {
float Fit(float value, float limit) { return limit == 0 || value < limit ? value : limit; }
}  // namespace

void AllSizeFitter::Update() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    if (!cachedParentRectTransform) cachedParentRectTransform = cachedRectTransform->parent();
    const engine::Rect parent = cachedParentRectTransform->rect();
    // Padding counts once per side: a parent 1000 wide with padding 50 leaves 900, and a maximum
    // of 800 then gives 800.
    cachedRectTransform->SetSizeDelta({Fit(parent.width - 2 * minPadding.x, maxSize.x),
                                       Fit(parent.height - 2 * minPadding.y, maxSize.y)});
}
