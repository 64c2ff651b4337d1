#pragma once
// The root of a UI tree, drawn over the whole screen: world units are screen pixels (y up, origin
// at the bottom-left). Its scaler fits the 1080 × 1920 reference into the screen: the scale
// factor is the smaller of the two ratios (screen ÷ reference), so the whole reference is always
// visible and the canvas grows in the one direction where the screen has room to spare. The
// canvas rectangle is the screen divided by the scale factor, and its local scale is the factor.
// Only a canvas on a root object is drawn and fitted; one further down does nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr Vector2 ReferenceResolution{1080, 1920};
    static float ScaleFactorFor(Vector2Int screen);

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }

    // Fits the canvas rectangle to the screen (the UI does this every frame and when the screen
    // size changes).
    void ApplyScreenSize(Vector2Int screen);

    void Awake() override;

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
