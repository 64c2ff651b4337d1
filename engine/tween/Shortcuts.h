#pragma once
// Tweens of the UI's own properties. Each shortcut targets the component it moves, so the tween
// dies with it and Tweens::Kill(component) stops it. A null component throws NullReferenceError.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

// --- rectangles: anchored position, anchors and size ---
Tweener DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
Tweener DOAnchorPosX(RectTransform* rect, float endValue, float duration, bool snapping = false);
Tweener DOAnchorPosY(RectTransform* rect, float endValue, float duration, bool snapping = false);
Tweener DOAnchorMin(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
Tweener DOAnchorMax(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
Tweener DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);

// --- rectangles: local scale and rotation, world position and rotation ---
Tweener DOScale(RectTransform* rect, float endValue, float duration);
Tweener DOScale(RectTransform* rect, Vector3 endValue, float duration);
Tweener DORotate(RectTransform* rect, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(RectTransform* rect, Vector3 endValue, float duration,
                      RotateMode mode = RotateMode::Fast);
Tweener DOMove(RectTransform* rect, Vector3 endValue, float duration, bool snapping = false);
Tweener DOMoveX(RectTransform* rect, float endValue, float duration, bool snapping = false);
Tweener DOMoveY(RectTransform* rect, float endValue, float duration, bool snapping = false);

// --- rectangles: shake and jump of the anchored position ---
Tweener DOShakeAnchorPos(RectTransform* rect, float duration, float strength = 100, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true,
                         ShakeRandomness randomnessMode = ShakeRandomness::Full);
Tweener DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true,
                         ShakeRandomness randomnessMode = ShakeRandomness::Full);
Sequence DOJumpAnchorPos(RectTransform* rect, Vector2 endValue, float jumpPower, int numJumps, float duration,
                         bool snapping = false);

// --- images and texts, canvas groups ---
Tweener DOColor(Graphic* graphic, Color endValue, float duration);
// The alpha alone; the colour stays.
Tweener DOFade(Graphic* graphic, float endValue, float duration);
Tweener DOFontSize(Text* text, float endValue, float duration);
Tweener DOFade(CanvasGroup* group, float endValue, float duration);

}  // namespace engine
