// The way into the game through the real scenes: the start-up sequence, the first launch's jump
// into play, the main menu's play button and its back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Advertisment/BannerBackground.h"
#include "Advertisment/PreLoader.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIOther/GameplayCard.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/UiBuild.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Slides move a panel by its anchored position: the tests take (0, 0) as on screen and minus one
// canvas width in x as gone to the left. It says nothing about whether the panel is drawn.
engine::Vector2 Position(const engine::Component& panel) {
    return engine::GetRectTransform(panel.gameObject())->anchoredPosition();
}

// Goes by the alpha of the panel's own CanvasGroup, so a half-faded panel still counts as visible.
// The group is used without a null check, so pass only panels that carry one.
bool Visible(const engine::Component& panel) {
    return panel.GetComponent<engine::CanvasGroup>()->alpha() > 0;
}

// A launch after the first: the menu waits for the player.
void SecondLaunch(GameHarness& game) {
    // Relies on the first launch having run already, in the harness's constructor. Panels found
    // before this call belong to the earlier run, so fetch them again afterwards.
    game.restart();
}

}  // namespace

TEST(StartupTest,
     WaitsForEveryLevelAndOneAndAHalfSecondsThenLoadsTheMainSceneAndChecksTheBannerASecondLater) {
    // Created before the game so that it also hears what is logged during boot.
    LogCapture log;
    GameHarness game(GameHarness::Portrait, false);
    // boot() leaves the game in the start-up scene, which lets the test follow the sequence frame
    // by frame; start() would go past it.
    game.boot();
    EXPECT_EQ(game.runtime().activeSceneIndex(), Scenes::StartupSceneIndex);

    // The frame rate is set by the time the first frame has run, so one step has to come before
    // the check.
    game.step();
    EXPECT_EQ(engine::Time::targetFrameRate(), PreLoader::TargetFrameRate);
    // The levels arrive long before 1.5 s; the scene stays until then.
    ASSERT_TRUE(game.run_until([] { return LevelManager::Instance()->levelsLoaded(); }, 1.0));
    // The 3 s are only a limit against hanging. The real bounds are the two checks below: not
    // before the minimum time and less than three frames after it.
    ASSERT_TRUE(game.run_until([&] { return game.inMainScene(); }, 3.0));
    // Game time counts from boot here, so it can be compared directly with the minimum start-up
    // time. It is also the zero point for the banner delay measured further down.
    const double loadedAt = engine::Time::timeAsDouble();
    EXPECT_GE(loadedAt, PreLoader::MinimumStartupTime);
    EXPECT_LT(loadedAt, PreLoader::MinimumStartupTime + 3 * GameHarness::FrameTime);

    ASSERT_NE(game.find<PreLoader>(), nullptr) << "the start-up component outlives the scene load";
    EXPECT_EQ(game.find<MainMenuPanel>() != nullptr, true);
    // The log line is the only sign of the check that the test looks at, so a change to its
    // wording has to be made here too.
    const auto bannerChecks = [&] { return log.Count("Checking banner requirements"); };
    // Pins down that loading the scene does not itself run the check; the wait below then times
    // the first one.
    EXPECT_EQ(bannerChecks(), 0);
    ASSERT_TRUE(game.run_until([&] { return bannerChecks() > 0; }, 2.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - loadedAt, PreLoader::BannerCheckDelay,
                3 * GameHarness::FrameTime);
}

TEST(StartupTest, TheBannersPlaceShowsTheMenuBehindItUntilTheFirstBannerComes) {
    GameHarness game(GameHarness::Portrait, false);
    PlayerSaveData data = PlayerSaveData::FirstRun();
    // Without this flag the game would take the launch for the first one and jump into play, and
    // the menu would not be on screen for the pictures.
    data.startedGameOnce = true;
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(5);
    // The save has to be on the disk before start() reads it, which is why the harness is built
    // with false and started by hand.
    game.writeSave(data);
    game.start();
    const engine::UIImage& backdrop = *game.get<BannerBackground>().image;
    ASSERT_TRUE(game.run_until([&] { return backdrop.enabled(); }, PreLoader::BannerCheckDelay + 1))
        << "the banner starts at this record";
    const engine::Color darkBar{0.09f, 0.10f, 0.16f, 1};
    // The waits add up: one picture as soon as the backdrop is enabled, the next five seconds
    // later, to show that the place does not turn dark with time.
    for (const double wait : {0.0, 5.0}) {
        game.advance(wait);
        const auto image = game.screenshot("banner-place-" + std::to_string(int(wait)) + "s.png");
        const auto place = game.ScreenRectOf(backdrop);
        // An empty rectangle has no pixels to take a share of, so the colour checks below would
        // mean nothing.
        ASSERT_GT(place.bottom - place.top, 0);
        EXPECT_LT(GameHarness::ShareOfColor(image, place, darkBar, 0.2f), 0.05) << "no empty dark bar there";
        // The expected colour is read from the picture itself, 4 pixels left of the place's top
        // left corner, so the check follows the menu's background instead of a fixed colour.
        EXPECT_GT(GameHarness::ShareOfColor(image, place, image.GetPixel(place.left - 4, place.top), 0.1f),
                  0.5)
            << "the menu's background goes on under it";
    }
}

TEST(StartupTest, TheFirstLaunchGoesStraightIntoPlayWithoutASlideAndLaterLaunchesWaitOnTheMenu) {
    GameHarness game;
    auto& panels = UIPanelsController::Instance();
    auto& menu = game.get<MainMenuPanel>();
    auto& gameplay = game.get<GameplayPanel>();
    EXPECT_TRUE(panels.IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
    EXPECT_FALSE(gameplay.isInAnimation());
    EXPECT_EQ(Position(gameplay), (engine::Vector2{0, 0}));
    EXPECT_FALSE(Visible(menu));
    EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Classic);
    // This stored flag is what makes the next launch stop at the menu.
    EXPECT_TRUE(SaveSystem::SaveData().startedGameOnce);

    SecondLaunch(game);
    auto& menuAgain = game.get<MainMenuPanel>();
    EXPECT_TRUE(UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
    EXPECT_TRUE(Visible(menuAgain));
    EXPECT_FALSE(Visible(game.get<GameplayPanel>()));
    // Two seconds without input would show a jump into play that comes late instead of at once.
    game.advance(2);
    EXPECT_TRUE(UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu))
        << "the menu waits for the player";
}

TEST(MainMenuTest, PlaySlidesTheMenuOutToTheLeftAndTheGameplayScreenInFromTheRight) {
    GameHarness game;
    SecondLaunch(game);
    auto& menu = game.get<MainMenuPanel>();
    auto& gameplay = game.get<GameplayPanel>();
    // In canvas units, the same as the anchored positions it is compared with below.
    const float width = MainCanvas::canvasSize().x;

    game.tap(*menu.playButton);
    EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Classic);
    ASSERT_TRUE(gameplay.isInAnimation());
    // The slide needs a frame to move anything. Only the signs are checked, so the test does not
    // depend on the easing or on how far one frame goes.
    game.step();
    EXPECT_LT(Position(menu).x, 0) << "the menu leaves to the left";
    EXPECT_GT(Position(gameplay).x, 0) << "the gameplay screen comes from the right";

    // The extra 0.1 s takes the slide safely past its last frame; the exact positions below hold
    // only once it has ended.
    game.advance(UIPanel::AnimationTime + 0.1);
    EXPECT_TRUE(UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
    EXPECT_EQ(Position(gameplay), (engine::Vector2{0, 0}));
    EXPECT_EQ(Position(menu), (engine::Vector2{-width, 0}));
    EXPECT_FALSE(Visible(menu));
}

TEST(MainMenuTest, TheBackKeyQuitsOnlyWhenTheMenuIsTheOneScreenShown) {
    LogCapture log;
    GameHarness game;
    SecondLaunch(game);
    auto& menu = game.get<MainMenuPanel>();
    auto& panels = UIPanelsController::Instance();

    // Goes into play first, so that the way back to the menu gives a moment with two main panels
    // on screen.
    game.tap(*menu.playButton);
    game.advance(UIPanel::AnimationTime + 0.1);
    panels.ShowMainPanel(MainPanelType::MainMenu, true, true);
    // Pressed without a step after ShowMainPanel, so the slide back has only just begun.
    game.back();
    EXPECT_FALSE(game.runtime().quitRequested()) << "the gameplay screen is still sliding out";
    EXPECT_FALSE(log.Contains("Quitting!"));

    // Lets the slide end first; otherwise the next press could be refused because of the slide and
    // would prove nothing about the overlay.
    game.advance(UIPanel::AnimationTime + 0.1);
    panels.ShowMiscPanel(MiscPanelType::Settings, true, true);
    game.advance(UIPanel::AnimationTime + 0.1);
    game.back();
    EXPECT_FALSE(game.runtime().quitRequested()) << "the key closes the settings overlay instead";
    EXPECT_FALSE(game.get<SettingsPanel>().uiPanelState());

    // The overlay has to finish closing before the menu is the one screen left and the key may
    // quit.
    game.advance(UIPanel::AnimationTime + 0.1);
    game.back();
    EXPECT_TRUE(game.runtime().quitRequested());
    // The log covers the whole test, so a count of one also shows that neither of the earlier
    // presses announced a quit.
    EXPECT_EQ(log.Count("Quitting!"), 1);
}

TEST(InputScriptPlaythroughTest, AScriptAsTheAppReadsItTapsThroughTheMenuAndTakesItsPictures) {
    GameHarness game;
    SecondLaunch(game);
    // Taken from the live button in canvas units, the units the script's points are written in, so
    // the script still hits it when the layout moves.
    const engine::Vector2 play = GameHarness::CanvasCenter(*game.get<MainMenuPanel>().playButton);
    const std::string text =
        "# from the menu into play\n"
        "{\"screenshot\": \"script-menu.png\"}\n"
        "{\"down\": [" +
        std::to_string(play.x) + ", " + std::to_string(play.y) +
        "]}\n"
        "{\"up\": [" +
        std::to_string(play.x) + ", " + std::to_string(play.y) +
        "]}\n"
        "{\"wait\": 40}\n"
        "{\"screenshot\": \"script-play.png\"}\n";
    // A picture left by an earlier run would otherwise satisfy the check for it at the end.
    std::filesystem::remove(GameHarness::ScreenshotFolder() / "script-play.png");
    game.play(engine::InputScript::Parse(text, "menu.jsonl"));

    // The test advances nothing after the script, so the script's own wait has to cover the whole
    // slide.
    EXPECT_TRUE(UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
    EXPECT_TRUE(std::filesystem::exists(GameHarness::ScreenshotFolder() / "script-menu.png"));
    EXPECT_TRUE(std::filesystem::exists(GameHarness::ScreenshotFolder() / "script-play.png"));
}

TEST(MainMenuTest, ShowsItsWholePlayButtonOnEveryScreenShape) {
    // Width to height is about 0.56, 0.75 and 0.43: the usual phone, a wide tablet and a very tall
    // phone.
    const struct {
        const char* name;
        engine::Vector2Int screen;
    } shapes[] = {{"9x16", {540, 960}}, {"3x4", {768, 1024}}, {"9x21", {540, 1260}}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        GameHarness game(shape.screen);
        SecondLaunch(game);
        const auto& play = *game.get<MainMenuPanel>().playButton;
        const auto rect = GameHarness::PixelRect(game.ScreenRectOf(play));
        const auto image = game.screenshot(std::string("main-menu-") + shape.name + ".png");
        // Corner 0 is the low end on both axes and corner 2 the high end, in screen pixels, so
        // these two corners are enough to show that nothing is cut off.
        const auto corners = engine::GetRectTransform(play.gameObject())->GetWorldCorners();
        EXPECT_GE(corners[0].x, 0);
        EXPECT_GE(corners[0].y, 0);
        EXPECT_LE(corners[2].x, shape.screen.x);
        EXPECT_LE(corners[2].y, shape.screen.y);
        // Gold with its label and play sign in the ink.
        EXPECT_GT(GameHarness::ShareOfColor(image, rect, {0.99f, 0.76f, 0.25f, 1}, 0.3f), 0.6);
        // The label and sign cover little of the button, so the bound is low; it fails when they
        // are not drawn at all.
        EXPECT_GT(GameHarness::ShareOfColor(image, rect, UiBuild::Ink, 0.2f), 0.03);
    }
}

// --- a mode without a level that can be played ---

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped content copied, to be damaged.
struct OwnContent {
    // The member folder exists before this body runs, so there is a place to copy into. Each
    // object has its own copy, and damage to it never reaches the shipped files.
    OwnContent() { fs::copy(FENDRA_ASSETS_DIR, folder.path(), fs::copy_options::recursive); }
    fs::path list(const char* mode) const { return folder.path() / "Levels" / (std::string(mode) + "Levels.json"); }
    fs::path firstLevel(const char* mode) const { return levels(mode).front(); }
    std::vector<fs::path> levels(const char* mode) const {
        std::vector<fs::path> files;
        // The entries are paths from the content's root, such as Levels/Blitz/0.json, so they are
        // joined to the folder and not to the list's own directory.
        const engine::Json levels = engine::json::Parse(ReadAll(list(mode)))["levels"];
        for (const auto& level : levels) files.push_back(folder.path() / level.get<std::string>());
        return files;
    }
    // Every level file of the mode's list goes, or is written over with a text that is no level.
    void DamageEveryLevel(const char* mode, bool remove) const {
        // The paths are collected once before the loop and the list file is left as it was, so the
        // game still finds entries for levels that are gone or broken.
        for (const auto& file : levels(mode))
            if (remove)
                fs::remove(file);
            else
                folder.Write(fs::relative(file, folder.path()), "{\"result\"");
    }
    TempFolder folder;
};

// A player past both cards' Classic records, back for a later launch.
PlayerSaveData Regular() {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    // Keeps the start on the menu, where the cards and the play button can be checked.
    data.startedGameOnce = true;
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(12);
    data.completedLevelTutorials = std::vector<bool>{true, true, true};
    data.quizGameplayLevelInfo.showedTutorial = true;
    data.blitzGameplayLevelInfo.showedTutorial = true;
    return data;
}

// Throws instead of returning null, so callers can use the reference at once and a missing card
// fails the test with a message.
GameplayCard& CardOf(GameHarness& game, GameplayType mode) {
    for (auto* card : game.runtime().FindObjectsOfType<GameplayCard>())
        if (card->gameplayType == mode) return *card;
    throw std::runtime_error("No card for the mode");
}

}  // namespace

TEST(StartupFaultTest, AModeWithoutALevelThatCanBePlayedDoesNotHoldTheStartAndIsNotOffered) {
    // The mode is held twice: as text for file names and log lines, and as the enum value for the
    // cards and panels.
    struct Case {
        const char* fault;
        const char* mode;
        GameplayType type;
        std::function<void(const OwnContent&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"every Quiz level file is missing", "Quiz", GameplayType::Quiz,
         [](const OwnContent& c) { c.DamageEveryLevel("Quiz", true); }, "could not be loaded"},
        {"the Blitz list repeats from outside itself", "Blitz", GameplayType::Blitz,
         [](const OwnContent& c) {
             // The list has one level, so its only index is 0 and an offset of 9 points past the
             // end. The level file itself stays intact; the fault is in the list alone.
             c.folder.Write("Levels/BlitzLevels.json", R"({"levels": ["Levels/Blitz/0.json"], "repeatLevelOffset": 9})");
         },
         "is not valid"},
        {"every Classic level file is unreadable", "Classic", GameplayType::Classic,
         [](const OwnContent& c) { c.DamageEveryLevel("Classic", false); }, "cannot be read"},
        {"every Classic level file is missing", "Classic", GameplayType::Classic,
         [](const OwnContent& c) { c.DamageEveryLevel("Classic", true); }, "could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Declared before the game and so destroyed after it: the folder is still there while the
        // game shuts down.
        OwnContent content;
        c.damage(content);
        LogCapture log;
        GameHarness game(GameHarness::Portrait, false);
        // Has to be set before start(), which loads the levels from it.
        game.assetsFolder = content.folder.path();
        game.writeSave(Regular());
        ASSERT_NO_THROW(game.start());
        EXPECT_LT(engine::Time::timeAsDouble(), PreLoader::MinimumStartupTime + 0.1) << "no wait beyond the usual";
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains(std::string("the game goes on without ") + c.mode));

        auto& panels = UIPanelsController::Instance();
        auto& menu = game.get<MainMenuPanel>();
        for (GameplayType mode : {GameplayType::Quiz, GameplayType::Blitz}) {
            const GameplayCard& card = CardOf(game, mode);
            // The save is past both records, so a closed card can only come from the missing
            // levels. In the Classic cases neither mode matches and both cards must be open.
            EXPECT_EQ(card.isPanelOpen(), mode != c.type);
            if (mode == c.type) {
                EXPECT_EQ(card.levelsToOpenText->text(), GameplayCard::NoLevelsText);
            }
        }
        EXPECT_EQ(menu.playButton->interactable(), c.type != GameplayType::Classic);
        if (c.type == GameplayType::Classic) {
            // Taps although the button is off, to show that the press really does nothing.
            game.tap(*menu.playButton);
            game.advance(UIPanel::AnimationTime + 0.1);
            EXPECT_TRUE(panels.IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << "nothing to play";
            const auto image = game.screenshot("menu-without-classic.png");
            EXPECT_LT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*menu.playButton), engine::Color::White(), 0.1f),
                      0.3)
                << "the play button is greyed out";
        }
        // Every other mode plays.
        GameplayCard& other = CardOf(game, c.type == GameplayType::Quiz ? GameplayType::Blitz : GameplayType::Quiz);
        // With Quiz damaged this is the Blitz card, in the other cases the Quiz card.
        game.tap(*other.playButton);
        game.advance(UIPanel::AnimationTime + 0.1);
        EXPECT_TRUE(panels.IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
        // The panel being shown is not enough; a mode must really have been created in it.
        EXPECT_NE(game.get<GameplayPanel>().currentGameplay(), nullptr);
    }
}

TEST(StartupFaultTest, AFirstLaunchWithoutAClassicLevelWaitsOnTheMenuAndTriesAgainNextTime) {
    OwnContent content;
    content.DamageEveryLevel("Classic", true);
    GameHarness game(GameHarness::Portrait, false);
    game.assetsFolder = content.folder.path();
    // No save is written before this, so the game takes it for a first launch.
    game.start();
    game.advance(1);
    EXPECT_TRUE(UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
    // The flag stays off because play never began, so the next launch counts as the first again.
    EXPECT_FALSE(SaveSystem::SaveData().startedGameOnce);
}
