// Classic played through the real main scene from a fresh data folder, with the input a player
// gives: the guided tutorial level, the first Classic levels and the win panel's next button, a
// level left in the middle and resumed, a hiding level's coin words, and the level end that no
// back key, back button or late board action can disturb. Pictures of the level in play, the win
// stripe and the win panel are written into the build folder and checked for what must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Advertisment/NetworkAds/NetworkInterstitial.h"
#include "Gameplay/Classic/ClassicGameplay.h"
#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/ClassicTutorialDialogue.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/GameField/SelectionVisuals.h"
#include "Gameplay/GameplayHintTutorial.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/Level.h"
#include "Levels/SaveSystem.h"
#include "UIOther/CoinGainBadge.h"
#include "UIOther/DataCounter.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Time.h"
#include "engine/services/AdDisplay.h"
#include "engine/services/AdNetwork.h"
#include "engine/text/Culture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "playthrough/PictureChecks.h"
#include "scenes/UiBuild.h"
#include "support/GameHarness.h"

namespace {

PlayerSaveData& Data() { return SaveSystem::SaveData(); }
PlayerSaveData::GameplayLevelInfo& Classic() { return Data().clasicGameplayLevelInfo; }

// What a player sees of a level in play, to compare before leaving and after coming back.
struct LevelState {
    std::vector<Word> words;
    std::u16string board;  // the letters cell by cell: a turned board reads differently
    std::set<std::pair<int, int>> greyed;
    int capsules = 0;
    std::string list;
    int findLetterHints = 0, wandHints = 0, coins = 0;
};

// The real game, started from a fresh data folder, on the screen shape given.
class ClassicPlay {
public:
    explicit ClassicPlay(engine::Vector2Int screen = GameHarness::Portrait) : game(screen) {}

    GameplayPanel& screen() { return game.get<GameplayPanel>(); }
    WinPanel& winPanel() { return game.get<WinPanel>(); }
    WinAnimations& winAnimations() { return game.get<WinAnimations>(); }
    Gameplay& mode() {
        Gameplay* live = screen().currentGameplay();
        if (!live) throw std::runtime_error("No level is in play");
        return *live;
    }
    ClassicGameplay& classic() {
        auto* live = dynamic_cast<ClassicGameplay*>(&mode());
        if (!live) throw std::runtime_error("The level in play is not a Classic level");
        return *live;
    }
    HintButtonsProvider& buttons() { return *game.liveBoard().HintButtonsProvider(); }
    bool onMenu() { return UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu); }
    bool inPlay() { return UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay); }

    // A later launch on the same data folder with the Classic progress given: the menu waits.
    void relaunchAt(int record, int levelId) {
        Classic().showedTutorial = true;
        Classic().SetGameplayRecord(record);
        Classic().levelId = levelId;
        Data().completedLevelTutorials = std::vector<bool>{true, true, true};
        game.restart();
    }
    void play() {
        game.tap(*game.get<MainMenuPanel>().playButton);
        game.advance(UIPanel::AnimationTime + 0.1);
    }

    // Drags over a word's cells, first to last, and lets its letters land.
    void find(const Word& word) {
        game.dragCells(word.indexes->front(), word.indexes->back());
        game.advance(1.0);
    }
    // Every word of the Classic level in play that is not found yet, in list order.
    void findTheRest() {
        const std::vector<Word> words = *Classic().words;
        for (const Word& word : words)
            if (!word.isUnlocked) find(word);
    }
    // Finds every word but the last, then drags the last: the level ends in that frame.
    void endLevel() {
        std::vector<Word> words = *Classic().words;
        const Word last = words.back();
        words.pop_back();
        for (const Word& word : words)
            if (!word.isUnlocked) find(word);
        game.dragCells(last.indexes->front(), last.indexes->back());
    }
    bool winPanelUp() { return winPanel().uiPanelState(); }
    // Steps until the win panel is up with its next button grown in.
    void waitForNextButton() {
        ASSERT_TRUE(game.run_until(
            [&] {
                WinPanelContent* content = winPanel().currentWinPanel();
                return winPanelUp() && content && content->buttonAnimationsTransform->localScale().x >= 1;
            },
            20));
        game.advance(0.5);  // the stars land
    }
    void next() {
        game.tap(*winPanel().currentWinPanel()->nextLevelButton);
        game.advance(0.1);
    }
    std::string label() { return classic().levelCounter->counterText->text(); }

    LevelState state() {
        LevelState now;
        now.words = *Classic().words;
        for (const FieldLetter* letter :
             game.liveBoard().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>()) {
            now.board += letter->Letter();
            if (letter->RemovedFromField()) now.greyed.insert({letter->BoardIndex().x, letter->BoardIndex().y});
        }
        now.capsules = static_cast<int>(
            game.liveBoard().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().size());
        now.list = classic().wordList->wordsText->text();
        now.findLetterHints = Data().letterFindHintAmount;
        now.wandHints = Data().magicWandHintAmount;
        now.coins = Data().Money();
        return now;
    }

    GameHarness game;
};

