#pragma once
// The root canvas's metrics for everyone: its size in canvas units and the screen pixels per
// canvas unit.
#include "Utils/Singleton.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class MainCanvas : public Singleton<MainCanvas> {
public:
    // The root canvas rectangle's size, read afresh at every call.
    static engine::Vector2 canvasSize();
    // The root canvas rectangle's local scale on x.
    static float scaleFactor();

protected:
    engine::RectTransform* rectTransform();

private:
    engine::Handle<engine::RectTransform> cachedRectTransform;
};
