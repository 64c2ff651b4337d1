#pragma once
// Four input-catching rectangles that cover the canvas except a hole over one target, so that
// only the target can be touched.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class DynamicBlocker : public engine::Component {
public:
    // Designer values: each anchored to its edge of the canvas and stretched along it.
    engine::Handle<engine::RectTransform> leftBlocker;
    engine::Handle<engine::RectTransform> rightBlocker;
    engine::Handle<engine::RectTransform> topBlocker;
    engine::Handle<engine::RectTransform> bottomBlocker;

    // Opens the hole over `target`; with none (or a destroyed one) switches the blockers off.
    void SetTarget(engine::RectTransform* target);
};
