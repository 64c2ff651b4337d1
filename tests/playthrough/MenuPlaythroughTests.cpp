// The way into the game through the real scenes: the splash, the main menu's mode cards and
// settings button, the settings, rate-us and mode tutorial overlays, and their pictures on every
// screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/BackgroundChanger.h"
#include "UIOther/GameplayCard.h"
#include "UIOther/LogoFade.h"
#include "UIOther/MainCanvas.h"
#include "UIOther/SettingsButton.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Time.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "playthrough/PictureChecks.h"
#include "scenes/Art.h"
#include "scenes/ToggleIcon.h"
#include "scenes/UiBuild.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

using namespace std::chrono_literals;

namespace {

// A panel in the middle of its fade still counts as visible, since any alpha above zero does. The
// panel's own object must carry the CanvasGroup.
bool Visible(const engine::Component& panel) {
    return panel.GetComponent<engine::CanvasGroup>()->alpha() > 0;
}

UIPanelsController& Panels() {
    return UIPanelsController::Instance();
}

// The game on its second launch, waiting on the menu, with the Classic record given.
class MenuGame {
public:
    explicit MenuGame(int classicRecord = 0, engine::Vector2Int screen = GameHarness::Portrait)
        : game(screen) {
        // The record is written after the restart, into the save data of the launch under test,
        // and the step then lets the cards take it up before a test looks at them.
        game.restart();
        RecordOpenedUrls();
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(classicRecord);
        game.step();
    }

    // Searches the running scene at each call. A card found before a restart belongs to the old
    // scene, so tests call this again afterwards instead of keeping the reference.
    GameplayCard& card(GameplayType mode) {
        for (auto* card : game.runtime().FindObjectsOfType<GameplayCard>())
            if (card->gameplayType == mode) return *card;
        throw std::runtime_error("No card for the mode");
    }
    SettingsPanel& settings() { return game.get<SettingsPanel>(); }
    RateUsPanel& rateUs() { return game.get<RateUsPanel>(); }
    TutorialPanel& tutorial() { return game.get<TutorialPanel>(); }

    // Returns with the opening animation over: the wait is 0.1 longer than the animation, so taps
    // and pictures that follow meet a panel at rest.
    void openSettings() {
        game.tap(*game.get<SettingsButton>().button);
        game.advance(UIPanel::AnimationTime + 0.1);
    }
    // The local clock the game sees, as a date.
    engine::DateTime now() const { return engine::Time::Now(); }
    // Sets the mode's last level end to the game's own clock minus the span. 1s means a second
    // ago, while a negative span lies ahead: -14h puts the level end fourteen hours into the
    // future.
    void completedAgo(GameplayType mode, engine::TimeSpan span) {
        SaveSystem::SaveData().GetGameplayLevelInfo(mode).lastCompleteTime =
            engine::DateTime(now().Ticks() - span.count(), engine::DateTimeKind::Local);
    }
    // Keeps openedUrls as it was, so addresses recorded before the restart stay in the list. The
    // opener is set again for the new launch, as in the constructor.
    void restart() {
        game.restart();
        RecordOpenedUrls();
    }

    GameHarness game;
    std::vector<std::string> openedUrls;

private:
    void RecordOpenedUrls() {
        // The lambda holds a pointer to this object, so a MenuGame has to stay where it was built;
        // a copy would still record into the first one's list.
        engine::UrlOpener::OverrideOpener([this](std::string_view url) { openedUrls.emplace_back(url); });
    }
};

// Asks for the timer to be shown and the play button to be hidden. A card that shows both or
// neither is neither Cooling nor Playable, so a half-switched card fails whichever of the two a
// test expects.
bool Cooling(const GameplayCard& card) {
    return card.timer->activeInHierarchy() && !card.playButton->gameObject()->activeInHierarchy();
}
bool Playable(const GameplayCard& card) {
    return card.playButton->gameObject()->activeInHierarchy() && !card.timer->activeInHierarchy();
}
// Looks at the two objects' own switches and not at their parents, unlike the two checks above, so
// the answer does not depend on whether the menu around the card is shown.
bool Locked(const GameplayCard& card) {
    return card.closed->activeSelf() && !card.open->activeSelf();
}

}  // namespace

// --- start-up ---

TEST(SplashTest, TheEmblemFadesInDuringStartUpAndGoesWithTheStartUpScene) {
    // With false the test calls boot() itself and can look at the splash from its first frame,
    // where the emblem must still be nearly transparent.
    GameHarness game(GameHarness::Portrait, false);
    game.boot();
    game.step();
    auto& splash = game.get<LogoFade>();
    EXPECT_LT(splash.logo->color().a, 0.1f);
    game.advance(1.4);
    EXPECT_GT(splash.logo->color().a, 0.8f);
    const auto image = game.screenshot("splash.png");
    EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*splash.logo), engine::Color::White(), 0.3f),
              0.1)
        << "the emblem's letter tiles show";
    // The splash reference must not be used from here on: the emblem goes with its scene, which
    // the null result of the search below confirms.
    ASSERT_TRUE(game.run_until([&] { return game.inMainScene(); }, 3));
    game.step();
    EXPECT_EQ(game.find<LogoFade>(), nullptr);
}