void ExpectSameLevel(const LevelState& before, const LevelState& after) {
    EXPECT_EQ(after.words, before.words) << "found, marked, hidden words and their cells";
    EXPECT_EQ(after.board, before.board) << "the board keeps its turn";
    EXPECT_EQ(after.greyed, before.greyed) << "the wand's letters stay greyed";
    EXPECT_EQ(after.capsules, before.capsules) << "found capsules and find-letter marks";
    EXPECT_EQ(after.list, before.list) << "the list with its coin icons where they were";
    EXPECT_EQ(after.findLetterHints, before.findLetterHints) << "no hint paid twice";
    EXPECT_EQ(after.wandHints, before.wandHints);
    EXPECT_EQ(after.coins, before.coins);
}

int Coins(const std::string& list) {
    int count = 0;
    for (std::size_t at = list.find("<sprite"); at != std::string::npos; at = list.find("<sprite", at + 1)) ++count;
    return count;
}

// --- the way in: tutorial, level 1, level 2 ---

TEST(ClassicPlaythroughTest, TheTutorialAndTheFirstTwoLevelsArePlayedToTheirWinPanelsAndOnByTheNextButton) {
    ClassicPlay play;
    // The first launch goes straight into the guided level.
    auto* tutorial = dynamic_cast<ClassicTutorialGameplay*>(&play.mode());
    ASSERT_NE(tutorial, nullptr);
    const Level tutorialLevel(tutorial->tutorialLevelTextAsset);
    ASSERT_GE(tutorialLevel.Words.size(), 3u);
    play.game.advance(0.6);
    EXPECT_TRUE(tutorial->classicTutorialSelection->tutorialHand->gameObject()->activeInHierarchy())
        << "the hand shows the first word";
    ClassicTutorialDialogue& bubble = play.game.get<ClassicTutorialDialogue>();
    std::vector<std::string> bubbleTexts{bubble.tutorialText->text()};

    play.game.dragWord(tutorialLevel.Words[1].wordText);
    play.game.advance(0.5);
    EXPECT_EQ(play.game.liveBoard().oldSelectionsParent->childCount(), 0) << "the second word first is refused";
    for (const Level::Word& word : tutorialLevel.Words) {
        play.game.dragWord(word.wordText);
        play.game.advance(1.5);
        bubbleTexts.push_back(bubble.tutorialText->text());
    }
    EXPECT_NE(bubbleTexts[1], bubbleTexts[0]) << "the bubble moves on word by word";
    EXPECT_NE(bubbleTexts[2], bubbleTexts[1]);
    play.waitForNextButton();
    EXPECT_EQ(play.winAnimations().winStripeText->text(), "Победа!");
    {
        // No bar after the tutorial, and no empty band where it would stand.
        const engine::Image picture = play.game.screenshot("classic-win-panel-tutorial.png");
        const WinPanelContent& content = *play.winPanel().currentWinPanel();
        pictures::ExpectNoEmptyBand(play.game, picture, pictures::WinCard(content), UiBuild::Paper,
                                    "the tutorial's win card");
    }
    EXPECT_EQ(Classic().GameplayRecord(), 1);
    EXPECT_TRUE(Classic().showedTutorial);
    EXPECT_EQ(Classic().levelId, 0) << "the tutorial is not one of the level list";
    EXPECT_FALSE(Classic().words) << "the tutorial stores no level";
    const int tutorialWords = static_cast<int>(tutorialLevel.Words.size());
    EXPECT_EQ(Data().MasteryPoints(), tutorialWords);
    EXPECT_NE(play.winPanel().currentWinPanel()->masteryPoints->text().find(std::to_string(tutorialWords)),
              std::string::npos)
        << "the stars have counted the points up";

    // Level 1, with the find-letter button's tutorial: every other touch is held until it is used.
    play.next();
    EXPECT_FALSE(play.winPanelUp());
    EXPECT_TRUE(play.inPlay());
    EXPECT_EQ(play.label(), "Уровень 1");
    play.game.advance(0.6);
    const int hints = Data().letterFindHintAmount, coins = Data().Money();
    GameplayHintTutorial& buttonTutorial = play.game.get<GameplayHintTutorial>();
    EXPECT_GT(buttonTutorial.tutorialMasks[0].maskCanvasGroup->alpha(), 0.9f);
    const Word first = Classic().words->front();
    play.find(first);
    EXPECT_FALSE(Classic().words->front().isUnlocked) << "the board is held while the tutorial shows";
    {
        // The top bar is darkened and held as well: its back button leads nowhere.
        const engine::Image picture = play.game.screenshot("classic-button-tutorial.png");
        const auto backButton = play.game.ScreenRectOf(*play.screen().backButton);
        EXPECT_LT(GameHarness::ShareOfColor(picture, backButton, {1, 1, 1, 1}, 0.15), 0.05)
            << "the back button's white disc lies under the darkening";
        play.game.tap(*play.screen().backButton);
        play.game.advance(0.6);
        EXPECT_TRUE(play.inPlay()) << "the back button is held while the tutorial shows";
    }
    play.game.tap(play.buttons().Hint());
    play.game.advance(0.5);
    EXPECT_EQ(Data().letterFindHintAmount, hints - 1);
    EXPECT_LT(buttonTutorial.tutorialMasks[0].maskCanvasGroup->alpha(), 0.1f);
    EXPECT_EQ(std::count_if(Classic().words->begin(), Classic().words->end(),
                            [](const Word& w) { return w.isHighlighted; }),
              1);
    play.find(first);
    EXPECT_TRUE(Classic().words->front().isUnlocked);
    const int level1Words = static_cast<int>(Classic().words->size());
    play.findTheRest();
    play.waitForNextButton();
    {
        const engine::Image picture = play.game.screenshot("classic-win-panel-level-1.png");
        pictures::ExpectNoEmptyBand(play.game, picture, pictures::WinCard(*play.winPanel().currentWinPanel()),
                                    UiBuild::Paper, "the win card with its bar");
    }
    EXPECT_EQ(Classic().GameplayRecord(), 2);
    EXPECT_EQ(Classic().levelId, 1);
    EXPECT_EQ(Data().MasteryPoints(), tutorialWords + level1Words);
    EXPECT_EQ(Data().Money(), coins) << "no hidden words before level 10";

    play.next();
    EXPECT_EQ(play.label(), "Уровень 2");
    EXPECT_EQ(play.game.find<GameplayHintTutorial>()->tutorialMasks[0].maskCanvasGroup->alpha(), 0)
        << "the button tutorial is shown once";
    const int level2Words = static_cast<int>(Classic().words->size());
    play.findTheRest();
    play.waitForNextButton();
    EXPECT_EQ(Classic().GameplayRecord(), 3);
    EXPECT_EQ(Classic().levelId, 2);
    EXPECT_EQ(Data().MasteryPoints(), tutorialWords + level1Words + level2Words);

    play.next();
    EXPECT_EQ(play.label(), "Уровень 3");
    const std::string level3Theme = play.classic().wordList->themeText->text();
    play.game.advance(0.5);

    // Closed and opened again: the progress is kept, and the menu's play button goes on there.
    play.game.restart();
    EXPECT_TRUE(play.onMenu());
    EXPECT_EQ(Classic().GameplayRecord(), 3);
    EXPECT_EQ(Data().MasteryPoints(), tutorialWords + level1Words + level2Words);
    play.play();
    EXPECT_EQ(play.label(), "Уровень 3");
    EXPECT_EQ(play.classic().wordList->themeText->text(), level3Theme);
}

