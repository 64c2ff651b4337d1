/*
 * Turns the picture's remaining distance to the target into progress, then spreads the coins by a
 * half sine of it.
 */
#include "scenes/CoinHandful.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"

void CoinHandful::Start() {
    restPosition_ = engine::GetRectTransform(gameObject())->anchoredPosition();
}

float CoinHandful::Progress() {
    auto* self = engine::GetRectTransform(gameObject());
    const float distance = (target->position() - self->position()).Magnitude();
    // Until the flight moves it, the picture stands where the card put it (the card may move).
    if (self->anchoredPosition() == restPosition_) {
        // Measured anew while at rest, so the flight's full length is known once it starts.
        restDistance_ = distance;
        return 0;
    }
    // A zero rest distance counts as arrived, which avoids dividing by zero.
    return restDistance_ > 0 ? std::clamp(1 - distance / restDistance_, 0.0f, 1.0f) : 1;
}

void CoinHandful::LateUpdate() {
    const float fan = std::sin(std::numbers::pi_v<float> * Progress());
    const float size = engine::GetRectTransform(gameObject())->rect().width;
    for (const Coin& coin : coins) coin.rect->SetAnchoredPosition(coin.spread * (fan * size));
}
