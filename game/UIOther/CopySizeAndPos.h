#pragma once
// Makes an element follow another one's world position, size and scale every frame.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class CopySizeAndPos : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::RectTransform> target;
    bool copySizeX = false;
    bool copySizeY = false;
    bool copyScale = false;
    bool copyPos = false;

    // Following starts with the next frame.
    void SetTarget(engine::RectTransform* newtTarget) { target = newtTarget; }

    void Update() override;

protected:
    engine::RectTransform* rectTransform();

private:
    engine::Handle<engine::RectTransform> cachedRectTransform;
};