// --- a level left in the middle ---

TEST(ClassicPlaythroughTest, ALevelLeftInTheMiddleComesBackAsItWasAfterTheBackButtonAndAfterARestart) {
    ClassicPlay play;
    // A hiding level, so coin letters are part of what must come back.
    play.relaunchAt(15, 14);
    play.play();
    const std::vector<Word> words = *Classic().words;
    ASSERT_EQ(std::count_if(words.begin(), words.end(), [](const Word& w) { return w.hidden; }), 2);
    const auto plain = std::find_if(words.begin(), words.end(), [](const Word& w) { return !w.hidden; });
    play.find(*plain);
    play.game.tap(play.buttons().Hint());
    play.game.tap(play.buttons().MagicWand());
    play.game.advance(1.0);
    play.game.tap(*play.buttons().fieldRotate);
    play.game.advance(1.5);
    const LevelState before = play.state();
    ASSERT_EQ(before.greyed.size(), 5u);
    ASSERT_EQ(before.capsules, 2) << "one found word and one mark";
    ASSERT_GT(Coins(before.list), 0);
    ASSERT_EQ(before.findLetterHints, 3);
    ASSERT_EQ(before.wandHints, 3);

    play.game.tap(*play.screen().backButton);
    play.game.advance(UIPanel::AnimationTime + 0.1);
    ASSERT_TRUE(play.onMenu());
    play.play();
    play.game.advance(1.0);
    {
        SCOPED_TRACE("back to the menu and in again");
        ExpectSameLevel(before, play.state());
    }

    play.game.back();
    play.game.advance(UIPanel::AnimationTime + 0.1);
    ASSERT_TRUE(play.onMenu()) << "the back key leaves as the button does";
    play.game.restart();
    play.play();
    play.game.advance(1.0);
    {
        SCOPED_TRACE("after closing the window");
        ExpectSameLevel(before, play.state());
    }
    // And it still plays to its end from there.
    const int coins = Data().Money();
    int hiddenLetters = 0;
    for (const auto& word : play.classic().wordList->CoinPositions())
        hiddenLetters += static_cast<int>(std::count(word.begin(), word.end(), true));
    play.findTheRest();
    ASSERT_TRUE(play.game.run_until([&] { return play.winPanelUp(); }, 8));
    EXPECT_EQ(Classic().GameplayRecord(), 16);
    EXPECT_EQ(Data().Money(), coins + hiddenLetters);
}

