/*
 * Moves a coin picture from a hidden letter to the coin counter while holding the credited coin it
 * stands for. The flight is one chained sequence, and its completion gives up the held coin and
 * then destroys the object.
 */
#include "Gameplay/GameField/FlyingCoin.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace {

constexpr float RiseHeight = 75;
constexpr float RiseTime = 0.75f;
constexpr engine::Vector3 SpinAngles{0, 720, 0};
constexpr float SpinTime = 1;
constexpr float FlyTime = 1;

}  // namespace

engine::RectTransform* FlyingCoin::RectTransform() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}

engine::Sequence FlyingCoin::DoFlyToCoinCounter(const FlyingCoinData& flyingCoinData,
                                                CoinsOnTheWay::Coin coin) {
    engine::RectTransform* rect = RectTransform();
    // Dereferenced before the coin is stored, so a missing icon throws while `carried` is still
    // untouched.
    engine::RectTransform& target = *flyingCoinData.targetCoinIcon;
    rect->SetPosition(flyingCoinData.startWorldPos);
    rect->SetSizeDelta({rect->sizeDelta().x, flyingCoinData.startHeight});
    carried = std::move(coin);

    auto sequence = engine::Tweens::NewSequence();
    // The rise is relative to the start position set above, so that must come first. The steps
    // take 0.75 + 1 + 1 = 2.75 s, since the resize shares the last second with the move.
    sequence.Append(engine::DOAnchorPosY(rect, rect->anchoredPosition().y + RiseHeight, RiseTime))
        .Append(engine::DORotate(rect, SpinAngles, SpinTime, engine::RotateMode::FastBeyond360))
        .Append(engine::DOMove(rect, target.position(), FlyTime))
        .Join(engine::DOSizeDelta(rect, target.rect().size(), FlyTime))
        // A coin taken down with its screen goes with it; it was paid all the same.
        .SetTarget(gameObject())
        .OnComplete([self = engine::Handle<FlyingCoin>(this)] {
            self->carried.reset();
            engine::Object::Destroy(self->gameObject());
        });
    return sequence;
}