// Halfway in, the emblem and the name are one picture at one alpha: the word's capsule is the same
// colour over a letter tile as over the gap between tiles, and the name is as far in as the emblem.
TEST(SplashTest, TheEmblemAndItsNameFadeAsOnePicture) {
    GameHarness game(GameHarness::Portrait, false);
    game.boot();
    game.advance(0.8);
    auto& splash = game.get<LogoFade>();
    // The comparison only means something part of the way in. Near zero the picture hardly shows,
    // and near one the capsule would cover the tiles even if the two faded separately, so the
    // alpha has to lie between 0.3 and 0.8.
    const float alpha = splash.logo->color().a;
    ASSERT_GT(alpha, 0.3f);
    ASSERT_LT(alpha, 0.8f);
    // The name is a sibling of the emblem, so it is looked up through their common parent, and its
    // alpha must be the very same number.
    const auto* wordmark = splash.gameObject()->parent()->FindChild("Wordmark");
    ASSERT_NE(wordmark, nullptr);
    EXPECT_FLOAT_EQ(wordmark->GetComponent<engine::Text>()->color().a, alpha);

    const auto image = game.screenshot("splash-mid-fade.png");
    const auto box = game.ScreenRectOf(*splash.logo);
    const auto at = [&](float x, float y) {  // fractions of the emblem, from its top-left corner
        // Turns a fraction of the emblem into a pixel. With a box from 170 to 370, x = 0.34 gives
        // 170 + 68 = 238.
        return image.GetPixel(box.left + static_cast<int>(x * float(box.right - box.left)),
                              box.top + static_cast<int>(y * float(box.bottom - box.top)));
    };
    // Across the capsule: over a tile, over the gap beside it, over the next tile.
    const engine::Color samples[] = {at(0.34f, 0.57f), at(0.38f, 0.61f), at(0.42f, 0.65f)};
    // Sums the differences of the three channels against the first sample. A difference of 0.01 in
    // each channel adds up to 0.03 and passes; 0.02 in each gives 0.06 and fails.
    for (const engine::Color& sample : samples) {
        const engine::Color& first = samples[0];
        EXPECT_LT(std::abs(sample.r - first.r) + std::abs(sample.g - first.g) + std::abs(sample.b - first.b),
                  0.04f)
            << "the tiles show through the capsule";
    }
}

// --- mode cards ---

TEST(ModeCardsTest, EachCardOpensAtItsClassicRecordThroughTheRecordsChange) {
    // Four is one short of what the Quiz card asks for, so raising the record to 5 below crosses
    // exactly one card's threshold and must leave Blitz, which asks for 10, locked.
    MenuGame menu(4);
    auto& quiz = menu.card(GameplayType::Quiz);
    auto& blitz = menu.card(GameplayType::Blitz);
    EXPECT_TRUE(Locked(quiz));
    EXPECT_EQ(quiz.levelsToOpenText->text(), "Пройдите 5 уровней");
    EXPECT_TRUE(Locked(blitz));
    EXPECT_EQ(blitz.levelsToOpenText->text(), "Пройдите 10 уровней");
    // The record changes while the cards are already on the screen, and one frame must be enough
    // for them to follow it.
    SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(5);
    menu.game.step();
    EXPECT_TRUE(Playable(quiz));
    EXPECT_TRUE(Locked(blitz));
    menu.restart();
    EXPECT_TRUE(Playable(menu.card(GameplayType::Quiz))) << "the record is kept";
}

TEST(ModeCardsTest, ACardRestsTwelveHoursAfterItsModesLevelEndWithARunningTimer) {
    MenuGame menu(12);
    auto& blitz = menu.card(GameplayType::Blitz);
    // A level end one second ago leaves 11:59:59. The step takes a little more off, and the timer
    // drops the fraction, so it reads 11:59:58; two seconds later it reads 11:59:56.
    menu.completedAgo(GameplayType::Blitz, 1s);
    menu.game.step();
    EXPECT_TRUE(Cooling(blitz));
    EXPECT_EQ(blitz.timerText->text(), "11 : 59 : 58");
    EXPECT_TRUE(Playable(menu.card(GameplayType::Quiz))) << "the other mode does not rest";
    menu.game.advance(2.0);
    EXPECT_EQ(blitz.timerText->text(), "11 : 59 : 56") << "the clock runs with the frames";

    // One second of rest is left. Advancing a second less half a frame leaves half a frame, which
    // reads as zero but still rests; two more frames pass the end by one and a half.
    menu.completedAgo(GameplayType::Blitz, 12h - 1s);
    menu.game.advance(1.0 - GameHarness::FrameTime / 2);
    EXPECT_TRUE(Cooling(blitz));
    EXPECT_EQ(blitz.timerText->text(), "00 : 00 : 00") << "at twelve hours it still rests";
    menu.game.advance(2 * GameHarness::FrameTime);
    EXPECT_TRUE(Playable(blitz)) << "a tick after twelve hours it opens";
}

