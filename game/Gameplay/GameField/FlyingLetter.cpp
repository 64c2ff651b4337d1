/*
 * Flies a copy of a letter to its target and, on landing, may hand an already credited coin to a
 * new flying coin. The coin data and the credit wait in members because landing happens long after
 * the starting call has returned.
 */
#include "Gameplay/GameField/FlyingLetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

engine::Sequence FlyingLetter::DoFlyToLetter(const FlyingLetterData& flyingLetterData,
                                             std::optional<FlyingCoin::FlyingCoinData> flyingCoinData) {
    coinData = std::move(flyingCoinData);
    if (coinData) credited = CoinsOnTheWay::Credit();
    text->SetText(flyingLetterData.letter);
    text->SetFontSize(flyingLetterData.initialFontSize);
    // Not part of the returned sequence, but it shares `animationTime`, so size and position
    // finish together.
    engine::DOFontSize(text.get(), flyingLetterData.endFontSize, animationTime);

    auto sequence = engine::Tweens::NewSequence();
    sequence
        .Append(
            engine::DOMove(engine::GetRectTransform(gameObject()), flyingLetterData.endPos, animationTime))
        .Join(engine::DOColor(text.get(), flyingLetterData.endColor, animationTime))
        // A letter taken down with its screen never lands.
        .SetTarget(gameObject())
        .OnComplete([self = engine::Handle<FlyingLetter>(this)] { self->Land(); });
    return sequence;
}

void FlyingLetter::Land() {
    // The coin comes first because its spawning reads this object's parent and position.
    if (coinData) ReleaseCoin(*coinData);
    engine::Object::Destroy(gameObject());
}

void FlyingLetter::ReleaseCoin(const FlyingCoin::FlyingCoinData& coin) {
    // The counter went with its screen: no coin is left behind on the way to it.
    if (!coin.targetCoinIcon) {
        engine::Log::Warning("A flying coin has no coin counter to fly to");
        credited.reset();
        return;
    }
    auto* rect = engine::GetRectTransform(gameObject());
    // `credited` is filled whenever `coinData` is, so it can be dereferenced here. The spawn
    // position is only provisional: the flight moves the coin to `startWorldPos` at once.
    SpawnFlier(coinTemplate, rect->parent(), rect->position())
        ->DoFlyToCoinCounter(coin, std::move(*credited));
    // Moving from the value leaves the optional engaged; this empties it.
    credited.reset();
}
