// The watch-ad control follows the ad service's availability from the moment it is enabled.
#include "../Advertisment/AdsFixture.h"
#include "Advertisment/AdManager.h"
#include "UIOther/RewardCheck.h"
#include "engine/ui/CanvasGroup.h"

namespace {

class RewardCheckTest : public AdsFixture {
protected:
    void SetUp() override { ads = CreateService(); }
    // The group goes on before RewardCheck because the control sets it as soon as it is added: the
    // tests read alpha right after this call, with no step between.
    engine::CanvasGroup* AddControl() {
        auto* object = engine::GameObject::Create("WatchAdButton");
        auto* group = object->AddComponent<engine::CanvasGroup>();
        check = object->AddComponent<RewardCheck>();
        return group;
    }
    // Shown and Hidden are not opposites. A group at alpha 1 that lets raycasts through fails
    // both, so a change that sets just one of the two is caught.
    static bool Shown(const engine::CanvasGroup* group) {
        return group->alpha() == 1 && group->blocksRaycasts();
    }
    static bool Hidden(const engine::CanvasGroup* group) {
        return group->alpha() == 0 && !group->blocksRaycasts();
    }

    NetworkAds* ads = nullptr;
    RewardCheck* check = nullptr;
};

TEST_F(RewardCheckTest, EnabledBeforeAnyLoadHidesAndShowsWhenOneLoads) {
    auto* group = AddControl();
    EXPECT_TRUE(Hidden(group));
    Play(1.1);
    EXPECT_TRUE(Shown(group));
}

TEST_F(RewardCheckTest, EnabledAfterALoadShowsAtOnce) {
    Play(1.1);
    EXPECT_TRUE(Shown(AddControl()));
}

TEST_F(RewardCheckTest, EnabledAfterAnInterstitialClosedHidesUntilTheNextLoad) {
    SetClassicRecord(10);
    Play(1.1);
    Paused(80);
    AdManager::ShowInterstitial();
    runtime.Step(0.001);
    ClosePage();
    // Added only after the page has closed, so the control must read the service's current state
    // instead of waiting for an event.
    auto* group = AddControl();
    EXPECT_TRUE(Hidden(group));
    Play(1.1);
    EXPECT_TRUE(Shown(group));
}

TEST_F(RewardCheckTest, DisabledControlNoLongerFollows) {
    auto* group = AddControl();
    // The load falls in the disabled time, so the final Shown can only come from enabling reading
    // the state again.
    check->SetEnabled(false);
    Play(1.1);
    EXPECT_TRUE(Hidden(group));
    check->SetEnabled(true);
    EXPECT_TRUE(Shown(group));
}

}  // namespace