TEST(ModeCardsTest, AClockSetBackBeforeTheLastLevelEndRestsTheModeNoLongerThanTwelveHours) {
    MenuGame menu(12);
    auto& quiz = menu.card(GameplayType::Quiz);
    // The level end lies fourteen hours ahead of the clock. Counting twelve hours from it would
    // make a rest of 26 hours, so the timer has to start at 12:00:00 instead.
    menu.completedAgo(GameplayType::Quiz, -14h);
    menu.game.step();
    EXPECT_TRUE(Cooling(quiz));
    EXPECT_EQ(quiz.timerText->text(), "12 : 00 : 00");
    menu.restart();
    EXPECT_TRUE(Cooling(menu.card(GameplayType::Quiz)));
    // Only the hours are compared, because the exact time a restart takes does not matter: a rest
    // that kept running has dropped below twelve hours, while one begun afresh would read 12
    // again.
    EXPECT_EQ(menu.card(GameplayType::Quiz).timerText->text().substr(0, 2), "11") << "the rest started then";
}

TEST(ModeCardsTest, AnOpenCardShowsTheTutorialOnceThenGoesStraightIntoItsMode) {
    MenuGame menu(10);
    auto& quiz = menu.card(GameplayType::Quiz);
    // The mode is chosen by this tap already, and the tutorial is marked as shown when it appears,
    // not when it is confirmed. Both are checked before the confirm button is touched.
    menu.game.tap(*quiz.playButton);
    EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Quiz);
    ASSERT_TRUE(menu.tutorial().uiPanelState());
    EXPECT_TRUE(SaveSystem::SaveData().quizGameplayLevelInfo.showedTutorial);
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    // The back key must neither close the tutorial nor fall through to the menu below it, where it
    // would quit the game.
    menu.game.back();
    EXPECT_TRUE(menu.tutorial().uiPanelState()) << "the back key leaves the tutorial alone";
    EXPECT_FALSE(menu.game.runtime().quitRequested());
    menu.game.tap(*menu.tutorial().confirmButton);
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::Gameplay));

    // Returns to the menu within the same launch. The tutorial is now marked as shown, so the
    // second tap must lead to the gameplay panel with no confirm in between.
    Panels().ShowMainPanel(MainPanelType::MainMenu, true, false);
    menu.game.step();
    menu.game.tap(*quiz.playButton);
    EXPECT_FALSE(menu.tutorial().uiPanelState());
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
}