// --- a hiding level ---

TEST(ClassicPlaythroughTest, LevelTenHidesTwoWordsWhoseCoinsFlyToTheCounter) {
    ClassicPlay play;
    play.relaunchAt(10, 9);
    play.play();
    const std::vector<Word> words = *Classic().words;
    std::vector<Word> hidden;
    std::copy_if(words.begin(), words.end(), std::back_inserter(hidden), [](const Word& w) { return w.hidden; });
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_NE(hidden[0].word, hidden[1].word);
    int expected = 0;
    for (const Word& word : hidden) expected += WordList::hiddenLettersPerChar[std::min<std::size_t>(word.word.size() - 1, 11)];
    EXPECT_EQ(Coins(play.classic().wordList->wordsText->text()), expected) << "a coin icon per hidden letter";
    const std::string shot = "classic-level-10.png";
    const engine::Image image = play.game.screenshot(shot);
    EXPECT_GT(GameHarness::ShareOfColor(image, play.game.ScreenRectOf(*play.classic().wordList->wordsText),
                                        {1.0f, 0.78f, 0.2f, 1}, 0.45f),
              0.002)
        << "gold coins show in the list";
    // Every coin stands apart from the letter or coin beside it on its line.
    const auto& characters = play.classic().wordList->wordsText->textInfo().characterInfo;
    int coinGaps = 0;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        const engine::TextCharacterInfo &left = characters[i], &right = characters[i + 1];
        if (!(left.isSprite || right.isSprite) || !left.isVisible || !right.isVisible ||
            left.lineNumber != right.lineNumber)
            continue;
        EXPECT_GT(right.bottomLeft.x - left.topRight.x, 0.05f * play.classic().wordList->GetFontSize())
            << "a coin touches its neighbour at character " << i;
        ++coinGaps;
    }
    EXPECT_GT(coinGaps, 0);

    // Each hidden word's coins are paid when it is found, and reach the counter after their flight.
    const int start = Data().Money();
    const auto* pill = play.screen().coinIconTarget->parent();
    const auto shown = [&] {
        return std::stoi(pill->gameObject()->GetComponent<DataCounter>()->counterText->text());
    };
    int coins = start;
    for (const Word& word : hidden) {
        play.find(word);
        const int letters = WordList::hiddenLettersPerChar[std::min<std::size_t>(word.word.size() - 1, 11)];
        EXPECT_EQ(Data().Money(), coins + letters) << "in the save at once";
        EXPECT_EQ(shown(), coins) << "the counter waits for the coins";
        // Each coin rises, spins and flies to the counter after its letter has landed.
        play.game.advance(3.5);
        EXPECT_EQ(shown(), coins + letters);
        EXPECT_EQ(Data().Money(), coins + letters) << "paid once";
        coins = Data().Money();
    }
    play.findTheRest();
    ASSERT_TRUE(play.game.run_until([&] { return play.winPanelUp(); }, 8));
    EXPECT_EQ(Data().Money(), start + expected);
    EXPECT_EQ(Classic().GameplayRecord(), 11);
}

