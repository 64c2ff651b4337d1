// The Classic gift through the real game: a player whose next regular level is a gift level
// plays it from the main menu, claims the gift (plainly, or doubled through the stand-in ad
// network, whose ad may fail), goes on to the next level, and finds the coins after a restart;
// a game closed or killed between the level end and its panel loses nothing the level earned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Gameplay/Classic/ClassicGameplay.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "UIOther/CoinsOnTheWay.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/services/AdDisplay.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "playthrough/PictureChecks.h"
#include "scenes/CoinHandful.h"
#include "scenes/UiBuild.h"
#include "support/GameHarness.h"

namespace {

// A player who has played `record` Classic levels (the tutorial among them) and holds 40 coins.
PlayerSaveData WithClassicRecord(int record) {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.startedGameOnce = true;
    data.SetMoney(40);
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(record);
    // The record counts the tutorial and the list index does not: a record of 10 means nine listed
    // levels played, so the next one is at index 9.
    data.clasicGameplayLevelInfo.levelId = record - 1;
    data.completedLevelTutorials = std::vector<bool>{true, true, true};
    return data;
}

// Drags over every word of the Classic level in play.
void FindEveryWord(GameHarness& game) {
    const WordArray words = SaveSystem::SaveData().clasicGameplayLevelInfo.words;
    // A fatal assertion in a void helper leaves only the helper. The calling test runs on and then
    // fails its own wait for the win panel.
    ASSERT_TRUE(words) << "the level has stored its words";
    for (const Word& word : *words) {
        ASSERT_TRUE(word.indexes);
        // A word is taken by one drag from its first cell to its last, so only the two ends of its
        // index list matter here.
        game.dragCells(word.indexes->front(), word.indexes->back());
        game.advance(0.3);
    }
}

// Halfway, the gift's coins fly as a handful: each coin drawn whole enough to see, apart from the
// others.
void ExpectAHandfulInFlight(const GameHarness& game, const ClassicWinPanelContent& content,
                            const engine::Image& image) {
    const engine::Color gold{0.98f, 0.78f, 0.2f, 1};
    // The panel's own coin comes first and the handful's coins join it, so the four asked for
    // below are that one and at least three more. These are pointers to live rects: the game must
    // not advance between the screenshot and this call, or the rects no longer match the picture.
    std::vector<const engine::RectTransform*> coins{
        engine::GetRectTransform(content.coins->gameObject()->FindChild("Coin"))};
    const auto* handful = content.coins->GetComponent<CoinHandful>();
    ASSERT_NE(handful, nullptr) << "the coin flies with a handful";
    for (const auto& coin : handful->coins) coins.push_back(coin.rect.get());
    ASSERT_GE(coins.size(), 4u) << "a handful";
    // The coin's width scaled by the canvas, to compare with the positions below: a width of 60 at
    // scale 2 gives 120, so two coins must be more than 60 apart.
    const float size = content.coins->rect().width * MainCanvas::scaleFactor();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*coins[i]), gold, 0.35f), 0.3)
            << "coin " << i;
        // Stopping below i compares each pair once and no coin with itself: four coins make six
        // pairs.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT((coins[i]->position() - coins[j]->position()).Magnitude(), size / 2)
                << "coins " << j << " and " << i << " fly apart";
    }
}

// What the save held before a level and what the level earns.
struct Earnings {
    // Balances read before the first word is found; the two fields below are gains to add to them.
    int money = 0, mastery = 0;
    // The gift is not part of coins. The word count doubles as the expected mastery gain, one
    // point a word.
    int coins = 0, words = 0;
};

// From the menu, the level of record 10: it hides two words and earns the second gift. The hidden
// words are found last, so the level ends with the last one's coins still flying.
Earnings PlayTheHidingGiftLevelToItsEnd(GameHarness& game) {
    game.tap(*game.get<MainMenuPanel>().playButton);
    game.advance(UIPanel::AnimationTime + 0.1);
    // A copy, because the reordering below must leave the save's own list as it is.
    std::vector<Word> words = *SaveSystem::SaveData().clasicGameplayLevelInfo.words;
    // Visible words move to the front and both groups keep their order: a, B hidden, c, D hidden
    // becomes a, c, B, D.
    std::stable_partition(words.begin(), words.end(), [](const Word& w) { return !w.hidden; });
    Earnings earned{SaveSystem::SaveData().Money(), SaveSystem::SaveData().MasteryPoints(), 0,
                    static_cast<int>(words.size())};
    // Each true mark is one coin, so {false, true, true} and {true, false} add up to 3. The marks
    // are counted before the drags begin.
    for (const auto& coins : game.get<ClassicGameplay>().wordList->CoinPositions())
        earned.coins += static_cast<int>(std::count(coins.begin(), coins.end(), true));
    for (std::size_t i = 0; i < words.size(); ++i) {
        game.dragCells(words[i].indexes->front(), words[i].indexes->back());
        // No pause follows the last word, so each caller picks its own moment after the level end:
        // one second, three seconds, or the gift panel.
        if (i + 1 < words.size()) game.advance(0.3);
    }
    return earned;
}

