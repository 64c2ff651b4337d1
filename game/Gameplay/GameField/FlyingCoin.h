#pragma once
// A coin released by a letter that landed on a hidden letter: it rises, spins twice about its
// vertical axis and flies into the coin counter's icon, which shows it there. The coin itself was
// credited when its word was accepted.
#include <optional>

#include "Gameplay/GameField/FlierTemplate.h"
#include "UIOther/CoinsOnTheWay.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class FlyingCoin : public engine::Component {
public:
    struct FlyingCoinData {
        // Where the coin goes; its place and size are read when the flight is built.
        engine::Handle<engine::RectTransform> targetCoinIcon;
        // The middle of the hidden letter in the mode's text.
        engine::Vector3 startWorldPos;
        // The height of that letter, in canvas units.
        float startHeight = 0;
    };

    // Rises 75 units in 0.75 s, spins in 1 s, flies in 1 s; the counters show the credited coin
    // when it arrives. Throws NullReferenceError when the target icon is gone.
    engine::Sequence DoFlyToCoinCounter(const FlyingCoinData& flyingCoinData, CoinsOnTheWay::Coin coin);

private:
    engine::RectTransform* RectTransform();

    engine::Handle<engine::RectTransform> cachedRectTransform;
    std::optional<CoinsOnTheWay::Coin> carried;
};
