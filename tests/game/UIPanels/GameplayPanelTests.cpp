// The gameplay screen: which template each show spawns, replacing and dropping the level object,
// the top bar wiring, and the back button and back key, which leave for the main menu only while
// the screen is alone, in place and not at a level end.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "GameplayScreenFixture.h"

namespace {

// Drives the real gameplay screen with fed taps and key presses, then checks the panels, the
// spawned level object and the save data. A test usually starts with ShowGameplay, which picks the
// mode, shows the screen without a slide and steps one frame. Each show replaces the level object,
// so mode() has to be asked again afterwards and an older pointer must not be used. The harness
// marks the classic tutorial as shown, so a plain show spawns Classic unless a test clears that
// flag.
class GameplayPanelTest : public GameplayScreenTest {
protected:
    // Needs both states, so a menu that opens while the gameplay screen stays up does not count as
    // having left.
    bool OnMainMenu() const { return menu->uiPanelState() && !screen->uiPanelState(); }
};

TEST_F(GameplayPanelTest, EachShowSpawnsTheChosenModeOrTheTutorialLevelFirst) {
    struct Case {
        GameplayType type;
        bool classicTutorialShown;
        const char* spawned;
    };
    // Only the classic flag is varied: cleared it gives Tutorial, set it gives Classic. Quiz and
    // Blitz run with it cleared and must still spawn their own mode.
    const Case cases[] = {
        {GameplayType::Classic, false, "Tutorial"},
        {GameplayType::Classic, true, "Classic"},
        {GameplayType::Quiz, false, "Quiz"},
        {GameplayType::Blitz, false, "Blitz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawned);
        SaveSystem::SaveData().clasicGameplayLevelInfo.showedTutorial = c.classicTutorialShown;
        ShowGameplay(c.type);
        ASSERT_NE(mode(), nullptr);
        EXPECT_EQ(mode()->name, c.spawned);
        EXPECT_EQ(spawned.back(), c.spawned);
        EXPECT_EQ(mode()->Words()->size(), 5u) << "initialised with the mode's current level";
        auto* object = engine::GetRectTransform(mode()->gameObject());
        EXPECT_EQ(object->parent(), screen->gameplayParent.get());
        EXPECT_EQ(object->GetSiblingIndex(), screen->gameplayParent->childCount() - 1);
        EXPECT_EQ(mode()->AnimationReferences().gameplayTopPanelAnimations.get(),
                  screen->topPanelAnimations.get());
    }
}

TEST_F(GameplayPanelTest, ShowingAgainReplacesTheLevelObjectWhichResumesTheStoredLevel) {
    ShowGameplay();
    FindWords(2);
    // A handle can be tested after its object is destroyed, where a raw pointer would dangle.
    const engine::Handle<Gameplay> first(mode());
    ShowGameplay();
    EXPECT_FALSE(first) << "the old level object is gone";
    EXPECT_EQ(screen->gameplayParent->childCount(), 1);
    // The new object has had no drags of its own, so the two found words can only come from the
    // stored level.
    EXPECT_EQ(mode()->FoundWords(), 2);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(GameplayPanelTest, TheBackButtonAttemptsAnInterstitialAndLeavesTheLevelStored) {
    ShowGameplay();
    FindWords(1);
    const engine::Handle<Gameplay> live(mode());
    Tap(*screen->backButton);
    EXPECT_TRUE(log.Contains("Try to show Interstitial"));
    // 0.6 s is 48 frames of 1/80 s, time for the change of screens to finish.
    Advance(0.6);
    EXPECT_TRUE(OnMainMenu());
    EXPECT_FALSE(live) << "the screen's hide drops the level object";
    // FindWords(1) drags over the word at index 0, so that is the entry to find unlocked in the
    // record.
    const auto& record = SaveSystem::SaveData().clasicGameplayLevelInfo;
    ASSERT_TRUE(record.words);
    EXPECT_TRUE(record.words->at(0).isUnlocked);
    ShowGameplay();
    EXPECT_EQ(mode()->FoundWords(), 1) << "and it comes back as it was";
}

TEST_F(GameplayPanelTest, TheTopBarRestsInPlaceAtEveryShow) {
    ShowGameplay();
    auto& bars = *screen->topPanelAnimations;
    // Both groups are pushed out of place so that the second show has something to undo. It steps
    // a single frame, so they must be put back at once and not by a slide.
    bars.leftButtons->SetAnchoredPosition({-540, 0});
    bars.rightButtons->SetAnchoredPosition({540, 0});
    ShowGameplay();
    EXPECT_EQ(bars.leftButtons->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(bars.rightButtons->anchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(GameplayPanelTest, BackKeyAndButtonLeaveOnlyWhileTheScreenIsAloneInPlaceAndNoLevelEndIsUp) {
    struct Case {
        const char* when;
        std::function<void()> arrange;
        bool keyLeaves, buttonLeaves;
    };
    const Case cases[] = {
        {"the level is in play", [] {}, true, true},
        // A sliding panel ignores the key; a tap on the button still means to leave.
        {"the screen still slides in",
         [this] { controller->ShowMainPanel(MainPanelType::Gameplay, true, true); }, false, true},
        {"the last word was just found",
         [this] {
             FindWords(1);
             mode()->EndLevel();
         },
         false, false},
        {"the level end runs",
         [this] {
             mode()->EndLevel();
             Advance(3);
         },
         false, false},
        {"the win panel is up",
         [this] {
             mode()->EndLevel();
             Advance(6);
         },
         false, false},
    };
    for (const Case& c : cases) {
        // Key and button get separate runs, since a press that leaves would take away the screen
        // the other one needs.
        for (bool key : {true, false}) {
            SCOPED_TRACE(std::string(c.when) + (key ? ", back key" : ", back button"));
            // The run before may have ended on the win panel or in the main menu, so each run
            // closes the one, shows the level again and lets it settle.
            WinPanel::HideWinPanel.Invoke();
            ShowGameplay();
            Advance(0.6);
            c.arrange();
            const bool leaves = key ? c.keyLeaves : c.buttonLeaves;
            // The log and the recording device keep counting through all ten runs, so only the
            // difference made by this press is compared.
            const int clicks = Plays(clips.ButtonClickSound);
            const int interstitials = log.Count("Try to show Interstitial");
            if (key)
                PressBack();
            else
                Tap(*screen->backButton);
            Advance(0.6);
            EXPECT_EQ(OnMainMenu(), leaves);
            EXPECT_EQ(log.Count("Try to show Interstitial"), interstitials + (leaves ? 1 : 0));
            // A button tap clicks even when leaving is refused. With the win panel up, the button
            // adds one click and no interstitial, while the key adds neither.
            EXPECT_EQ(Plays(clips.ButtonClickSound), clicks + (key && !leaves ? 0 : 1))
                << "the key sounds like the button only when it presses it";
        }
    }
}

TEST_F(GameplayPanelTest, AModeWithoutATemplateCannotBeSpawned) {
    // Blitz is the last entry in the harness's template list, so this removes exactly that one.
    screen->gameplayTemplates.pop_back();
    GameplayPanel::SetGameplayType(GameplayType::Blitz);
    EXPECT_THROW(controller->ShowMainPanel(MainPanelType::Gameplay, true, false), std::out_of_range);
    EXPECT_EQ(screen->currentGameplay(), nullptr);
}

}  // namespace
