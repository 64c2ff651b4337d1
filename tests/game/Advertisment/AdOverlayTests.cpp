// The countdown overlay: its numbers in game time, then an interstitial, and hidden by its close.
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "Advertisment/AdOverlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

namespace {

class AdOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        CreateService();
        auto* rect = engine::CreateUIObject("AdOverlay");
        group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
        image->SetMaterial(engine::Material::CreateBlur());
        overlay = rect->gameObject()->AddComponent<AdOverlay>();
        overlay->timerText =
            engine::CreateUIObject("Timer", rect)->gameObject()->AddComponent<engine::Text>();
        overlay->timerString = "Реклама через {n} с, {n}";
        overlay->timer = 3;
        Play(2);
    }
    // The texts shown while game time passes, each once, in order.
    std::vector<std::string> Shown(double seconds) {
        std::vector<std::string> texts{overlay->timerText->text()};
        for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i) {
            runtime.Step(0.1);
            if (texts.back() != overlay->timerText->text()) texts.push_back(overlay->timerText->text());
        }
        return texts;
    }
    bool Visible() const { return group->alpha() == 1; }

    engine::CanvasGroup* group = nullptr;
    AdOverlay* overlay = nullptr;
};

TEST_F(AdOverlayTest, CountsDownFromTimerToZeroASecondEachThenAsksForAnInterstitial) {
    overlay->Show(true, true);
    EXPECT_EQ(Shown(3.8), (std::vector<std::string>{"Реклама через 3 с, 3", "Реклама через 2 с, 2",
                                                    "Реклама через 1 с, 1", "Реклама через 0 с, 0"}));
    EXPECT_FALSE(log.Contains("Try to show Interstitial"));
    EXPECT_TRUE(Visible());
    // Each wait ends on the first frame at or past its second.
    Play(0.6);
    EXPECT_TRUE(log.Contains("Try to show Interstitial"));
    // Too early for an interstitial: the close action hides the overlay at once, without animation.
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(overlay->uiPanelState());
}

TEST_F(AdOverlayTest, CountdownStandsStillWhileTheGameIsPaused) {
    overlay->Show(true, true);
    Paused(10);
    EXPECT_EQ(overlay->timerText->text(), "Реклама через 3 с, 3");
}

TEST_F(AdOverlayTest, StaysUpWhileTheInterstitialIsOnScreen) {
    SetClassicRecord(10);
    Paused(80);
    overlay->Show(true, true);
    Play(4.5);
    ASSERT_NE(display->page(), nullptr);
    EXPECT_TRUE(Visible());
    ClosePage();
    EXPECT_FALSE(Visible());
}

}  // namespace
