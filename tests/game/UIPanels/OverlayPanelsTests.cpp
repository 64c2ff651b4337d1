// The settings, rate-us and mode tutorial overlays, as the main scene builds them.
#include <gtest/gtest.h>

#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "game/UIPanels/OverlaysFixture.h"
#include "support/LogCapture.h"

using engine::Vector2;

namespace {

// Opens overlays through the panel controller, presses their controls and compares panel state,
// saved data and opened links with what the press should cause. A closing panel drops its
// uiPanelState at once but stays visible until it has slid out, so the tests check the state right
// after the press and Visible only after Advance. Save data and openedUrls last for a whole test,
// so loops that depend on them reset them each round.
class OverlayPanelsTest : public OverlaysFixture {
protected:
    SettingsPanel& settings() { return *overlays.settings; }
    RateUsPanel& rateUs() { return *overlays.rateUs; }
    TutorialPanel& tutorial() { return *overlays.tutorial; }

    // The half second lets the slide finish, so a following tap meets the panel at rest.
    void OpenSettings() {
        controller->ShowMiscPanel(MiscPanelType::Settings, true, true);
        Advance(0.5);
    }
    void OpenRateUs() {
        controller->ShowMiscPanel(MiscPanelType::RateUs, true, true);
        Advance(0.5);
    }
    // Counts by sprite: each image showing the onStar sprite adds one.
    int LitStars() {
        int lit = 0;
        for (auto& image : rateUs().starImages) lit += image->sprite() == rateUs().onStar;
        return lit;
    }
    float ThankYouAlpha() { return rateUs().thankYouText->color().a; }
    // From the star press to the start of the auto-close.
    double ThankYouSequence() {
        // Summed from the panel's own fields, so the waits in the tests follow the timings the
        // panel was built with.
        return rateUs().animationDelay + rateUs().animationTime + rateUs().hideDelay;
    }
    // A point on the screen beside every card.
    static constexpr Vector2 BesideTheCard{540, 120};
};

}  // namespace

// --- settings ---

TEST_F(OverlayPanelsTest, SettingsShowTheSavedSwitchesWithoutChangingThem) {
    auto& data = SaveSystem::SaveData();
    data.soundState = false;
    data.musicState = true;
    // Both switches start opposite to the saved values, so the checks below hold only if opening
    // the panel sets them from the save.
    settings().soundToggle->SetState(true, false);
    settings().musicToggle->SetState(false, false);
    int raised = 0;
    // Added after the switches were preset, so it counts only changes raised by the opening
    // itself.
    settings().soundToggle->OnStateChange.AddListener([&](bool) { ++raised; });
    OpenSettings();
    EXPECT_FALSE(settings().soundToggle->State());
    EXPECT_TRUE(settings().musicToggle->State());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(data.soundState);
    EXPECT_TRUE(data.musicState);
}

TEST_F(OverlayPanelsTest, SwitchPressesAreStoredAndObeyedAtOnce) {
    OpenSettings();
    auto& audio = AudioManager::Instance();
    Tap(*settings().soundToggle);
    EXPECT_FALSE(SaveSystem::SaveData().soundState);
    // Mute is the inverse of the saved switch. The music source is checked as well, because the
    // sound switch must leave it alone.
    EXPECT_TRUE(audio.soundSource->mute());
    EXPECT_FALSE(audio.musicSource->mute());
    Tap(*settings().musicToggle);
    EXPECT_FALSE(SaveSystem::SaveData().musicState);
    EXPECT_TRUE(audio.musicSource->mute());
    Tap(*settings().soundToggle);
    EXPECT_TRUE(SaveSystem::SaveData().soundState);
    EXPECT_FALSE(audio.soundSource->mute());
}

TEST_F(OverlayPanelsTest, EveryWayOutOfTheSettingsClosesThemAndTheBackdrop) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"close button", [&] { Tap(*settings().closeButtons[0]); }},
        {"tap beside the card", [&] { TapAt(BesideTheCard); }},
        {"back key", [&] { PressBack(); }},
    };
    // Each round opens the settings again, so every way out must also leave them able to reopen.
    for (const auto& c : cases) {
        OpenSettings();
        ASSERT_TRUE(settings().uiPanelState());
        c.close();
        // No time has passed since the press: panel and backdrop give up their state at once, and
        // only the sliding object lingers until the Advance below.
        EXPECT_FALSE(settings().uiPanelState()) << c.name;
        EXPECT_FALSE(backdrop->uiPanelState()) << c.name;
        Advance(0.5);
        EXPECT_FALSE(Visible(&settings())) << c.name;
        EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << c.name;
    }
}

