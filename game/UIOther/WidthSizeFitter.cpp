/*
 * Recomputes an element's width from its parent at each call and applies it as a size or as a
 * scale relative to the width measured in Awake.
 */
#include "UIOther/WidthSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"

engine::RectTransform* WidthSizeFitter::rectTransform() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}

engine::RectTransform* WidthSizeFitter::parentRectTransform() {
    if (!cachedParentRectTransform) cachedParentRectTransform = rectTransform()->parent();
    return cachedParentRectTransform.operator->();
}

void WidthSizeFitter::Awake() {
    if (useScaleToFit) {
        if (auto* animator = GetComponent<engine::Animator>())
            engine::Log::Warning(engine::Format("{0} and {1} will conflict if animator is controlling scale!",
                                                engine::FullTypeName(typeid(*animator)), "WidthSizeFitter"));
    }
    // Measured once, before any fitting, as the width that scale one stands for.
    defaultWidth = rectTransform()->rect().width;
}

void WidthSizeFitter::UpdateSize() {
    float width = parentRectTransform()->rect().width - 2 * minPadding;
    // With a parent of 1000, a padding of 50 and a maximum of 800, the width is 900 and is cut to
    // 800.
    if (maxWidth != 0 && !(width < maxWidth)) width = maxWidth;
    auto* rect = rectTransform();
    if (useScaleToFit) {
        // A width of 800 over a default of 400 gives a scale of 2 on all axes.
        const float s = width / defaultWidth;
        rect->SetLocalScale({s, s, s});
    } else {
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
}