// Coins that no flight brings (a rewarded ad's) show a "+N" that rises under the counter and
// fades; the counter itself shows the new amount at once. Coins that fly in show no badge.
TEST(ClassicPlaythroughTest, ARewardedAdsCoinsRiseAsAPlusUnderTheCounter) {
    ClassicPlay play;
    play.relaunchAt(10, 9);
    play.play();
    const auto& gain = play.game.get<CoinGainBadge>();
    const auto* counter = play.screen().coinIconTarget->parent()->gameObject()->GetComponent<DataCounter>();
    const int money = Data().Money();
    const auto hidden = std::find_if(Classic().words->begin(), Classic().words->end(),
                                     [](const Word& w) { return w.hidden; });
    ASSERT_NE(hidden, Classic().words->end());
    play.find(*hidden);
    play.game.advance(3.0);
    EXPECT_FALSE(gain.badge->gameObject()->activeSelf()) << "coins that fly in need no sign";

    const int before = Data().Money();
    play.game.tap(*play.buttons().watchAd);
    ASSERT_TRUE(play.game.run_until([&] { return Data().Money() == before + 100; },
                                    engine::AdPage::WatchSeconds + 1));
    EXPECT_EQ(counter->counterText->text(), std::to_string(before + 100)) << "the counter at once";
    play.game.run_until([] { return engine::AdNetwork::Display().page() == nullptr; }, 1);
    play.game.advance(0.3);
    ASSERT_TRUE(gain.badge->gameObject()->activeInHierarchy());
    EXPECT_EQ(gain.amountText->text(), "+100");
    const engine::Image image = play.game.screenshot("classic-coin-gain.png");
    const auto badge = play.game.ScreenRectOf(*gain.badge);
    EXPECT_GT(GameHarness::ShareOfColor(image, badge, {1.0f, 0.79f, 0.24f, 1}, 0.2f), 0.4)
        << "the gold badge shows";
    EXPECT_GT(GameHarness::ShareOfColor(image, badge, UiBuild::Ink, 0.3f), 0.03) << "with its amount on it";
    const auto pill = play.game.ScreenRectOf(*counter);
    EXPECT_GE(badge.top, pill.bottom) << "under the counter, not over its number";
    EXPECT_NEAR((badge.left + badge.right) / 2, (pill.left + pill.right) / 2, 2);
    play.game.advance(0.6);
    EXPECT_FALSE(gain.badge->gameObject()->activeSelf()) << "gone within 0.8 s";
    EXPECT_EQ(Data().Money(), money + (before - money) + 100);
}

