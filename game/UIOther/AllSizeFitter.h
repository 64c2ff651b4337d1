#pragma once
// Keeps an element as large as its parent minus paddings, up to a maximum per axis.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class AllSizeFitter : public engine::Component {
public:
    // Designer values, canvas units: x left and right, y top and bottom.
    engine::Vector2 minPadding;
    engine::Vector2 maxSize;  // a component of 0: no maximum on that axis

    // Takes effect at the next frame.
    void SetMaxSize(engine::Vector2 newMaxSize) { maxSize = newMaxSize; }

    void Update() override;

private:
    engine::Handle<engine::RectTransform> cachedRectTransform;
    engine::Handle<engine::RectTransform> cachedParentRectTransform;
};
