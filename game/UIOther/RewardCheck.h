#pragma once
// Shows the control it sits on while an ad can be offered and hides it while none can, following
// the ad service's availability event. The object must also carry a canvas group.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class RewardCheck : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::CanvasGroup* canvasGroup();

private:
    void OnRewardedStateChange(bool rewardReady);

    engine::Handle<engine::CanvasGroup> cachedCanvasGroup;
    engine::ListenerId listener = 0;
};