// --- the level end ---

// The last word found: from then on until the win panel closes, the level cannot be left and no
// late board action reaches the save record or costs a hint.
TEST(ClassicPlaythroughTest, TheLevelEndIgnoresTheBackKeyTheBackButtonAndLateBoardActions) {
    ClassicPlay play;
    play.relaunchAt(6, 5);
    play.play();
    play.endLevel();
    ASSERT_TRUE(play.winAnimations().ShowingWinPanel());
    const int wands = Data().magicWandHintAmount;
    play.game.tap(play.buttons().MagicWand());
    play.game.tap(*play.buttons().fieldRotate);
    play.game.back();
    play.game.tap(*play.screen().backButton);
    play.game.advance(2.0);
    EXPECT_FALSE(Classic().words) << "the finished level stays out of the save";
    EXPECT_FALSE(Classic().fieldSave);
    EXPECT_EQ(Data().magicWandHintAmount, wands) << "a wand on a finished board costs nothing";
    EXPECT_TRUE(play.inPlay());
    play.game.back();
    play.game.tap(*play.screen().backButton);
    play.waitForNextButton();
    play.game.back();
    play.game.tap(*play.screen().backButton);
    play.game.advance(1.0);
    EXPECT_TRUE(play.winPanelUp()) << "the win panel is left only by its next button";
    EXPECT_TRUE(play.inPlay());
    EXPECT_FALSE(Classic().words);

    play.next();
    EXPECT_EQ(play.label(), "Уровень 7");
    EXPECT_FALSE(Classic().words->front().isUnlocked) << "the next level starts afresh";
}

// The interstitial of a level end covers the game as another app would on a phone: the game is
// paused (the save system flushes on the pause notification) and its level end stands still
// under the ad, while the ad rules' real-time clocks run on; it goes on when the ad closes.
TEST(ClassicPlaythroughTest, AnInterstitialAtTheLevelEndPausesTheGameUntilItCloses) {
    struct PauseWatcher : engine::Component {
        std::vector<std::pair<bool, double>> heard;  // paused or resumed, at which real time
        void OnApplicationPause(bool paused) override {
            heard.emplace_back(paused, engine::Time::realtimeSinceStartupAsDouble());
        }
    };
    ClassicPlay play;
    play.relaunchAt(8, 7);
    // Past the first interstitial's 75 s.
    play.game.runtime().AdvanceRealTime(80);
    auto* watcher = engine::GameObject::Create("PauseWatcher")->AddComponent<PauseWatcher>();
    play.play();
    play.endLevel();
    ASSERT_TRUE(play.game.run_until([] { return engine::AdNetwork::Display().page() != nullptr; }, 8))
        << "the interstitial comes during the level end";
    EXPECT_TRUE(play.game.runtime().paused());
    ASSERT_EQ(watcher->heard.size(), 1u);
    EXPECT_TRUE(watcher->heard[0].first);
    const double gameTime = engine::Time::timeAsDouble();
    const float stripe = play.winAnimations().winStripe->anchoredPosition().x;

    play.game.advance(engine::AdPage::WatchSeconds - 0.5);
    EXPECT_NE(engine::AdNetwork::Display().page(), nullptr);
    EXPECT_EQ(engine::Time::timeAsDouble(), gameTime) << "game time stands still under the ad";
    EXPECT_EQ(play.winAnimations().winStripe->anchoredPosition().x, stripe) << "and so does the level end";
    EXPECT_FALSE(play.winPanelUp());

    ASSERT_TRUE(play.game.run_until([] { return engine::AdNetwork::Display().page() == nullptr; }, 1));
    EXPECT_FALSE(play.game.runtime().paused());
    ASSERT_EQ(watcher->heard.size(), 2u);
    EXPECT_FALSE(watcher->heard[1].first);
    EXPECT_NEAR(watcher->heard[1].second - watcher->heard[0].second, engine::AdPage::WatchSeconds, 0.05);
    play.game.step();
    EXPECT_NEAR(NetworkAds::Instance()->interstitial->lastShowTime, watcher->heard[1].second, 0.05)
        << "the interval clock counted the ad's time";
    EXPECT_TRUE(play.game.run_until([&] { return play.winPanelUp(); }, 0.5)) << "the level end goes on";
}

