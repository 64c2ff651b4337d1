// The Classic gift through the real game: a player whose next regular level is a gift level
// plays it from the main menu, claims the gift (plainly, or doubled through the stand-in ad
// network, whose ad may fail), goes on to the next level, and finds the coins after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/services/AdDisplay.h"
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
    data.clasicGameplayLevelInfo.levelId = record - 1;
    data.completedLevelTutorials = std::vector<bool>{true, true, true};
    return data;
}

// Drags over every word of the Classic level in play.
void FindEveryWord(GameHarness& game) {
    const WordArray words = SaveSystem::SaveData().clasicGameplayLevelInfo.words;
    ASSERT_TRUE(words) << "the level has stored its words";
    for (const Word& word : *words) {
        ASSERT_TRUE(word.indexes);
        game.dragCells(word.indexes->front(), word.indexes->back());
        game.advance(0.3);
    }
}

// Halfway, the gift's coins fly as a handful: each coin drawn whole enough to see, apart from the
// others.
void ExpectAHandfulInFlight(const GameHarness& game, const ClassicWinPanelContent& content,
                            const engine::Image& image) {
    const engine::Color gold{0.98f, 0.78f, 0.2f, 1};
    std::vector<const engine::RectTransform*> coins{
        engine::GetRectTransform(content.coins->gameObject()->FindChild("Coin"))};
    const auto* handful = content.coins->GetComponent<CoinHandful>();
    ASSERT_NE(handful, nullptr) << "the coin flies with a handful";
    for (const auto& coin : handful->coins) coins.push_back(coin.rect.get());
    ASSERT_GE(coins.size(), 4u) << "a handful";
    const float size = content.coins->rect().width * MainCanvas::scaleFactor();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*coins[i]), gold, 0.35f), 0.3)
            << "coin " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT((coins[i]->position() - coins[j]->position()).Magnitude(), size / 2)
                << "coins " << j << " and " << i << " fly apart";
    }
}

}  // namespace

TEST(GiftPlaythroughTest, TheGiftLevelFromTheMenuPaysItsGiftOnceAndThePlayGoesOn) {
    struct Case {
        const char* gift;
        int record;  // before the level
        const char* adSettings;
        bool doubleClaim;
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
        const auto image = game.screenshot(std::string("gift-") + std::to_string(c.record + 1) +
                                           (c.adSettings ? "-ad-fails" : "") + ".png");
        EXPECT_GT(GameHarness::ShareOfColor(image, game.ScreenRectOf(*content->claimButton), UiBuild::Accent, 0.2f),
                  0.4)
            << "the claim button shows";
        EXPECT_EQ(content->claimDoubleButton->gameObject()->activeInHierarchy(), c.record + 1 > 6);
        const auto& giftCard = *content->giftButtons->parent()->GetComponent<engine::UIImage>();
        pictures::ExpectNoEmptyBand(game, image, giftCard, UiBuild::Paper, "the gift's card");

        if (c.doubleClaim) {
            game.tap(*content->claimDoubleButton);
            game.advance(engine::AdPage::WatchSeconds + 0.5);
        }
        if (!content->giftCredited()) {
            game.tap(*content->claimButton);
            game.advance(0.35);
            const auto flying = game.screenshot("gift-coins-flying-" + std::to_string(c.record + 1) + ".png");
            ExpectAHandfulInFlight(game, *content, flying);
        }
        EXPECT_EQ(SaveSystem::SaveData().Money(), money + c.gain);
        game.advance(2.1);
        EXPECT_EQ(content->coinCounter->counterText->text(), std::to_string(money + c.gain));
        const auto claimed = game.screenshot(std::string("gift-claimed-") + std::to_string(c.record + 1) + ".png");
        EXPECT_GT(GameHarness::ShareOfColor(claimed, game.ScreenRectOf(*content->progressBar), {0.36f, 0.78f, 0.36f, 1},
                                            0.3f),
                  0.15)
            << "the full row of ticks shows";

        game.tap(*content->nextLevelButton);
        game.step();
        EXPECT_FALSE(winPanel.uiPanelState());
        auto& screen = game.get<GameplayPanel>();
        EXPECT_TRUE(screen.uiPanelState());
        EXPECT_NE(screen.currentGameplay(), nullptr) << "straight into the next level";
        game.restart();
        EXPECT_EQ(SaveSystem::SaveData().Money(), money + c.gain) << "kept across a restart";
    }
}
