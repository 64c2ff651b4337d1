#pragma once
// Keeps an element as wide as its parent minus a padding on each side, up to a maximum, by its
// width or by a uniform scale.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class WidthSizeFitter : public engine::Component {
public:
    // Designer values, canvas units.
    float minPadding = 0;
    float maxWidth = 0;  // 0: no maximum
    bool useScaleToFit = false;

    // Applies the fit at once (it also runs every frame by itself).
    void UpdateSize();

    void Awake() override;
    void Update() override { UpdateSize(); }

private:
    engine::RectTransform* rectTransform();
    engine::RectTransform* parentRectTransform();

    engine::Handle<engine::RectTransform> cachedRectTransform;
    engine::Handle<engine::RectTransform> cachedParentRectTransform;
    float defaultWidth = 0;
};