TEST_F(OverlayPanelsTest, ATapOnTheCardItselfKeepsTheSettingsOpen) {
    OpenSettings();
    // This point is 60 above the panel's own position, on the card. The same tap at BesideTheCard
    // closes the settings, so the place alone decides.
    TapAt(engine::GetRectTransform(settings().gameObject())->position().xy() + Vector2{0, 60});
    EXPECT_TRUE(settings().uiPanelState());
}

TEST_F(OverlayPanelsTest, RateUsFromTheSettingsReplacesThemAndClosesToTheMenuWithoutBackdrop) {
    OpenSettings();
    Tap(*settings().rateUs);
    EXPECT_TRUE(rateUs().uiPanelState());
    EXPECT_FALSE(settings().uiPanelState());
    // One tap closes the settings and opens rate-us, so the backdrop has to outlast the handover
    // and go only with the last overlay.
    EXPECT_TRUE(backdrop->uiPanelState()) << "another overlay is still up";
    Advance(0.5);
    EXPECT_FALSE(Visible(&settings()));
    Tap(*rateUs().closeButtons[0]);
    EXPECT_FALSE(backdrop->uiPanelState());
    Advance(0.5);
    EXPECT_FALSE(Visible(&rateUs()));
    EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
}

// --- rate-us ---

TEST_F(OverlayPanelsTest, AStarRecordsTheRatingLightsUpToItselfAndOnlyHighStarsOpenTheStorePage) {
    struct Case {
        int star;
        bool opensStore;
    };
    // Stars are counted from zero: 1 is the highest that stays in the game and 2 the lowest that
    // opens the page. Star 2 therefore lights three images.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        // The rating flag and the link list still hold the last round's result, which would let
        // this round pass without a press.
        SaveSystem::SaveData().gotRate = false;
        openedUrls.clear();
        OpenRateUs();
        EXPECT_EQ(LitStars(), 0);
        Tap(*rateUs().stars[static_cast<std::size_t>(c.star)]);
        EXPECT_TRUE(SaveSystem::SaveData().gotRate) << "star " << c.star;
        EXPECT_EQ(LitStars(), c.star + 1) << "star " << c.star;
        // The count alone would accept the wrong images being lit, so each one is checked against
        // its index.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rateUs().starImages[static_cast<std::size_t>(i)]->sprite() == rateUs().onStar,
                      i <= c.star);
        if (c.opensStore)
            EXPECT_EQ(openedUrls,
                      std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.zorvek.fendra.lintor"});
        else
            EXPECT_TRUE(openedUrls.empty()) << "star " << c.star;
        // Waits for the panel to close itself, with 0.6 s to spare for sliding out, before the
        // next round opens it.
        Advance(ThankYouSequence() + 0.6);
        EXPECT_FALSE(rateUs().uiPanelState());
    }
}

TEST_F(OverlayPanelsTest, TheThankYouFadesInAndThePanelClosesItselfAfterTheSequence) {
    OpenRateUs();
    Tap(*rateUs().stars[1]);
    EXPECT_EQ(ThankYouAlpha(), 0);
    // Lands 0.05 s past the end of the fade, when the text must be fully opaque.
    Advance(rateUs().animationDelay + rateUs().animationTime + 0.05);
    EXPECT_FLOAT_EQ(ThankYouAlpha(), 1);
    // Together with the wait above this stops 0.1 s before the auto-close (0.05 - 0.15). The next
    // 0.2 s ends 0.1 s after it, so the closing moment is pinned from both sides.
    Advance(rateUs().hideDelay - 0.15);
    EXPECT_TRUE(rateUs().uiPanelState()) << "still waiting to close";
    Advance(0.2);
    EXPECT_FALSE(rateUs().uiPanelState());
    EXPECT_FALSE(backdrop->uiPanelState());
    EXPECT_TRUE(Visible(&rateUs())) << "sliding out";
    Advance(0.5);
    EXPECT_FALSE(Visible(&rateUs()));
}

TEST_F(OverlayPanelsTest, ASecondPressDuringTheThanksChangesNothing) {
    OpenRateUs();
    Tap(*rateUs().stars[4]);
    Advance(0.3);
    // Cleared by hand, so that a second recording would show up as true again.
    SaveSystem::SaveData().gotRate = false;
    Tap(*rateUs().stars[0]);
    // Had the second press on star 0 been taken, only one star would be lit.
    EXPECT_EQ(LitStars(), 5);
    EXPECT_FALSE(SaveSystem::SaveData().gotRate) << "the second press records nothing";
    EXPECT_EQ(openedUrls.size(), 1u);
}

