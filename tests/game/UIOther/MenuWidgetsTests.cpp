// The main menu's pieces: the mode card, the settings button, the background changer, the splash
// logo, and the Classic progress bar with its cells.
#include <gtest/gtest.h>

#include "Levels/SaveSystem.h"
#include "UIOther/BackgroundChanger.h"
#include "UIOther/GameplayCard.h"
#include "UIOther/LogoFade.h"
#include "UIOther/ProgressBar.h"
#include "UIOther/SettingsButton.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "engine/core/Time.h"
#include "game/UIPanels/OverlaysFixture.h"
#include "scenes/Art.h"
#include "support/LogCapture.h"

using namespace std::chrono_literals;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// 2024-06-01 12:00:00 UTC.
constexpr std::int64_t SomeNoon = 1'717'243'200'000'000;

// Builds cards by hand under the fixture's menu and sets the clock itself, so the cooldown is
// exact to the tick and does not depend on when the test runs.
class MenuWidgetsTest : public OverlaysFixture {
protected:
    // The base class has already built the runtime when this body runs. The clock then stays at
    // noon until a test moves it.
    MenuWidgetsTest() { runtime.SetLocalTime(SomeNoon); }

    // A card with an open look holding the play button, a locked look, and a timer.
    GameplayCard* Card(GameplayType mode, int levelsToOpen) {
        // All parts are wired inside the callback, before Instantiate returns. A test reads the
        // locked text straight afterwards without a step, so nothing may be left to assign later.
        return engine::Instantiate([&] {
            auto* root =
                UiBuild::Box("Card", engine::GetRectTransform(menu->gameObject()), {0, 0}, {600, 400});
            auto* card = root->gameObject()->AddComponent<GameplayCard>();
            auto* open = UiBuild::StretchedObject("Open", root);
            auto* closed = UiBuild::StretchedObject("Closed", root);
            auto* play = UiBuild::TextButton("Play", open, {0, 0}, {300, 150}, "Играть", nullptr);
            // The timer sits under the open look, so closing that look hides it in the hierarchy
            // as well; its own activeSelf flag is separate.
            auto* timer = UiBuild::StretchedObject("Timer", open);
            card->open = open->gameObject();
            card->closed = closed->gameObject();
            card->playButton = play;
            card->timer = timer->gameObject();
            card->timerText = UiBuild::Label(timer, "", 60);
            card->levelsToOpenText = UiBuild::Label(closed, "", 48);
            card->gameplayType = mode;
            card->levelsToOpen = levelsToOpen;
            return card;
        });
    }
    static void SetClassicRecord(int record) {
        // Goes through the setter and not the field, because enabled cards follow the change event
        // it raises.
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(record);
    }
    static DateTime Now() { return engine::Time::Now(); }
    static DateTime Ago(TimeSpan span) {
        // Ticks and the span's count share one unit, so they subtract directly. The kind is Local
        // to match the clock the cards read.
        return DateTime(Now().Ticks() - span.count(), engine::DateTimeKind::Local);
    }
    static void Completed(GameplayType mode, DateTime when) {
        SaveSystem::SaveData().GetGameplayLevelInfo(mode).lastCompleteTime = when;
    }
    // Cooling and Playable are not opposites: a card showing both the timer and the button, or
    // neither, is in neither state. Tests therefore check both.
    static bool Cooling(const GameplayCard* card) {
        return card->timer->activeSelf() && !card->playButton->gameObject()->activeSelf();
    }
    static bool Playable(const GameplayCard* card) {
        // activeInHierarchy also requires the parents to be active, so a card on a hidden menu is
        // not playable.
        return card->open->activeInHierarchy() && card->playButton->gameObject()->activeSelf() &&
               !card->timer->activeSelf();
    }
};

}  // namespace

// --- mode card ---

TEST_F(MenuWidgetsTest, ACardOpensWhenTheClassicRecordReachesItsLevel) {
    SetClassicRecord(4);
    auto* card = Card(GameplayType::Quiz, 5);
    runtime.Step(FrameTime);
    EXPECT_FALSE(card->isPanelOpen());
    EXPECT_FALSE(card->open->activeSelf());
    EXPECT_TRUE(card->closed->activeSelf());
    EXPECT_EQ(card->levelsToOpenText->text(), "Пройдите 5 уровней");
    SetClassicRecord(5);
    // No frame has run since the record changed, so the card can have opened only through the
    // event.
    EXPECT_TRUE(card->isPanelOpen()) << "through the record's change event";
    EXPECT_TRUE(card->open->activeSelf());
    EXPECT_FALSE(card->closed->activeSelf());
    // The choice between timer and play button is checked after a frame, once the card has had its
    // update.
    runtime.Step(FrameTime);
    EXPECT_TRUE(Playable(card));
}