// The next start finds the level's mastery points, its coins and its gift, each credited once.
void ExpectEverythingEarnedAfterTwoStarts(GameHarness& game, const Earnings& earned) {
    // The first start must show everything earned; the second must show the same totals, which
    // fails if a start pays anything again.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the next start" : "the start after it");
        game.start();
        const PlayerSaveData& data = SaveSystem::SaveData();
        // Up from 10 by exactly one: a level counted again would read 12, a lost one 10.
        EXPECT_EQ(data.clasicGameplayLevelInfo.GameplayRecord(), 11);
        EXPECT_EQ(data.MasteryPoints(), earned.mastery + earned.words);
        EXPECT_EQ(data.Money(), earned.money + earned.coins + ClassicWinPanelContent::GiftCoins)
            << "the hidden words' coins and the gift";
        game.stop();
        // Read through a separate store object after the stop, so this checks the file on disk and
        // not what the game held in memory.
        EXPECT_FALSE(engine::Preferences(game.dataFolder() / "prefs.json").HasKey("UnclaimedClassicGift"))
            << "the gift is credited once";
    }
}

}  // namespace

TEST(GiftPlaythroughTest, AGameClosedOrKilledBetweenTheLevelEndAndItsPanelKeepsWhatTheLevelEarned) {
    for (const bool onTheGiftPanel : {false, true}) {
        SCOPED_TRACE(onTheGiftPanel ? "closed on the gift panel before its claim"
                                    : "closed a second after the level end");
        GameHarness game(GameHarness::Portrait, false);
        game.writeSave(WithClassicRecord(10));
        game.start();
        const Earnings earned = PlayTheHidingGiftLevelToItsEnd(game);
        if (onTheGiftPanel) {
            ASSERT_TRUE(game.run_until(
                [&] {
                    // The cast gives null while no win panel of this kind is current, and the
                    // check on the next line keeps the wait polling until there is one with its
                    // buttons at full scale.
                    const auto* content =
                        dynamic_cast<ClassicWinPanelContent*>(game.get<WinPanel>().currentWinPanel());
                    return content && content->giftButtons->localScale().x >= 1;
                },
                15))
                << "the claim buttons are up";
        } else {
            game.advance(1.0);
            // Both conditions prove that the stop falls inside the window. Without them the test
            // could pass on a level whose coins had already landed.
            ASSERT_TRUE(game.get<WinAnimations>().showingAnimations())
                << "between the level end and the panel";
            ASSERT_GT(CoinsOnTheWay::Count(), 0) << "with coins still flying";
        }
        game.stop();
        ExpectEverythingEarnedAfterTwoStarts(game, earned);
    }
    {
        SCOPED_TRACE("killed three seconds after the level end, once the autosave has run");
        GameHarness game(GameHarness::Portrait, false);
        game.writeSave(WithClassicRecord(10));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // Buffered output is flushed first, or the child would inherit it and could print it a
        // second time.
        std::fflush(nullptr);
        // The game has not been started yet, so the child starts its own copy, and the parent's
        // copy first starts after the kill, on the data folder the child left behind.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            game.start();
            const Earnings earned = PlayTheHidingGiftLevelToItsEnd(game);
            game.advance(3.0);
            // The kill must not race a save still being written: the child reports only once the
            // background save is done.
            engine::PlayerPrefs::Store().WaitForBackgroundSave();
            const bool inTheWindow =
                game.get<WinAnimations>().showingAnimations() && CoinsOnTheWay::Count() > 0;
            // Five numbers in the order the parent scans them: "1 40 12 3 5" means in the window,
            // 40 coins and 12 mastery points before the level, 3 coins and 5 words earned.
            std::string line = std::to_string(inTheWindow);
            for (int value : {earned.money, earned.mastery, earned.coins, earned.words})
                line += " " + std::to_string(value);
            // The newline ends the last number. The child keeps its end of the pipe open, so
            // without it the parent's scan would wait for more digits and never reach the kill.
            line += "\n";
            (void)!::write(report[1], line.data(), line.size());
            // The child stays alive without stopping the game, so nothing is saved by an orderly
            // shutdown. The loop is there because pause returns after a handled signal.
            for (;;) ::pause();
        }
        ::close(report[1]);
        std::FILE* lines = ::fdopen(report[0], "r");
        int inTheWindow = 0;
        Earnings earned;
        // Blocks until the child reports. The parent has closed its own write end, so a child that
        // dies early gives end of file and fewer than five values instead of a hang.
        const int read = std::fscanf(lines, "%d %d %d %d %d", &inTheWindow, &earned.money, &earned.mastery,
                                     &earned.coins, &earned.words);
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone before the parent opens the same data
        // folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::fclose(lines);
        // The assertions come after the kill and the wait, so a failure here leaves no child
        // running.
        ASSERT_EQ(read, 5) << "the child played to the window";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_TRUE(inTheWindow) << "killed between the level end and the panel, coins still flying";
        ExpectEverythingEarnedAfterTwoStarts(game, earned);
    }
}

