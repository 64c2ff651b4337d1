#pragma once
// A copy of a found board letter that flies to where the mode writes the word, changing size and
// colour on the way, and may release a coin where it lands.
#include <optional>
#include <string>

#include "Gameplay/GameField/FlierTemplate.h"
#include "Gameplay/GameField/FlyingCoin.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class FlyingLetter : public engine::Component {
public:
    struct FlyingLetterData {
        // The text to show (the modes pass the letter upper-cased).
        std::string letter;
        float initialFontSize = 0;
        // The size of the target text.
        float endFontSize = 0;
        engine::Vector3 endPos;
        engine::Color endColor;
    };

    // Designer values.
    engine::Handle<engine::Text> text;
    // Seconds of the flight and of its size and colour changes.
    float animationTime = 0.5f;
    FlierTemplate<FlyingCoin> coinTemplate;

    // Starts the flight and returns its move-and-colour sequence; the font size tween runs beside
    // it on its own. A coin, if any, is credited now; when the sequence completes its picture
    // starts for the counter and the letter goes.
    engine::Sequence DoFlyToLetter(const FlyingLetterData& flyingLetterData,
                                   std::optional<FlyingCoin::FlyingCoinData> flyingCoinData = std::nullopt);

private:
    void Land();
    void ReleaseCoin(const FlyingCoin::FlyingCoinData& coin);

    std::optional<FlyingCoin::FlyingCoinData> coinData;
    std::optional<CoinsOnTheWay::Coin> credited;
};