TEST_F(MenuWidgetsTest, TheLockedLookAsksForItsLevelsWithTheNounInTheFormTheNumberTakes) {
    SetClassicRecord(0);
    const struct Case {
        int levelsToOpen;
        // Russian picks the noun form by the last digits: 1 and 21 take уровень, 2 and 24 take
        // уровня, 5 takes уровней. 11 also takes уровней although it ends in 1, because 11 to 14
        // are an exception.
        const char* text;
    } cases[] = {{1, "Пройдите 1 уровень"}, {2, "Пройдите 2 уровня"}, {5, "Пройдите 5 уровней"},
                 {11, "Пройдите 11 уровней"}, {21, "Пройдите 21 уровень"}, {24, "Пройдите 24 уровня"}};
    for (const Case& c : cases) {
        auto* card = Card(GameplayType::Quiz, c.levelsToOpen);
        EXPECT_EQ(card->levelsToOpenText->text(), c.text);
        // The card goes before the next is built, so the cards of earlier cases do not pile up
        // under the menu.
        engine::Object::Destroy(card->gameObject());
    }
}

TEST_F(MenuWidgetsTest, ADisabledCardCatchesUpWithTheRecordWhenEnabledAgain) {
    SetClassicRecord(4);
    auto* card = Card(GameplayType::Blitz, 5);
    card->SetEnabled(false);
    SetClassicRecord(9);
    // A record of 9 is past the 5 that the card needs, but while disabled it does not hear the
    // event. Enabling has to read the record afresh.
    EXPECT_FALSE(card->isPanelOpen());
    card->SetEnabled(true);
    EXPECT_TRUE(card->isPanelOpen());
}

TEST_F(MenuWidgetsTest, ACardCoolsDownForTwelveHoursAfterItsModesLevelEnd) {
    // Above the 10 levels the card asks for, so only the cooldown decides its state.
    SetClassicRecord(20);
    auto* card = Card(GameplayType::Blitz, 10);
    struct Case {
        TimeSpan elapsed;
        bool cooling;
        const char* shown;
    };
    // Shown is 12 hours less the elapsed time, cut down to whole seconds: after 100 ms, 11:59:59.9
    // remains and reads 11 : 59 : 59. At exactly 12 h the card still rests at zero; a sixtieth of
    // a second later it is open.
    const Case cases[] = {
        {1s, true, "11 : 59 : 59"},
        {100ms, true, "11 : 59 : 59"},
        {5h + 30min + 15s, true, "06 : 29 : 45"},
        {12h, true, "00 : 00 : 00"},
        {12h + TimeSpan(1s) / 60, false, ""},
        {30 * 24h, false, ""},
    };
    for (const auto& c : cases) {
        // Time stays put and the completion moves back instead, so the cases are independent of
        // one another and of their order.
        Completed(GameplayType::Blitz, Ago(c.elapsed));
        runtime.Step(FrameTime);
        EXPECT_EQ(Cooling(card), c.cooling) << c.elapsed.count();
        EXPECT_EQ(Playable(card), !c.cooling) << c.elapsed.count();
        // The timer's text has no meaning once the timer is hidden, so it is compared only while
        // cooling.
        if (c.cooling) {
            EXPECT_EQ(card->timerText->text(), c.shown);
        }
    }
}

TEST_F(MenuWidgetsTest, TheTimerRunsWithTheClockAndTheOtherModesLevelEndDoesNotCoolTheCard) {
    SetClassicRecord(20);
    auto* quiz = Card(GameplayType::Quiz, 5);
    Completed(GameplayType::Blitz, Ago(1h));
    runtime.Step(FrameTime);
    EXPECT_TRUE(Playable(quiz)) << "a mode never completed is never cooling";
    // Two seconds of the twelve hours are left.
    Completed(GameplayType::Quiz, Ago(11h + 59min + 58s));
    runtime.Step(FrameTime);
    EXPECT_EQ(quiz->timerText->text(), "00 : 00 : 02");
    runtime.SetLocalTime(SomeNoon + 1'000'000);
    runtime.Step(FrameTime);
    EXPECT_EQ(quiz->timerText->text(), "00 : 00 : 01");
    // Three seconds on, the rest ended one second ago. Two seconds on would not do, as a card with
    // exactly zero left is still cooling.
    runtime.SetLocalTime(SomeNoon + 3'000'000);
    runtime.Step(FrameTime);
    EXPECT_TRUE(Playable(quiz));
}

