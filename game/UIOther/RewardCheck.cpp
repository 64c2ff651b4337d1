/*
 * Couples a canvas group's visibility to the ad service's ready state from enable to disable.
 */
#include "UIOther/RewardCheck.h"

#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"

engine::CanvasGroup* RewardCheck::canvasGroup() {
    if (!cachedCanvasGroup) cachedCanvasGroup = GetComponent<engine::CanvasGroup>();
    return cachedCanvasGroup.get();
}

void RewardCheck::OnEnable() {
    auto& ads = *NetworkAds::Instance();
    // The handle lets a call that comes after this component's destruction fall through instead of
    // touching it.
    listener =
        ads.OnRewardedAdStateChange.AddListener([self = engine::Handle<RewardCheck>(this)](bool ready) {
            if (self) self->OnRewardedStateChange(ready);
        });
    // Sets the starting visibility from the present state, without waiting for the next event.
    OnRewardedStateChange(ads.rewardedOrInterstitialState);
}

void RewardCheck::OnDisable() {
    // The service may already be gone when the game ends.
    if (auto* ads = NetworkAds::Instance().get()) ads->OnRewardedAdStateChange.RemoveListener(listener);
}

void RewardCheck::OnRewardedStateChange(bool rewardReady) {
    if (rewardReady)
        Extensions::Show(canvasGroup());
    else
        Extensions::Hide(canvasGroup());
}
