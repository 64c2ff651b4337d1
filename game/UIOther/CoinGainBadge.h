#pragma once
// A "+N" that rises under a coin counter and fades when the counter gains coins that no flight
// brings (a rewarded ad's), so the new amount does not change with no sign. Coins that fly in
// show themselves; a spending shows nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CoinGainBadge : public engine::Component {
public:
    // Designer values. The badge lies on a layer above the screen's panels and is put under the
    // counter (the object this sits on) whenever it shows.
    engine::Handle<engine::RectTransform> badge;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::CanvasGroup> badgeGroup;
    // Canvas units between the counter's lower edge and the badge where it ends.
    float gap = 12;
    float riseHeight = 48;
    // The whole show; the badge fades over its second half.
    float showTime = 0.8f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoneyChange();
    void Show(int gain);

    int shown_ = 0;
    engine::ListenerId moneyListener_ = 0;
    engine::ListenerId arrivalListener_ = 0;
};
