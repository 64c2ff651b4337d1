/*
 * Walks the object trees under the root canvases depth first, parents before children, and hands
 * each enabled graphic to the visitor with its accumulated state. Each object copies its parent's
 * Frame and changes the copy, so siblings do not affect each other. ContainsScreenPoint then tests
 * a screen position against one visited node.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What an object inherits from above; the defaults are the state a root canvas starts from.
struct Frame {
    Matrix4x4 world;
    Rect rect;
    float alpha = 1;
    float shade = 1;
    bool blocks = true;
    std::optional<Rect> clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Areas that do not overlap give size 0, not a negative one: x spans 0..100 and 150..200 give
    // x0 = 150, x1 = 100 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(const GameObject& object, const Frame& parent, const std::function<void(const UiNode&)>& visit) {
    if (!object.activeSelf()) return;
    Frame frame = parent;
    if (const auto* rect = GetRectTransform(&object)) {
        frame.world = rect->WorldMatrixIn(parent.world, parent.rect);
        frame.rect = rect->ComputeRect(parent.rect);
    }
    // Kept apart from frame.clip because a mask cuts only the children; the object's own graphics
    // keep the clip from above.
    std::optional<Rect> childClip = frame.clip;
    bool hasGraphic = false;
    // All modifiers are gathered before any graphic is visited, so a canvas group or pressed
    // button counts wherever it stands in the component list.
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* group = ComponentCast<CanvasGroup>(component.get())) {
            frame.alpha *= group->alpha();
            frame.blocks = frame.blocks && group->blocksRaycasts();
        } else if (const auto* mask = ComponentCast<RectMask2D>(component.get())) {
            const Rect clip = mask->ScreenClip(frame.world, frame.rect);
            childClip = childClip ? Intersect(*childClip, clip) : clip;
        } else if (const auto* pressable = ComponentCast<Pressable>(component.get())) {
            if (pressable->pressed()) frame.shade *= Pressable::PressedShade;
        } else if (component->kind() == Component::Kind::Graphic) {
            hasGraphic = true;
        }
    }
    if (hasGraphic)
        for (const auto& component : object.components())
            if (auto* graphic = ComponentCast<Graphic>(component.get());
                graphic && graphic->isActiveAndEnabled())
                visit(UiNode{*graphic, frame.world, frame.rect, frame.alpha, frame.shade, frame.blocks,
                             frame.clip});
    frame.clip = childClip;
    for (const auto& child : object.children()) Visit(*child, frame, visit);
}

}  // namespace

void WalkUi(const std::function<void(const UiNode&)>& visit) {
    for (const auto& root : Runtime::Current().roots()) {
        const auto* canvas = root->GetComponent<Canvas>();
        // Only a canvas on a root object starts a walk; without an enabled one, the whole tree is
        // left out.
        if (canvas && canvas->isActiveAndEnabled()) Visit(*root, Frame{}, visit);
    }
}

bool ContainsScreenPoint(const UiNode& node, Vector2 screenPosition) {
    // The clip is in screen pixels, so it is tested before the position is taken into local space.
    if (node.clip && !node.clip->Contains(screenPosition)) return false;
    const Matrix4x4 toLocal = node.world.Inverse();
    // The pointer looks into the screen along z; find where that line meets the rectangle's plane.
    const Vector3 point = toLocal.MultiplyPoint({screenPosition.x, screenPosition.y, 0});
    const Vector3 along = toLocal.MultiplyVector({0, 0, 1});
    if (std::abs(along.z) < 1e-6f) return false;
    // Moves along the line until z is 0: with point.z = 4 and along.z = 2 the factor is -2, and 4
    // + 2 * -2 = 0. The check above keeps the division away from zero.
    const Vector3 onPlane = point + along * (-point.z / along.z);
    return node.rect.Contains(onPlane.xy());
}

}  // namespace engine
