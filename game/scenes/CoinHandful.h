#pragma once
// The gift's coins as a handful. The flight moves one picture; the coins it holds wait hidden
// behind it, fan out around it on the way and gather into it as it lands, so every coin leaves
// and arrives with the one the flight moves. Offsets are in coin sizes, so the handful shrinks
// with the picture.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class CoinHandful : public engine::Component {
public:
    struct Coin {
        engine::Handle<engine::RectTransform> rect;  // a child of the flying picture, drawn behind it
        engine::Vector2 spread;                      // the most it fans out, halfway
    };

    // Designer values.
    std::vector<Coin> coins;
    // Where the flight ends.
    engine::Handle<engine::RectTransform> target;

    void Start() override;
    void LateUpdate() override;

private:
    // How far the flight has come, 0 at rest to 1 at the target.
    float Progress();

    engine::Vector2 restPosition_;
    float restDistance_ = 0;
};