// Leaving the screen by force while the level end runs (the player cannot, the game might): the
// sequence ends on its own and nothing of the destroyed level is touched.
TEST(ClassicPlaythroughTest, TheScreenLeftDuringTheLevelEndLeavesNothingBehindAndTheNextLevelPlays) {
    // At once; while the list and board shrink; after the letters and capsules have left the board.
    for (double moment : {0.1, 1.4, 3.6}) {
        SCOPED_TRACE(moment);
        ClassicPlay play;
        play.relaunchAt(2, 1);
        play.play();
        const int points = Data().MasteryPoints();
        play.endLevel();
        play.game.advance(moment);
        UIPanelsController::Instance().ShowMainPanel(MainPanelType::MainMenu, true, true);
        play.game.advance(6.0);
        EXPECT_EQ(play.game.find<ClassicGameplay>(), nullptr);
        EXPECT_EQ(play.winAnimations().selectionLetterParent->childCount(), 0);
        EXPECT_EQ(play.winAnimations().selectionDummyParent->childCount(), 0);
        EXPECT_GT(Data().MasteryPoints(), points) << "the gain is credited all the same";
        // The sequence runs to its end on its own: its win panel goes straight into the next level.
        play.waitForNextButton();
        play.next();
        EXPECT_TRUE(play.inPlay());
        EXPECT_EQ(play.label(), "Уровень 3");
        play.findTheRest();
        play.waitForNextButton();
        EXPECT_EQ(Classic().GameplayRecord(), 4);
    }
}

// --- pictures ---

struct Shape {
    const char* name;
    engine::Vector2Int screen;
};

class ClassicPicturesTest : public ::testing::TestWithParam<Shape> {};

// Every visible character of a text inside a rectangle of the screen (pixels, y up).
void ExpectTextInside(engine::Text& text, const engine::Rect& box, const char* what) {
    const auto* rect = engine::GetRectTransform(text.gameObject());
    for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
        if (!c.isVisible) continue;
        const engine::Vector3 low = rect->TransformPoint(c.bottomLeft), high = rect->TransformPoint(c.topRight);
        EXPECT_TRUE(low.x >= box.x - 0.5f && low.y >= box.y - 0.5f && high.x <= box.x + box.width + 0.5f &&
                    high.y <= box.y + box.height + 0.5f)
            << what << ": a character sticks out of its panel";
    }
}