TEST_F(OverlayPanelsTest, ClosingDuringTheThanksEndsItAndTheNextShowingStartsAfresh) {
    OpenRateUs();
    Tap(*rateUs().stars[3]);
    // Closes the panel 0.1 s after the fade was due to begin, while the sequence still has its
    // auto-close ahead.
    Advance(rateUs().animationDelay + 0.1);
    PressBack();
    Advance(0.5);
    ASSERT_FALSE(Visible(&rateUs()));
    OpenSettings();
    Tap(*settings().rateUs);
    Advance(0.5);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(ThankYouAlpha(), 0);
    // A whole sequence length passes after the reopening, longer than what the interrupted one had
    // left, so a leftover timer would have fired by now.
    Advance(ThankYouSequence() + 0.5);
    EXPECT_TRUE(rateUs().uiPanelState()) << "the closed sequence does not close the panel later";
    EXPECT_EQ(ThankYouAlpha(), 0);
    Tap(*rateUs().stars[0]);
    EXPECT_EQ(LitStars(), 1) << "a star is taken again";
}

TEST_F(OverlayPanelsTest, EveryWayOutOfTheRateUsOverlayClosesIt) {
    const std::vector<std::function<void()>> closes = {[&] { Tap(*rateUs().closeButtons[0]); },
                                                       [&] { TapAt(BesideTheCard); }, [&] { PressBack(); }};
    for (std::size_t i = 0; i < closes.size(); ++i) {
        OpenRateUs();
        closes[i]();
        EXPECT_FALSE(rateUs().uiPanelState()) << "way " << i;
        EXPECT_FALSE(SaveSystem::SaveData().gotRate) << "closing is no rating";
        // Lets the panel slide out before the next round opens it again.
        Advance(0.5);
    }
}

// --- mode tutorial ---

TEST_F(OverlayPanelsTest, TheTutorialMarksItsModeShownAtOnceAndExplainsThatMode) {
    // Nothing closes the panel between the rounds, so the Blitz round shows it while the Quiz one
    // is still up and must replace the text and restart the slide.
    for (GameplayType mode : {GameplayType::Quiz, GameplayType::Blitz}) {
        GameplayPanel::SetGameplayType(mode);
        // A reference into the save data, so the check after the show reads the value the show has
        // written.
        auto& info = SaveSystem::SaveData().GetGameplayLevelInfo(mode);
        ASSERT_FALSE(info.showedTutorial);
        controller->ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true);
        EXPECT_TRUE(info.showedTutorial);
        std::string expected;
        // Keeps the first entry for the mode, should the list hold more than one.
        for (const auto& entry : tutorial().tutorialInfos)
            if (entry.gameplayType == mode && expected.empty()) expected = entry.tutorialText;
        // Guards the comparison below: with no entry found, an empty label would match an empty
        // expectation.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(tutorial().tutorialText->text(), expected);
        EXPECT_EQ(Position(&tutorial()), (Vector2{-1080, 0})) << "it enters from the left";
        Advance(0.5);
    }
    // Showing the other two modes must not mark the classic tutorial as seen.
    EXPECT_FALSE(SaveSystem::SaveData().clasicGameplayLevelInfo.showedTutorial);
}

TEST_F(OverlayPanelsTest, TheBackKeyLeavesTheTutorialOpenAndItsConfirmStartsTheMode) {
    GameplayPanel::SetGameplayType(GameplayType::Blitz);
    controller->ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true);
    Advance(0.5);
    PressBack();
    EXPECT_TRUE(tutorial().uiPanelState());
    // The key must do neither thing: close the tutorial or start the mode behind it.
    EXPECT_EQ(gameplay->shows, 0);
    Tap(*tutorial().confirmButton);
    // The mode starts with the tap itself, exactly once, while the tutorial still has its slide
    // out to run.
    EXPECT_EQ(gameplay->shows, 1);
    EXPECT_FALSE(tutorial().uiPanelState());
    Advance(0.5);
    EXPECT_EQ(Position(&tutorial()), (Vector2{-1080, 0})) << "it leaves to the left";
    EXPECT_FALSE(Visible(&tutorial()));
    EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
}

TEST_F(OverlayPanelsTest, ATutorialWithoutATextForTheModeFails) {
    // Removes every Quiz entry, so the lookup for the chosen mode finds nothing and the show
    // throws instead of opening with a blank or foreign text.
    std::erase_if(tutorial().tutorialInfos, [](const TutorialPanel::TutorialInfo& info) {
        return info.gameplayType == GameplayType::Quiz;
    });
    GameplayPanel::SetGameplayType(GameplayType::Quiz);
    EXPECT_THROW(controller->ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true), std::out_of_range);
}
