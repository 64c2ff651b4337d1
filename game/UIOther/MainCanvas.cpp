/*
 * Reads size and scale live through one cached transform.
 */
#include "UIOther/MainCanvas.h"

#include "engine/core/GameObject.h"

engine::Vector2 MainCanvas::canvasSize() { return Instance().rectTransform()->rect().size(); }

// Only x is read, so callers that also use it for heights rely on an even scale.
float MainCanvas::scaleFactor() { return Instance().rectTransform()->localScale().x; }

engine::RectTransform* MainCanvas::rectTransform() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}