engine::Rect OnScreen(const engine::Component& component) {
    const auto corners = engine::GetRectTransform(component.gameObject())->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST_P(ClassicPicturesTest, TheLevelInPlayTheWinStripeAndTheWinPanelShowWhatMatters) {
    ClassicPlay play(GetParam().screen);
    const std::string shape = GetParam().name;
    // The shipped level with the longest list.
    play.relaunchAt(57, 56);
    play.play();
    const Word first = Classic().words->front();
    play.find(first);

    const engine::Image inPlay = play.game.screenshot("classic-in-play-" + shape + ".png");
    const auto labelPixels = play.game.ScreenRectOf(*play.mode().AnimationReferences().levelLabel);
    const auto coinPixels = play.game.ScreenRectOf(*play.screen().coinIconTarget->parent());
    const auto backPixels = play.game.ScreenRectOf(*play.screen().backButton);
    EXPECT_GE(labelPixels.left, backPixels.right) << "the level label clears the back button";
    EXPECT_LE(labelPixels.right, coinPixels.left) << "and the coin counter";
    // A rich player's coins still fit their pill on one line.
    const int coins = Data().Money();
    Data().SetMoney(99999);
    play.game.step();
    engine::Text& amount = *play.screen().coinIconTarget->parent()->gameObject()->GetComponent<DataCounter>()->counterText;
    EXPECT_EQ(amount.text(), "99999");
    EXPECT_EQ(amount.textInfo().lineCount, 1);
    ExpectTextInside(amount, OnScreen(*play.screen().coinIconTarget->parent()), "coin count");
    Data().SetMoney(coins);
    WordList& list = *play.classic().wordList;
    const auto listPixels = play.game.ScreenRectOf(*list.wordsText);
    EXPECT_GT(GameHarness::ShareOfColor(inPlay, listPixels, list.unlockedColor, 0.2f), 0.002)
        << "the found word shows in the found colour";
    EXPECT_GT(GameHarness::ShareOfColor(inPlay, listPixels, list.defaultColor, 0.2f), 0.01)
        << "the words to find show in theirs";
    const engine::Rect listPanel = OnScreen(*play.mode().AnimationReferences().wordList);
    ExpectTextInside(*list.wordsText, listPanel, "word list");
    ExpectTextInside(*list.themeText, listPanel, "theme title");
    // The found word's capsule as drawn over the board's panel.
    GameField& board = play.game.liveBoard();
    const auto* capsule =
        board.oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().front()
            ->gameObject()->GetComponentInChildren<engine::UIImage>();
    const engine::Color paint = capsule->color();
    const engine::Color under = board.FieldGrid()->backgroundImage->gameObject()->GetComponent<engine::UIImage>()->color();
    const engine::Color drawn{paint.r * paint.a + under.r * (1 - paint.a), paint.g * paint.a + under.g * (1 - paint.a),
                              paint.b * paint.a + under.b * (1 - paint.a), 1};
    EXPECT_GT(GameHarness::ShareOfColor(inPlay, play.game.ScreenRectOf(*board.FieldGrid()->backgroundImage), drawn, 0.12f),
              0.01)
        << "the found word's capsule lies on the board";

    play.findTheRest();
    ASSERT_TRUE(pictures::StripeInTheMiddle(play.game, play.winAnimations()));
    const engine::Image stripe = play.game.screenshot("classic-win-stripe-" + shape + ".png");
    pictures::ExpectStripeSays(play.game, stripe, play.winAnimations(), "Победа!", GetParam().screen);
    const auto band = play.game.ScreenRectOf(*play.winAnimations().winStripe);
    EXPECT_EQ(band.left, 0);
    EXPECT_EQ(band.right, GetParam().screen.x) << "the stripe spans the screen";
    EXPECT_GT(GameHarness::ShareOfColor(stripe, band, {1.0f, 0.79f, 0.24f, 1}, 0.2f), 0.4) << "gold across";
    EXPECT_GT(GameHarness::ShareOfColor(stripe, band, UiBuild::Ink, 0.2f), 0.01) << "with its text";

    play.waitForNextButton();
    const engine::Image panel = play.game.screenshot("classic-win-panel-" + shape + ".png");
    WinPanelContent& content = *play.winPanel().currentWinPanel();
    const engine::Rect screenBox{0, 0, float(GetParam().screen.x), float(GetParam().screen.y)};
    const engine::Rect card = OnScreen(pictures::WinCard(content));
    EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.x + card.width <= screenBox.width + 0.5f &&
                card.y + card.height <= screenBox.height + 0.5f)
        << "the card is on screen";
    ExpectTextInside(*content.masteryPoints, card, "mastery points");
    const auto next = play.game.ScreenRectOf(*content.nextLevelButton);
    const auto cardPixels = play.game.ScreenRectOf(pictures::WinCard(content));
    EXPECT_TRUE(next.left >= cardPixels.left && next.right <= cardPixels.right && next.top >= cardPixels.top &&
                next.bottom <= cardPixels.bottom)
        << "the next button sits on the card";
    EXPECT_GT(GameHarness::ShareOfColor(panel, cardPixels, UiBuild::Paper, 0.1f), 0.3)
        << "the card is drawn light over the blur";
    EXPECT_GT(GameHarness::ShareOfColor(panel, play.game.ScreenRectOf(*content.masteryPoints),
                                        content.masteryPoints->color(), 0.2f),
              0.01)
        << "the points are written on it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClassicPicturesTest,
                         ::testing::Values(Shape{"9x16", {1080, 1920}}, Shape{"3x4", {1440, 1920}},
                                           Shape{"9x21", {1080, 2520}}),
                         [](const auto& info) { return std::string("Ratio") + info.param.name; });

}  // namespace
