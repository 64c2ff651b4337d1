#pragma once
// The walk that drawing and hit-testing share: every enabled graphic under the root canvases in
// drawing order, with where it is and what the canvas groups and masks above it do to it.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform3D.h"

namespace engine {

class Graphic;

struct UiNode {
    Graphic& graphic;
    Matrix4x4 world;
    Rect rect;
    float groupAlpha;
    // What the pressed things above leave of its brightness.
    float shade;
    bool blocksRaycasts;
    // Screen pixels; none when no mask is above.
    std::optional<Rect> clip;
};

void WalkUi(const std::function<void(const UiNode&)>& visit);

// Whether a screen position falls on the node's rectangle (seen straight on, so a rectangle turned
// edge-on is never hit).
bool ContainsScreenPoint(const UiNode& node, Vector2 screenPosition);

}  // namespace engine
