// The stand-in network's ads in the window: the full-screen page over the game and the banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdPages.h"
#include "engine/services/BannerAdView.h"
#include "engine/services/FullScreenAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

using engine::Input;
using engine::PointerEvent;
using engine::Vector2;

namespace {

constexpr Vector2 Centre{540, 960};
// Points are in the 1080 by 1920 space with y growing upwards, so this lies 120 in from the right
// edge and 120 down from the top. It has to follow the page's layout if that changes.
constexpr Vector2 CloseButton{960, 1800};

class AdPagesTest : public ::testing::Test {
protected:
    // The UI is installed before the ad display that builds its pages in it. With no latency and
    // certain fill, a requested ad arrives in the next step. The last step lets the new button
    // settle before the first tap.
    AdPagesTest() {
        engine::UI::Install(runtime, {1080, 1920});
        engine::UiAdDisplay::Install();
        engine::AdNetwork::Configure(engine::AdSettings{0.0, 1.0, 0.0});
        // The game's screen: one button over the whole of it.
        auto* canvas = engine::CreateUIObject("GameCanvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        auto* button = engine::CreateUIObject("GameButton", canvas);
        // Anchors at opposite corners with a size delta of zero stretch the button over its whole
        // parent.
        button->SetAnchorMin({0, 0});
        button->SetAnchorMax({1, 1});
        button->SetSizeDelta({0, 0});
        button->gameObject()->AddComponent<engine::UIImage>();
        button->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++gameClicks; });
        runtime.Step(0.02);
    }
    // Press and release go into separate frames, so the UI sees a full press before the release
    // that completes the click.
    void Tap(Vector2 at) {
        Input::Feed({PointerEvent::Kind::Down, 0, at});
        runtime.Step(0.02);
        Input::Feed({PointerEvent::Kind::Up, 0, at});
        runtime.Step(0.02);
    }
    // Shown and impression events aren't journalled here. Returns with the page up and its 5
    // second countdown running.
    std::shared_ptr<engine::RewardedAd> ShowRewarded() {
        auto loader = engine::RewardedAdLoader::Create();
        std::shared_ptr<engine::RewardedAd> ad;
        loader->OnAdLoaded.AddListener([&](std::shared_ptr<engine::RewardedAd> loaded) { ad = loaded; });
        loader->LoadAd({"unit"});
        runtime.Step(0.02);
        ad->OnAdClicked.AddListener([this] { journal.push_back("clicked"); });
        ad->OnAdDismissed.AddListener([this] { journal.push_back("dismissed"); });
        ad->OnUserEarnedReward.AddListener([this](engine::AdReward) { journal.push_back("reward"); });
        ad->Show();
        runtime.Step(0.02);
        return ad;
    }
    // Destroyed roots can still be in the runtime's list, so they're skipped. The result is a
    // plain pointer that doesn't keep the object alive, and null if there's no such root.
    engine::GameObject* Root(const std::string& name) const {
        for (const auto& root : runtime.roots())
            if (root->name() == name && !root->IsDestroyed()) return root.get();
        return nullptr;
    }
    // Call only while a page is up, as the root is used without a null check.
    engine::Text* Countdown() const {
        return Root("AdPage")->GetComponent<engine::AdPageView>()->countdown.get();
    }

    engine::Runtime runtime;
    int gameClicks = 0;
    std::vector<std::string> journal;
};

// Taps on the page count as ad clicks and leave gameClicks at 1, while the tap on the close button
// dismisses without counting as one. The page closes long before 5 seconds, so no reward appears.
TEST_F(AdPagesTest, PageTakesEveryTouchUntilItsCloseButtonClosesIt) {
    Tap(Centre);
    EXPECT_EQ(gameClicks, 1);
    auto ad = ShowRewarded();
    ASSERT_NE(Root("AdPage"), nullptr);
    EXPECT_EQ(runtime.roots().back()->name(), "AdPage");
    Tap(Centre);
    Tap({100, 100});
    EXPECT_EQ(gameClicks, 1);
    Tap(CloseButton);
    runtime.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"clicked", "clicked", "dismissed"}));
    EXPECT_EQ(Root("AdPage"), nullptr);
    Tap(Centre);
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdPagesTest, BackKeyDoesNotReachTheGameWhileThePageIsUp) {
    // Feeds one back key press, runs a frame and tells whether the game could see it. The first
    // use, before any ad, proves that the key gets through when nothing is in the way.
    const auto backSeen = [this] {
        Input::FeedBackKey();
        runtime.Step(0.02);
        return Input::GetKeyDown(engine::KeyCode::Back);
    };
    EXPECT_TRUE(backSeen());
    auto ad = ShowRewarded();
    EXPECT_FALSE(backSeen());
    Tap(CloseButton);
    runtime.Step(0.02);
    EXPECT_EQ(Root("AdPage"), nullptr);
    EXPECT_TRUE(backSeen()) << "the game has the back key again once the page has gone";
}

TEST_F(AdPagesTest, CountdownRunsInRealTimeAndTheRewardComesAtItsEnd) {
    auto ad = ShowRewarded();
    EXPECT_EQ(Countdown()->text(), "5");
    runtime.AdvanceRealTime(2.5);
    runtime.Step(0.001);
    EXPECT_EQ(Countdown()->text(), "3");
    runtime.AdvanceRealTime(2.5);
    runtime.Step(0.001);
    EXPECT_EQ(Countdown()->text(), "");
    // The countdown's text is already empty, and this extra step makes sure the queued reward has
    // been delivered before the journal is read.
    runtime.Step(0.001);
    EXPECT_EQ(journal, std::vector<std::string>{"reward"});
    Tap(CloseButton);
    runtime.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"reward", "dismissed"}));
}

TEST_F(AdPagesTest, ShownBannersSitAtTheBottomCentreAboveTheScenes) {
    auto banner =
        engine::BannerAdView::Create("banner", engine::AdSize::Banner(), engine::AdPosition::BottomCenter);
    banner->LoadAd({});
    banner->Show();
    runtime.Step(0.02);
    runtime.Step(0.02);
    auto* root = Root("AdBanners");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1);
    auto* rect = root->GetChild(0)->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), Vector2(320, 50));
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0));
    EXPECT_EQ(runtime.roots().back()->name(), "AdBanners");
    // The middle of a 320 by 50 banner that stands on the bottom edge and spans x from 380 to 700.
    // The game's button lies under it, so a count of 0 shows that the banner took the tap.
    Tap({540, 25});
    EXPECT_EQ(gameClicks, 0);

    banner->Destroy();
    runtime.Step(0.02);
    runtime.Step(0.02);
    // The root that holds the banners stays after the last one has gone, so the pointer found
    // earlier can still be used here.
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