TEST_F(MenuWidgetsTest, ALockedCardShowsNoTimerWhileItsModeRests) {
    SetClassicRecord(3);
    auto* card = Card(GameplayType::Quiz, 5);
    Completed(GameplayType::Quiz, Ago(1h));
    runtime.Step(FrameTime);
    // activeSelf and not activeInHierarchy: the timer itself has to be off, not merely hidden by
    // the closed look above it.
    EXPECT_FALSE(card->timer->activeSelf());
    EXPECT_FALSE(card->open->activeSelf()) << "the locked look hides the play button";
}

TEST_F(MenuWidgetsTest, ACompletionTimeAfterNowRestsTheModeTwelveHoursFromNowAtMost) {
    SetClassicRecord(20);
    auto* card = Card(GameplayType::Blitz, 10);
    LogCapture log;
    // The clock was set back by 14 hours after the run: 26 hours by the old rule.
    Completed(GameplayType::Blitz,
              DateTime(Now().Ticks() + TimeSpan(14h).count(), engine::DateTimeKind::Local));
    // The frame finds a completion 14 hours ahead, which would leave 14 + 12 = 26 hours. It moves
    // the stored time back to now, so exactly 12 hours remain.
    runtime.Step(FrameTime);
    EXPECT_TRUE(Cooling(card));
    EXPECT_EQ(card->timerText->text(), "12 : 00 : 00");
    // The saved record itself is corrected, not just the display; later frames then see an
    // ordinary time and have nothing more to log.
    EXPECT_EQ(SaveSystem::SaveData().blitzGameplayLevelInfo.lastCompleteTime, Now());
    EXPECT_EQ(log.Count("lies in the future"), 1);
    // Ninety seconds later the count has gone from 12:00:00 to 11:58:30, so it runs on from the
    // corrected time and is not reset each frame.
    runtime.SetLocalTime(SomeNoon + 90'000'000);
    runtime.Step(FrameTime);
    EXPECT_EQ(card->timerText->text(), "11 : 58 : 30");
    EXPECT_EQ(log.Count("lies in the future"), 1) << "said once";
}

