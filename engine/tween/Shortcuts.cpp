/*
 * Builds ready-made tweens for UI components out of the general factories in Tweens. A shortcut
 * rejects a null component first, then wraps its getter and setter in lambdas that hold the raw
 * pointer, and last names the component as the tween's target, which those pointers depend on.
 * Plain values go through On and single axes through OnAxis; rotations, shakes and jumps write
 * their lambdas out because they need other factories.
 */
#include "engine/tween/Shortcuts.h"

#include <string>
#include <typeinfo>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The raw pointers in the accessors below are safe: a tween checks that its target lives before
// every step and is killed the moment it does not.
template <class T>
T* Required(T* component) {
    // Thrown while the shortcut is being called, before any tween exists, and names the component
    // type that was expected.
    if (!component) throw NullReferenceError("A tween shortcut was given no " + TypeName(typeid(T)));
    return component;
}

// Takes the accessors as member function pointers. V is deduced from endValue and is also what the
// setter lambda receives, so the end value must have the type the property is animated in.
template <class T, class Get, class Set, class V>
Tweener On(T* component, Get get, Set set, V endValue, float duration) {
    T* c = Required(component);
    return Tweens::To([c, get] { return (c->*get)(); }, [c, set](V v) { (c->*set)(v); }, endValue, duration)
        .SetTarget(c);
}

// One axis of a two-axis value: `axis` 0 is x, 1 is y.
template <class Vector, class Get, class Set>
Tweener OnAxis(RectTransform* rect, Get get, Set set, int axis, float endValue, float duration) {
    RectTransform* r = Required(rect);
    return Tweens::To([r, get, axis] { return axis == 0 ? (r->*get)().x : (r->*get)().y; },
                      [r, get, set, axis](float v) {
                          // The whole value is read afresh at each step and only one axis
                          // replaced: (3, 7) with v = 10 on axis 0 is written back as (10, 7).
                          // Keeping a copy from the start would undo what another tween, such as
                          // one on the other axis, has done meanwhile.
                          Vector value = (r->*get)();
                          (axis == 0 ? value.x : value.y) = v;
                          (r->*set)(value);
                      },
                      endValue, duration)
        .SetTarget(r);
}

}  // namespace

Tweener DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    return On(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOAnchorPosX(RectTransform* rect, float endValue, float duration, bool snapping) {
    return OnAxis<Vector2>(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0,
                           endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOAnchorPosY(RectTransform* rect, float endValue, float duration, bool snapping) {
    return OnAxis<Vector2>(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1,
                           endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOAnchorMin(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    return On(rect, &RectTransform::anchorMin, &RectTransform::SetAnchorMin, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOAnchorMax(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    return On(rect, &RectTransform::anchorMax, &RectTransform::SetAnchorMax, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    return On(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOScale(RectTransform* rect, float endValue, float duration) {
    // The explicit Vector3 selects the other overload; z is scaled by the same factor as x and y.
    return DOScale(rect, Vector3{endValue, endValue, endValue}, duration);
}

Tweener DOScale(RectTransform* rect, Vector3 endValue, float duration) {
    return On(rect, &RectTransform::localScale, &RectTransform::SetLocalScale, endValue, duration);
}

// On does not fit here: the end value is a Vector3 of angles while the accessors deal in
// quaternions, so Tweens::Rotate bridges the two according to mode.
Tweener DORotate(RectTransform* rect, Vector3 endValue, float duration, RotateMode mode) {
    RectTransform* r = Required(rect);
    return Tweens::Rotate([r] { return r->rotation(); }, [r](Quaternion q) { r->SetRotation(q); }, endValue,
                          duration, mode)
        .SetTarget(r);
}

// Differs from DORotate only in reading and writing the local rotation.
Tweener DOLocalRotate(RectTransform* rect, Vector3 endValue, float duration, RotateMode mode) {
    RectTransform* r = Required(rect);
    return Tweens::Rotate([r] { return r->localRotation(); }, [r](Quaternion q) { r->SetLocalRotation(q); },
                          endValue, duration, mode)
        .SetTarget(r);
}

Tweener DOMove(RectTransform* rect, Vector3 endValue, float duration, bool snapping) {
    return On(rect, &RectTransform::position, &RectTransform::SetPosition, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOMoveX(RectTransform* rect, float endValue, float duration, bool snapping) {
    // Vector appears in no parameter, so it must be spelled out. Being a Vector3 here, it carries
    // z through each write unchanged.
    return OnAxis<Vector3>(rect, &RectTransform::position, &RectTransform::SetPosition, 0, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOMoveY(RectTransform* rect, float endValue, float duration, bool snapping) {
    return OnAxis<Vector3>(rect, &RectTransform::position, &RectTransform::SetPosition, 1, endValue, duration)
        .SetSnapping(snapping);
}

Tweener DOShakeAnchorPos(RectTransform* rect, float duration, float strength, int vibrato, float randomness,
                         bool snapping, bool fadeOut, ShakeRandomness randomnessMode) {
    return DOShakeAnchorPos(rect, duration, Vector2{strength, strength}, vibrato, randomness, snapping,
                            fadeOut, randomnessMode);
}

// There is no end value, since a shake finishes where it started. Snapping goes in as an argument
// here instead of through SetSnapping.
Tweener DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato, float randomness,
                         bool snapping, bool fadeOut, ShakeRandomness randomnessMode) {
    RectTransform* r = Required(rect);
    return Tweens::Shake([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                         duration, strength, vibrato, randomness, snapping, fadeOut, randomnessMode)
        .SetTarget(r);
}

// The target is set on the returned sequence, not on the hop tween inside it. A numJumps below 1
// still makes one hop.
Sequence DOJumpAnchorPos(RectTransform* rect, Vector2 endValue, float jumpPower, int numJumps, float duration,
                         bool snapping) {
    RectTransform* r = Required(rect);
    return Tweens::Jump([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                        endValue, jumpPower, numJumps, duration, snapping)
        .SetTarget(r);
}

Tweener DOColor(Graphic* graphic, Color endValue, float duration) {
    return On(graphic, &Graphic::color, &Graphic::SetColor, endValue, duration);
}

// Works through the alpha accessors, so the tween itself holds no colour, just one float.
Tweener DOFade(Graphic* graphic, float endValue, float duration) {
    return On(graphic, &Graphic::alpha, &Graphic::SetAlpha, endValue, duration);
}

Tweener DOFontSize(Text* text, float endValue, float duration) {
    return On(text, &Text::fontSize, &Text::SetFontSize, endValue, duration);
}

// Chosen over the Graphic overload by pointer type alone, so a bare nullptr would be ambiguous,
// while a typed null pointer compiles and throws.
Tweener DOFade(CanvasGroup* group, float endValue, float duration) {
    return On(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, endValue, duration);
}

}  // namespace engine
