/*
 * Compares the amount the counters show with the last one it saw and pops up the difference when
 * it has grown. Crediting a flying coin leaves the shown amount as it was, and its arrival only
 * updates shown_, so neither raises a badge.
 */
#include "UIOther/CoinGainBadge.h"

#include <string>

#include "Levels/PlayerSaveData.h"
#include "UIOther/CoinsOnTheWay.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

void CoinGainBadge::OnEnable() {
    shown_ = CoinsOnTheWay::MoneyShown();
    moneyListener_ = PlayerSaveData::OnMoneyChange.AddListener([this] { OnMoneyChange(); });
    arrivalListener_ = CoinsOnTheWay::OnArrived.AddListener([this] { shown_ = CoinsOnTheWay::MoneyShown(); });
}

void CoinGainBadge::OnDisable() {
    PlayerSaveData::OnMoneyChange.RemoveListener(moneyListener_);
    CoinsOnTheWay::OnArrived.RemoveListener(arrivalListener_);
}

void CoinGainBadge::OnMoneyChange() {
    const int now = CoinsOnTheWay::MoneyShown();
    // From 100 to 150 shows "+50"; a fall only moves the baseline.
    if (now > shown_) Show(now - shown_);
    shown_ = now;
}

void CoinGainBadge::Show(int gain) {
    // An earlier show's fade would otherwise go on and hide the badge in the middle of this one.
    engine::Tweens::Kill(badge.get());
    engine::Tweens::Kill(badgeGroup.get());
    amountText->SetText("+" + std::to_string(gain));
    // Under the counter wherever it is now: also under one that has slid off the screen.
    const auto corners = engine::GetRectTransform(gameObject())->GetWorldCorners();
    badge->SetPosition((corners[0] + corners[2]) * 0.5f);
    const auto counterHeight = engine::GetRectTransform(gameObject())->rect().height;
    // Half of each height plus the gap: 60, 40 and 12 end 62 below the counter's centre.
    const float endY = badge->anchoredPosition().y - (counterHeight + badge->rect().height) / 2 - gap;
    badge->SetAnchoredPosition({badge->anchoredPosition().x, endY - riseHeight});
    badgeGroup->SetAlpha(1);
    badge->gameObject()->SetActive(true);
    engine::DOAnchorPosY(badge.get(), endY, showTime);
    engine::DOFade(badgeGroup.get(), 0, showTime / 2).SetDelay(showTime / 2).OnComplete([shown = badge] {
        if (shown) shown->gameObject()->SetActive(false);
    });
}
