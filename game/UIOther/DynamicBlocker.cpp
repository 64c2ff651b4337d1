#include "UIOther/DynamicBlocker.h"

#include "UIOther/MainCanvas.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"

void DynamicBlocker::SetTarget(engine::RectTransform* target) {
    const bool on = target && !target->IsDestroyed();
    for (auto* blocker : {&leftBlocker, &rightBlocker, &topBlocker, &bottomBlocker})
        (*blocker)->gameObject()->SetActive(on);
    if (!on) return;

    const engine::Rect r = Extensions::GetScreenRect(target);
    const float xMax = r.x + r.width;
    const float yMax = r.y + r.height;
    const float s = MainCanvas::scaleFactor();
    const engine::Vector2 canvas = MainCanvas::canvasSize();
    // Each blocker spans its whole edge (size 0 along it) and is as thick as the gap to the hole.
    leftBlocker->SetSizeDelta({r.x / s, 0});
    rightBlocker->SetSizeDelta({canvas.x - xMax / s, 0});
    topBlocker->SetSizeDelta({0, canvas.y - yMax / s});
    bottomBlocker->SetSizeDelta({0, r.y / s});
}