TEST_F(MenuWidgetsTest, FormattedTimesKeepEveryHourAndNeverGoBelowZero) {
    struct Case {
        TimeSpan span;
        const char* shown;
    };
    // Hours are not wrapped into days, so 26 h stays 26 and 100 h takes three digits. Fractions
    // are cut off, so 59.999 s reads 59, and a negative span shows zero.
    const Case cases[] = {
        {0s, "00 : 00 : 00"},  {59s + 999ms, "00 : 00 : 59"}, {9h + 8min + 7s, "09 : 08 : 07"},
        {26h, "26 : 00 : 00"}, {100h + 1s, "100 : 00 : 01"},  {-5s, "00 : 00 : 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameplayCard::FormatTime(c.span), c.shown);
}

TEST_F(MenuWidgetsTest, PlayingACardChoosesItsModeAndShowsTheTutorialOnlyTheFirstTime) {
    SetClassicRecord(20);
    auto* card = Card(GameplayType::Quiz, 5);
    runtime.Step(FrameTime);
    // Starts from another mode, so finding Quiz afterwards proves that the tap chose it.
    GameplayPanel::SetGameplayType(GameplayType::Classic);
    Tap(*card->playButton);
    EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Quiz);
    EXPECT_TRUE(overlays.tutorial->uiPanelState());
    // The tutorial stands between the tap and the game: the panel is not shown until the confirm
    // button is tapped.
    EXPECT_EQ(gameplay->shows, 0);
    // Marked when the tutorial appears, before it is confirmed.
    EXPECT_TRUE(SaveSystem::SaveData().quizGameplayLevelInfo.showedTutorial);
    Tap(*overlays.tutorial->confirmButton);
    EXPECT_EQ(gameplay->shows, 1);
    Advance(0.5);
    // Back to the menu for the second tap; with the mark set, the same card now leads to the game
    // without the tutorial.
    controller->ShowMainPanel(MainPanelType::MainMenu, true, false);
    Tap(*card->playButton);
    EXPECT_EQ(gameplay->shows, 2) << "straight into the mode";
    EXPECT_FALSE(overlays.tutorial->uiPanelState());
}

// --- settings button ---

TEST_F(MenuWidgetsTest, TheSettingsButtonOpensTheSettingsOverTheMenu) {
    auto* button = engine::Instantiate([&] {
        auto* b = UiBuild::TextButton("SettingsButton", engine::GetRectTransform(menu->gameObject()),
                                      {0, 700}, {200, 200}, "", nullptr);
        b->gameObject()->AddComponent<SettingsButton>()->button = b;
        return b;
    });
    runtime.Step(FrameTime);
    Tap(*button);
    EXPECT_TRUE(overlays.settings->uiPanelState());
    EXPECT_TRUE(backdrop->uiPanelState());
    // The main panel does not count as the only one shown while the settings lie over it.
    EXPECT_FALSE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
}

// --- background ---

TEST_F(MenuWidgetsTest, TheBackgroundChangesEveryFifthClassicLevelAndStartsAgainAfterTheLast) {
    const std::vector<engine::SpritePtr> pictures = {Art::Get("background_0"), Art::Get("background_1"),
                                                     Art::Get("background_2"), Art::Get("background_3")};
    auto* changer = engine::Instantiate([&] {
        auto* rect = UiBuild::StretchedObject("Background", canvas);
        auto* c = rect->gameObject()->AddComponent<BackgroundChanger>();
        c->image = rect->gameObject()->AddComponent<engine::UIImage>();
        c->backgroundImages = pictures;
        return c;
    });
    // Set before the first frame, so the changer has to pick the second picture by itself, without
    // an event.
    SetClassicRecord(6);
    runtime.Step(FrameTime);
    EXPECT_EQ(changer->image->sprite(), pictures[1]) << "when it starts";
    struct Case {
        int record;
        int picture;
    };
    // The pictures follow (record - 1) / 5, cut towards zero and wrapped into 0 to 3. Record 10
    // gives 9 / 5 = 1, record 21 gives 4, which wraps to 0, and -7 gives -8 / 5 = -1, which wraps
    // to 3. Record 0 gives 0.
    for (const Case c :
         {Case{0, 0}, {1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {16, 3}, {21, 0}, {26, 1}, {-7, 3}}) {
        SetClassicRecord(c.record);
        BackgroundChanger::OnBackgroundChangeNeeded.Invoke();
        EXPECT_EQ(changer->image->sprite(), pictures[static_cast<std::size_t>(c.picture)])
            << "record " << c.record;
    }
    // The loop ended on picture 3. Record 11 would call for picture 2, so staying on 3 shows that
    // the event was not heard.
    changer->SetEnabled(false);
    SetClassicRecord(11);
    BackgroundChanger::OnBackgroundChangeNeeded.Invoke();
    EXPECT_EQ(changer->image->sprite(), pictures[3]) << "a disabled changer does not listen";
}

// --- splash logo ---

TEST_F(MenuWidgetsTest, TheSplashLogoFadesInOverTwoSeconds) {
    auto* logo = engine::Instantiate([&] {
        auto* rect = UiBuild::Box("Logo", canvas, {0, 0}, {400, 400});
        auto* image = UiBuild::Picture(rect, "star", {1, 1, 1, 0});
        rect->gameObject()->AddComponent<LogoFade>()->logo = image;
        return image;
    });
    // Halfway through, an even fade would stand at 0.5; more than that means it starts fast and
    // slows down.
    Advance(1.0);
    EXPECT_GT(logo->color().a, 0.5f) << "eased out";
    EXPECT_LT(logo->color().a, 1.0f);
    // The total is now 2.05 s, just past the end of the fade, so the alpha has to have landed on
    // 1.
    Advance(1.05);
    EXPECT_FLOAT_EQ(logo->color().a, 1.0f);
}

// --- progress bar ---

namespace {

// A bar of five cells wired by hand, with empty labels and ticks that the bar fills in from the
// Classic record.
class ProgressBarTest : public OverlaysFixture {
protected:
    ProgressBarTest() {
        bar = engine::Instantiate([&] {
            auto* rect = UiBuild::Box("Bar", canvas, {0, 0}, {900, 150});
            auto* b = rect->gameObject()->AddComponent<ProgressBar>();
            for (int i = 0; i < 5; ++i) {
                // The cells are centred on the bar, 180 apart: -360, -180, 0, 180 and 360.
                auto* cellRect = UiBuild::Box("Cell", rect, {-360.0f + 180 * i, 0}, {150, 150});
                auto* cell = cellRect->gameObject()->AddComponent<ProgressBarCell>();
                cell->checkmark = UiBuild::Box("Tick", cellRect, {0, 0}, {100, 100});
                cell->dayNumber = UiBuild::Label(cellRect, "", 40);
                b->progressBarCells.push_back(cell);
            }
            return b;
        });
    }
    ProgressBarCell& Cell(int i) { return *bar->progressBarCells[static_cast<std::size_t>(i)]; }
    std::string Labels() {
        std::string labels;
        // Joined by single spaces with none in front, to match texts such as "6 7 8 9 10".
        for (int i = 0; i < 5; ++i) labels += (i ? " " : "") + Cell(i).dayNumber->text();
        return labels;
    }
    int Ticked() {
        int ticked = 0;
        // Each active tick adds 1, as a bool converts to 0 or 1.
        for (int i = 0; i < 5; ++i) ticked += Cell(i).checkmark->gameObject()->activeSelf();
        return ticked;
    }
    ProgressBar* bar = nullptr;
};

}  // namespace

TEST_F(ProgressBarTest, EachRowOfFiveIsNumberedAndTickedByTheClassicRecord) {
    struct Case {
        int record;
        int progress;
        const char* labels;
    };
    // Progress is the remainder of (record - 2) by 5, and 0 below record 2. Record 11 gives 9, so
    // one full row is past and 4 ticks show on 6 to 10; record 12 gives 10, so the row moves on to
    // 11 with no ticks.
    const Case cases[] = {
        {1, 0, "1 2 3 4 5"},  {2, 0, "1 2 3 4 5"},   {5, 3, "1 2 3 4 5"},       {6, 4, "1 2 3 4 5"},
        {7, 0, "6 7 8 9 10"}, {11, 4, "6 7 8 9 10"}, {12, 0, "11 12 13 14 15"}, {0, 0, "1 2 3 4 5"},
    };
    for (const auto& c : cases) {
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(c.record);
        EXPECT_EQ(ProgressBar::Progress(), c.progress) << "record " << c.record;
        // The same bar serves all cases, so going from record 6 to 7 also proves that the four old
        // ticks are cleared.
        bar->InitProgressBar();
        EXPECT_EQ(Labels(), c.labels) << "record " << c.record;
        EXPECT_EQ(Ticked(), c.progress) << "record " << c.record;
        for (int i = 0; i < 5; ++i) {
            const bool ticked = i < c.progress;
            // An unticked cell rests at scale 0, which is where the animation of a new tick
            // begins.
            EXPECT_EQ(Cell(i).checkmark->localScale().x, ticked ? 1.0f : 0.0f);
        }
    }
}

TEST_F(ProgressBarTest, ThisLevelsCellTicksWithAnOvershoot) {
    SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(5);
    bar->InitProgressBar();
    // Record 5 leaves cells 0 to 2 ticked, so the next one, index 3, is the cell that animates.
    bar->AddProgress();
    EXPECT_TRUE(Cell(3).checkmark->gameObject()->activeSelf());
    // Active at once but still at scale 0: the growth comes with the frames that follow.
    EXPECT_EQ(Cell(3).checkmark->localScale().x, 0.0f);
    float largest = 0;
    for (int i = 0; i < 24; ++i) {
        runtime.Step(FrameTime);
        // The overshoot passes within a few frames, so the largest scale seen is kept and not just
        // the final one.
        largest = std::max(largest, Cell(3).checkmark->localScale().x);
    }
    EXPECT_GT(largest, 1.02f) << "it overshoots";
    EXPECT_FLOAT_EQ(Cell(3).checkmark->localScale().x, 1.0f) << "and settles by 0.375 s";
    EXPECT_FALSE(Cell(4).checkmark->gameObject()->activeSelf());
}