TEST(GiftPlaythroughTest, TheGiftLevelFromTheMenuPaysItsGiftOnceAndThePlayGoesOn) {
    struct Case {
        const char* gift;
        // The level raises it by one: 5 becomes 6 for the first gift, 10 becomes 11 for the
        // second.
        int record;  // before the level
        const char* adSettings;
        bool doubleClaim;
        // The doubled claim pays 2 × 75 = 150; when the ad fails, the plain claim still pays 75.
        int gain;
    };
    const Case cases[] = {
        {"first gift, claimed", 5, nullptr, false, 75},
        {"second gift, doubled through an ad", 10, nullptr, true, 150},
        {"second gift, the ad fails, then claimed", 10, R"({"showFailure": 1.0})", true, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        GameHarness game(GameHarness::Portrait, false);
        game.writeSave(WithClassicRecord(c.record));
        if (c.adSettings) game.folder.Write("ads.json", c.adSettings);
        game.start();
        auto& panels = UIPanelsController::Instance();
        ASSERT_TRUE(panels.IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << "the menu waits";

        game.tap(*game.get<MainMenuPanel>().playButton);
        game.advance(UIPanel::AnimationTime + 0.1);
        FindEveryWord(game);
        auto& winPanel = game.get<WinPanel>();
        ASSERT_TRUE(game.run_until([&] { return winPanel.uiPanelState(); }, 10)) << "the level ends";
        auto* content = dynamic_cast<ClassicWinPanelContent*>(winPanel.currentWinPanel());
        ASSERT_NE(content, nullptr);
        // Besides what the level's hidden letters paid.
        const int money = SaveSystem::SaveData().Money();
        EXPECT_EQ(SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord(), c.record + 1);
        game.advance(0.5 + 6.2);
        // Two cases end at record 11, so the suffix keeps their pictures apart: gift-11.png and
        // gift-11-ad-fails.png.
        const auto image = game.screenshot(std::string("gift-") + std::to_string(c.record + 1) +
                                           (c.adSettings ? "-ad-fails" : "") + ".png");
        EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*content->claimButton), UiBuild::Accent, 0.2f),
                  0.4)
            << "the claim button shows";
        // The first gift offers no doubling: 6 > 6 is false, while 11 > 6 is true for the second.
        EXPECT_EQ(content->claimDoubleButton->gameObject()->activeInHierarchy(), c.record + 1 > 6);
        const auto& giftCard = *content->giftButtons->parent()->GetComponent<engine::UIImage>();
        pictures::ExpectNoEmptyBand(game, image, giftCard, UiBuild::Paper, "the gift's card");

        if (c.doubleClaim) {
            game.tap(*content->claimDoubleButton);
            game.advance(engine::AdPage::WatchSeconds + 0.5);
        }
        // A doubled gift is already credited here and skips the plain claim. The first gift and
        // the one whose ad failed are not, so they take it, and only they check the flying
        // handful.
        if (!content->giftCredited()) {
            game.tap(*content->claimButton);
            game.advance(0.35);
            const auto flying = game.screenshot("gift-coins-flying-" + std::to_string(c.record + 1) + ".png");
            ExpectAHandfulInFlight(game, *content, flying);
        }
        // The save holds the whole gain while the coins may still be flying; the counter on the
        // panel is checked only after another 2.1 seconds.
        EXPECT_EQ(SaveSystem::SaveData().Money(), money + c.gain);
        game.advance(2.1);
        EXPECT_EQ(content->coinCounter->counterText->text(), std::to_string(money + c.gain));
        const auto claimed = game.screenshot(std::string("gift-claimed-") + std::to_string(c.record + 1) + ".png");
        EXPECT_GT(GameHarness::ShareOfColor(claimed, game.ScreenRectOf(*content->progressBar), {0.36f, 0.78f, 0.36f, 1},
                                            0.3f),
                  0.15)
            << "the full row of ticks shows";

        game.tap(*content->nextLevelButton);
        // A single step is enough: the panel must be closed and the next level in play at once,
        // with no return to the menu.
        game.step();
        EXPECT_FALSE(winPanel.uiPanelState());
        auto& screen = game.get<GameplayPanel>();
        EXPECT_TRUE(screen.uiPanelState());
        EXPECT_NE(screen.currentGameplay(), nullptr) << "straight into the next level";
        game.restart();
        EXPECT_EQ(SaveSystem::SaveData().Money(), money + c.gain) << "kept across a restart";
    }
}