TEST(ModeCardsTest, EachOpenCardLeadsThroughItsTutorialIntoItsOwnMode) {
    struct Case {
        GameplayType mode;
        std::function<bool(const Gameplay*)> isMode;
    };
    // The cast looks at the class of the gameplay that really runs. A card that set the right mode
    // but started the other gameplay would pass a check of the mode alone.
    const Case cases[] = {
        {GameplayType::Quiz, [](const Gameplay* g) { return dynamic_cast<const QuizGameplay*>(g) != nullptr; }},
        {GameplayType::Blitz, [](const Gameplay* g) { return dynamic_cast<const BlitzGameplay*>(g) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A record of 12 is past both thresholds, 5 and 10, so both cards are open. The confirm
        // tap below relies on the tutorial not having been shown yet.
        MenuGame menu(12);
        menu.game.tap(*menu.card(c.mode).playButton);
        menu.game.advance(UIPanel::AnimationTime + 0.1);
        menu.game.tap(*menu.tutorial().confirmButton);
        menu.game.advance(UIPanel::AnimationTime + 0.1);
        EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
        EXPECT_TRUE(c.isMode(menu.game.get<GameplayPanel>().currentGameplay()));
        EXPECT_NE(menu.game.board(), nullptr) << "its board is in play";
    }
}

// --- settings and rate-us ---

namespace {

// The icons beside the sound and music switches, in that order.
std::vector<const engine::UIImage*> SwitchIcons(const GameHarness& game) {
    // The callers treat the icons alike, so what they check does not depend on the order in which
    // the search returns them.
    std::vector<const engine::UIImage*> icons;
    for (const auto* state : game.runtime().FindObjectsOfType<ToggleIcon>())
        icons.push_back(state->icon.get());
    return icons;
}

// The share of the rectangle's pixels drawn (away from the white card) in one picture and not in
// the other: a shape of its own, not only a colour of its own.
double ShapeDifference(const engine::Image& a, const engine::Image& b, GameHarness::PixelRect rect) {
    // A pixel counts as drawn when its distances from white add up to more than 0.5. A grey of 0.7
    // gives 0.9 and counts, one of 0.9 gives 0.3 and does not. An icon that only turns from a
    // strong colour to mid grey therefore keeps its shape here.
    const auto inked = [](engine::Color c) { return (1 - c.r) + (1 - c.g) + (1 - c.b) > 0.5f; };
    int differ = 0, total = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x, ++total)
            if (inked(a.GetPixel(x, y)) != inked(b.GetPixel(x, y))) ++differ;
    // An empty rectangle gives 0 and avoids a division by zero; a caller that asks for more than
    // some share then fails.
    return total ? static_cast<double>(differ) / total : 0;
}

}  // namespace

TEST(SettingsPlaythroughTest, TheSwitchesAreObeyedAtOnceAndKeptAcrossARestart) {
    MenuGame menu;
    menu.openSettings();
    ASSERT_TRUE(menu.settings().uiPanelState());
    EXPECT_TRUE(menu.settings().soundToggle->State());
    EXPECT_TRUE(menu.settings().musicToggle->State());
    const auto on = menu.game.screenshot("settings-on.png");
    // No time passes between these taps and the mute checks, so the switches must act on the audio
    // sources within the tap itself.
    menu.game.tap(*menu.settings().soundToggle);
    menu.game.tap(*menu.settings().musicToggle);
    EXPECT_TRUE(AudioManager::Instance().soundSource->mute());
    EXPECT_TRUE(AudioManager::Instance().musicSource->mute());
    const auto off = menu.game.screenshot("settings-off.png");
    const auto icons = SwitchIcons(menu.game);
    ASSERT_EQ(icons.size(), 2u);
    // The colour and the shape are checked apart: the accent must cover over a tenth of the icon
    // while on and almost vanish while off, and the drawn pixels must differ as well, so greying
    // alone is not enough.
    for (const engine::UIImage* icon : icons) {
        const auto rect = menu.game.ScreenRectOf(*icon);
        EXPECT_GT(GameHarness::ShareOfColor(on, rect, UiBuild::Accent, 0.2f), 0.1) << "on: the accent icon";
        EXPECT_LT(GameHarness::ShareOfColor(off, rect, UiBuild::Accent, 0.2f), 0.02) << "off: greyed";
        EXPECT_GT(ShapeDifference(on, off, rect), 0.03) << "off: an icon of its own (crossed out)";
    }
    menu.game.back();
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
    EXPECT_FALSE(menu.game.runtime().quitRequested()) << "the back key closed the overlay only";

    // The sources are checked before the settings are opened again, so the kept choice has to be
    // applied at start-up and not only once the panel reads it.
    menu.restart();
    EXPECT_TRUE(AudioManager::Instance().soundSource->mute());
    EXPECT_TRUE(AudioManager::Instance().musicSource->mute());
    menu.openSettings();
    EXPECT_FALSE(menu.settings().soundToggle->State());
    EXPECT_FALSE(menu.settings().musicToggle->State());
    const auto reopened = menu.game.screenshot("settings-off-after-restart.png");
    // No switch has been tapped since the restart, so the icons must have taken their look from
    // the saved state.
    for (const engine::UIImage* icon : SwitchIcons(menu.game))
        EXPECT_LT(GameHarness::ShareOfColor(reopened, menu.game.ScreenRectOf(*icon), UiBuild::Accent, 0.2f),
                  0.02)
            << "the overlay opens with the icons off, as its switches";
    menu.game.tap(*menu.settings().musicToggle);
    EXPECT_FALSE(AudioManager::Instance().musicSource->mute());
}

TEST(SettingsPlaythroughTest, TheBackKeyQuitsOnlyOnceTheSettingsHaveClosed) {
    // Made before the game, so that the log is captured from the first launch on; the quit message
    // must have come exactly once by the end.
    LogCapture log;
    MenuGame menu;
    menu.openSettings();
    menu.game.back();
    EXPECT_FALSE(menu.game.runtime().quitRequested());
    // The first back press only starts closing the overlay. Once its animation is over, the second
    // press reaches the menu and quits.
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    menu.game.back();
    EXPECT_TRUE(menu.game.runtime().quitRequested());
    EXPECT_EQ(log.Count("Quitting!"), 1);
}

TEST(RateUsPlaythroughTest, AHighRatingFromTheSettingsOpensTheStorePageThanksAndIsKept) {
    MenuGame menu(11);
    // The rate-us panel is reached from the settings only in the next steps; this makes sure that
    // the record of 11 leaves the question open to begin with.
    ASSERT_TRUE(RateUsPanel::CanAskForRate());
    menu.openSettings();
    menu.game.tap(*menu.settings().rateUs);
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    ASSERT_TRUE(menu.rateUs().uiPanelState());
    EXPECT_FALSE(menu.settings().uiPanelState());
    // The stars are counted from 0, so this is the fifth. Comparing the whole list below also
    // proves that the tap opened one address and no more.
    menu.game.tap(*menu.rateUs().stars[4]);
    EXPECT_EQ(menu.openedUrls, std::vector<std::string>{
                                   "https://play.google.com/store/apps/details?id=com.zorvek.fendra.lintor"});
    EXPECT_FALSE(RateUsPanel::CanAskForRate());
    // The panel closes by itself, with no tap from the test. The further wait lets the closing
    // animation end before the menu is expected to stand alone.
    ASSERT_TRUE(menu.game.run_until([&] { return !menu.rateUs().uiPanelState(); }, 5));
    menu.game.advance(UIPanel::AnimationTime + 0.1);
    EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << "no backdrop is left";

    menu.restart();
    EXPECT_TRUE(SaveSystem::SaveData().gotRate);
    EXPECT_FALSE(RateUsPanel::CanAskForRate());
}

// --- pictures ---

namespace {

// The name goes into the file names of the screenshots, so it is written with an x; the screen is
// in pixels, 540 by 960 being 9 to 16.
struct Shape {
    const char* name;
    engine::Vector2Int screen;
};
const Shape Shapes[] = {{"9x16", {540, 960}}, {"3x4", {768, 1024}}, {"9x21", {540, 1260}}};

// The component's rectangle lies whole on the screen.
void ExpectOnScreen(const engine::Component& part, engine::Vector2Int screen, const std::string& what) {
    // Two opposite corners are enough for an upright rectangle: the first holds its smallest x and
    // y, the third its largest. A part that ends exactly on the edge of the screen still passes.
    const auto corners = engine::GetRectTransform(part.gameObject())->GetWorldCorners();
    EXPECT_GE(corners[0].x, 0) << what;
    EXPECT_GE(corners[0].y, 0) << what;
    EXPECT_LE(corners[2].x, screen.x) << what;
    EXPECT_LE(corners[2].y, screen.y) << what;
}

// Measures the card and not the panel that holds it. The panel needs a direct child named Card
// with an image on it, since the results are used without a check.
const engine::Component& CardPanel(const engine::Component& panel) {
    return *engine::GetRectTransform(panel.gameObject())
                ->gameObject()
                ->FindChild("Card")
                ->GetComponent<engine::UIImage>();
}

}  // namespace

TEST(MenuPicturesTest, TheMenuShowsItsCardsLockedAndOpenOnEveryScreenShape) {
    for (const auto& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        // With 3 both cards are locked, with 12 both are open. The tests for record < 5 further
        // down tell these two cases apart.
        for (int record : {3, 12}) {
            MenuGame menu(record, shape.screen);
            // Two hours into its rest, Blitz has a running timer when the cards are open, so one
            // picture holds both a playable card and a resting one.
            menu.completedAgo(GameplayType::Blitz, 2h);
            menu.game.step();
            const auto image = menu.game.screenshot("menu-" + std::string(record < 5 ? "locked" : "open") +
                                                    "-" + shape.name + ".png");
            for (GameplayType mode : {GameplayType::Quiz, GameplayType::Blitz}) {
                const auto& card = menu.card(mode);
                ExpectOnScreen(card, shape.screen, "card");
                ExpectOnScreen(menu.game.get<SettingsButton>(), shape.screen, "settings button");
                // In its mode's colour while open, in the locked slate while not.
                const auto* look = record < 5 ? card.closed->FindChild("Slate") : card.gameObject();
                // The expected colour is read from the image itself, so a new palette does not
                // break the check; it only asks that this colour really covers over 40 percent of
                // the card's pixels.
                const engine::Color color = look->GetComponent<engine::UIImage>()->color();
                EXPECT_GT(GameHarness::ShareOfColor(image, menu.game.ScreenRectOf(card), color), 0.4)
                    << "the card shows";
                pictures::ExpectTextWhole(*card.gameObject()->FindChild("Name")->GetComponent<engine::Text>(),
                                          shape.screen, "the mode's name");
            }
            auto& wordmark = *menu.game.get<MainMenuPanel>()
                                  .gameObject()
                                  ->FindChild("Title")
                                  ->GetComponent<engine::Text>();
            pictures::ExpectTextWhole(wordmark, shape.screen, "the wordmark");
            // A title broken into two lines could still lie whole on the screen, so the number of
            // lines is checked separately.
            EXPECT_EQ(wordmark.textInfo().lineCount, 1);
            const auto& quiz = menu.card(GameplayType::Quiz);
            const engine::Color quizColor = quiz.GetComponent<engine::UIImage>()->color();
            // Works on the one picture taken at the start of this pass, so the menu must not
            // change in between. Texts need only 3 percent because thin glyphs fill little of
            // their rectangle; the button's fill needs 40.
            const auto shows = [&](const engine::Component& part, engine::Color color, double share) {
                return GameHarness::ShareOfColor(image, menu.game.ScreenRectOf(part), color, 0.3f) > share;
            };
            if (record < 5) {
                const auto* text = quiz.levelsToOpenText.get();
                EXPECT_TRUE(shows(*text, text->color(), 0.03)) << "the levels text shows";
            } else {
                const engine::Text& label =
                    *quiz.playButton->gameObject()->GetComponentInChildren<engine::Text>();
                EXPECT_EQ(label.color(), quizColor);
                EXPECT_TRUE(shows(*quiz.playButton, engine::Color::White(), 0.4)) << "the play button shows";
                EXPECT_TRUE(shows(label, quizColor, 0.03)) << "with its label in the card's colour";
                const auto& blitz = menu.card(GameplayType::Blitz);
                EXPECT_TRUE(Cooling(blitz));
                EXPECT_TRUE(shows(*blitz.timerText, blitz.timerText->color(), 0.03)) << "the timer shows";
            }
        }
    }
}

TEST(MenuPicturesTest, EveryOverlayShowsItsWholeCardOnEveryScreenShape) {
    for (const auto& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        MenuGame menu(12, shape.screen);
        menu.openSettings();
        // Not const, because check holds it by reference and looks at whatever picture was taken
        // last. Each overlay therefore has to replace the image before calling check.
        auto image = menu.game.screenshot(std::string("overlay-settings-") + shape.name + ".png");
        const auto check = [&](const engine::Component& panel, const std::string& what) {
            ExpectOnScreen(CardPanel(panel), shape.screen, what);
            EXPECT_GT(GameHarness::ShareOfColor(image, menu.game.ScreenRectOf(CardPanel(panel)),
                                                engine::Color::White()),
                      0.5)
                << what;
        };
        check(menu.settings(), "settings");
        ExpectOnScreen(*menu.settings().soundToggle, shape.screen, "sound switch");

        menu.game.tap(*menu.settings().rateUs);
        menu.game.advance(UIPanel::AnimationTime + 0.1);
        image = menu.game.screenshot(std::string("overlay-rate-us-ask-") + shape.name + ".png");
        pictures::ExpectNoEmptyBand(menu.game, image, CardPanel(menu.rateUs()), engine::Color::White(),
                                    "rate-us before a star is chosen");
        menu.game.tap(*menu.rateUs().stars[3]);
        // The picture has to fall after the thanks has replaced the question and before the panel
        // closes by itself, so the wait is built from the panel's own delay and animation time.
        menu.game.advance(menu.rateUs().animationDelay + menu.rateUs().animationTime);
        image = menu.game.screenshot(std::string("overlay-rate-us-") + shape.name + ".png");
        check(menu.rateUs(), "rate-us");
        // The fourth star was tapped, but the first is measured: choosing a star must light the
        // ones before it too.
        const auto stars = menu.game.ScreenRectOf(*menu.rateUs().stars[0]);
        EXPECT_GT(GameHarness::ShareOfColor(image, stars, {1, 0.8f, 0.3f, 1}, 0.4f), 0.2)
            << "a lit star shows";
        const auto thanks = menu.game.ScreenRectOf(*menu.rateUs().thankYouText);
        EXPECT_GT(GameHarness::ShareOfColor(image, thanks, UiBuild::Accent, 0.3f), 0.02)
            << "the thanks shows";
        // The thanks stands where the question stood, so almost no pixel there may still have the
        // question's colour.
        EXPECT_LT(GameHarness::ShareOfColor(image, thanks, {0.33f, 0.38f, 0.52f, 1}, 0.2f), 0.002)
            << "in the question's place, the question gone";
        // Waits for the panel to fade out completely, so that it does not show in the tutorial's
        // picture.
        menu.game.run_until([&] { return !Visible(menu.rateUs()); }, 5);

        // The tutorial is opened through the controller and not from a card, so the mode that a
        // card's tap would have chosen is set by hand first.
        GameplayPanel::SetGameplayType(GameplayType::Blitz);
        Panels().ShowMiscPanel(MiscPanelType::GameplayTutorial, true, true);
        menu.game.advance(UIPanel::AnimationTime + 0.1);
        image = menu.game.screenshot(std::string("overlay-tutorial-") + shape.name + ".png");
        check(menu.tutorial(), "tutorial");
        ExpectOnScreen(*menu.tutorial().confirmButton, shape.screen, "confirm button");
    }
}

TEST(MenuPicturesTest, EveryBackgroundIsItsOwnAndKeepsWhiteTitlesReadable) {
    MenuGame menu;
    auto& changer = menu.game.get<BackgroundChanger>();
    std::vector<engine::Color> tops;
    // The records lie five apart, and each must bring a background of its own; four records go
    // with the four images counted at the end.
    for (int record : {1, 6, 11, 16}) {
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(record);
        // The test raises the event itself, since it changes the record without playing a level,
        // and the step gives the new background a frame to be drawn.
        BackgroundChanger::OnBackgroundChangeNeeded.Invoke();
        menu.game.step();
        const auto image = menu.game.screenshot("background-" + std::to_string(record) + ".png");
        // Beside the title card, near the top, where nothing but the background shows.
        const engine::Color top = image.GetPixel(20, 300);
        // Undoes the sRGB curve, because luminance has to be summed from linear light. A channel
        // of 0.5 becomes about 0.21.
        const auto linear = [](float c) {
            return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        };
        const float luminance = 0.2126f * linear(top.r) + 0.7152f * linear(top.g) + 0.0722f * linear(top.b);
        // The contrast ratio of white text on this colour, which must be at least 3; that allows a
        // luminance of up to 0.30. A mid grey of 0.5 has about 0.21 and reaches nearly 4.
        EXPECT_GE(1.05f / (luminance + 0.05f), 3.0f) << "record " << record;
        // Comparing with every earlier colour, and not just the last one, covers all pairs by the
        // end of the loop.
        for (const auto& other : tops)
            EXPECT_GT(std::abs(other.r - top.r) + std::abs(other.g - top.g) + std::abs(other.b - top.b),
                      0.15f)
                << "record " << record;
        tops.push_back(top);
    }
    EXPECT_EQ(changer.backgroundImages.size(), 4u);
}

// --- every press answers ---

TEST(PressFeedbackTest, EveryPressableThingDrawsPressedWhileHeldAndAsBeforeWhenLeftOrLifted) {
    struct Case {
        const char* name;
        std::function<void(MenuGame&)> open;
        std::function<const engine::Component&(MenuGame&)> target;
        // A switch or a star changes at the press itself; a button only on its click.
        bool actsOnPress;
    };
    const auto nothing = [](MenuGame&) {};
    const auto openRateUs = [](MenuGame& m) {
        m.openSettings();
        m.game.tap(*m.settings().rateUs);
        m.game.advance(UIPanel::AnimationTime + 0.1);
    };
    // The target lambdas spell out their return type. Without it they would return the component
    // by value, and the reference handed on would not be the one on the screen.
    const Case cases[] = {
        {"play", nothing,
         [](MenuGame& m) -> const engine::Component& { return *m.game.get<MainMenuPanel>().playButton; },
         false},
        {"settings-button", nothing,
         [](MenuGame& m) -> const engine::Component& { return *m.game.get<SettingsButton>().button; }, false},
        {"card-play", nothing,
         [](MenuGame& m) -> const engine::Component& { return *m.card(GameplayType::Quiz).playButton; },
         false},
        {"sound-switch", [](MenuGame& m) { m.openSettings(); },
         [](MenuGame& m) -> const engine::Component& { return *m.settings().soundToggle; }, true},
        {"rate-us-star", openRateUs,
         [](MenuGame& m) -> const engine::Component& { return *m.rateUs().stars[0]; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuGame menu(12, pictures::Shapes[0].screen);
        c.open(menu);
        const engine::Component& target = c.target(menu);
        const auto pixels = menu.game.ScreenRectOf(target);
        const engine::Vector2 on = GameHarness::CanvasCenter(target);
        // One full height away from the centre is half a height outside the edge. Pixels are
        // divided by the scale factor because input uses canvas units: 120 pixels at a scale of
        // 1.5 are 80 units, with the edge at 40.
        const engine::Vector2 off =
            on + engine::Vector2{0, (pixels.bottom - pixels.top) / MainCanvas::scaleFactor()};
        // Takes a new picture at every call but always measures the rectangle found at rest, so
        // the numbers stay comparable even if the target itself changes size.
        const auto brightness = [&](const std::string& moment) {
            return pictures::Brightness(
                menu.game.screenshot(std::string("press-") + c.name + "-" + moment + ".png"), pixels);
        };
        const double rest = brightness("rest");
        // The finger goes down and is not lifted until the last script, so the calls in between
        // belong to one long press. The order of the moments matters, as each starts from the
        // state the one before has left.
        menu.game.play(engine::InputScript().Down(on));
        const double down = brightness("down");
        menu.game.advance(0.3);
        const double held = brightness("held");
        menu.game.play(engine::InputScript().Move(off));
        const double left = brightness("left");
        menu.game.play(engine::InputScript().Move(on));
        const double back = brightness("back");
        // The finger was back on the target and is lifted outside it. It is this last position
        // that has to prevent the click.
        menu.game.play(engine::InputScript().Up(off));
        const double lifted = brightness("lifted");

        // Compared with the moment the finger has left, not with rest: a switch or star has
        // already changed its look at the press, so its rest picture shows another state.
        EXPECT_LT(held, left - 0.02) << "darker while held";
        EXPECT_NEAR(back, held, 0.005) << "and again when the finger comes back";
        EXPECT_NEAR(lifted, left, 0.005) << "as before once lifted";
        // A button has not acted yet, so its rest picture is still valid and the stricter checks
        // hold: dark from the first frame, and back to rest when the finger leaves.
        if (!c.actsOnPress) {
            EXPECT_LT(down, rest - 0.02) << "from the frame the finger goes down";
            EXPECT_NEAR(left, rest, 0.005) << "as at rest once the finger has left";
            EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::MainMenu))
                << "lifted off it: no click";
        }
    }
}

TEST(PressFeedbackTest, ATapOnALockedOrRestingCardShakesItsLockOrTimerBackToItsPlaceAndOpensNothing) {
    struct Case {
        const char* name;
        int classicRecord;
        GameplayType mode;
        // What shakes; none for an open card tapped beside its play button.
        engine::Handle<engine::GameObject> GameplayCard::*look;
    };
    // The look is a pointer to a member, so each case names the part of the card that should move;
    // the open case has none and expects no movement at all.
    const Case cases[] = {
        {"locked", 4, GameplayType::Quiz, &GameplayCard::closed},
        {"resting", 12, GameplayType::Blitz, &GameplayCard::timer},
        {"open", 12, GameplayType::Quiz, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuGame menu(c.classicRecord, pictures::Shapes[0].screen);
        // Just into a second, so the timer shows the same seconds all through.
        menu.completedAgo(GameplayType::Blitz, 100ms);
        menu.game.step();
        GameplayCard& card = menu.card(c.mode);
        auto* cardRect = engine::GetRectTransform(card.gameObject());
        const auto cardCorners = cardRect->GetWorldCorners();
        // Stays null for the open card, and the later uses of look are guarded for that. The rest
        // position is read before the first tap, as the place to come back to.
        engine::RectTransform* look = c.look ? engine::GetRectTransform((card.*c.look).get()) : nullptr;
        const engine::Vector2 restPosition = look ? look->anchoredPosition() : engine::Vector2{};
        const auto pixels = menu.game.ScreenRectOf(card);
        const engine::Image rest = menu.game.screenshot(std::string("card-") + c.name + "-rest.png");

        // The card's middle, between its name and its footer.
        menu.game.tap(GameHarness::CanvasCenter(card));
        float widest = 0;
        engine::Image shaking = rest;
        // Follows the first tap for twenty frames and keeps the picture with the widest swing.
        // Frame 0 is always taken, so the open card, which never moves, still has a picture to
        // compare.
        for (int frame = 0; frame < 20; ++frame) {
            const float away = look ? std::abs(look->anchoredPosition().x - restPosition.x) : 0;
            if (frame == 0 || away > widest)
                shaking = menu.game.screenshot(std::string("card-") + c.name + "-tapped.png");
            widest = std::max(widest, away);
            menu.game.step();
        }
        // Two taps with nothing in between. If a new shake took the swung-out place as its
        // starting point, the part would end up displaced, which the exact comparison with
        // restPosition below would catch.
        menu.game.tap(GameHarness::CanvasCenter(card));
        menu.game.tap(GameHarness::CanvasCenter(card));
        menu.game.advance(0.35);
        const engine::Image settled = menu.game.screenshot(std::string("card-") + c.name + "-settled.png");

        EXPECT_TRUE(Panels().IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << "nothing opened";
        EXPECT_FALSE(menu.tutorial().uiPanelState());
        EXPECT_EQ(cardRect->GetWorldCorners(), cardCorners) << "the card itself stays put";
        double changed = 0;
        for (int y = pixels.top; y < pixels.bottom; ++y)
            for (int x = pixels.left; x < pixels.right; ++x) {
                const engine::Color a = rest.GetPixel(x, y), b = shaking.GetPixel(x, y);
                // Counts the pixels whose three channel differences add up to more than 0.1. The
                // open card must have none, so even a small animation anywhere on it would fail.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f ? 1 : 0;
            }
        if (look) {
            EXPECT_GT(widest, 8) << "it shook";
            EXPECT_GT(changed, 0) << "and the picture shows it";
            EXPECT_EQ(look->anchoredPosition(), restPosition) << "taps in a row bring it back exactly";
        } else {
            EXPECT_EQ(changed, 0) << "an open card has nothing to answer beside its play button";
        }
        // An exact match needs the timer to show the same digits in both pictures. Starting 100 ms
        // into a second leaves 0.9 seconds for the twenty frames, the taps and the wait of 0.35.
        EXPECT_EQ(pictures::Brightness(settled, pixels), pictures::Brightness(rest, pixels));
    }
}
