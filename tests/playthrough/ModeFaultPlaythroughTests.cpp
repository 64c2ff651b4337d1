// Quiz and Blitz on damaged content, through the real scenes: a level that lists no words ends on
// its win panel at once, leads back to the menu, and the mode goes on with its next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "engine/core/Time.h"
#include "playthrough/ModePlaythrough.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using modeplay::ModeGame;

// The shipped content with the first level of the mode's list left without words.
void EmptyFirstLevel(const TempFolder& content, const std::string& mode) {
    std::filesystem::copy(FENDRA_ASSETS_DIR, content.path(), std::filesystem::copy_options::recursive);
    std::ifstream in(content.path() / "Levels" / (mode + "Levels.json"));
    std::stringstream list;
    list << in.rdbuf();
    const std::string first = engine::json::ReadString(engine::json::Parse(list.str())["levels"][0]);
    content.Write(first, R"({"level": 1, "name": "Пусто", "result": [["К", "О"], ["Т", "Ы"]], "words": []})");
}

// The word the mode asks for first.
std::string FirstAsked(ModeGame& g, GameplayType mode) {
    if (mode == GameplayType::Blitz) {
        auto& timer = *g.mode<BlitzGameplay>().wordsTimer;
        g.game.run_until([&] { return !timer.currentWord->text().empty(); }, 1);
        return timer.currentWord->text();
    }
    return engine::ToUtf8(g.mode<QuizGameplay>().questionField->lastAnswer());
}

}  // namespace

TEST(ModeFaultPlaythroughTest, ALevelWithoutWordsEndsOnTheWinPanelAndTheModeGoesOnWithItsNextLevel) {
    const struct {
        GameplayType mode;
        const char* list;
        const char* logged;
        std::string nextFirstWord;
    } cases[] = {{GameplayType::Blitz, "Blitz", "has no word left to find", "КИВИ"},
                 {GameplayType::Quiz, "Quiz", "has no question left to ask", "нил"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        TempFolder content;
        EmptyFirstLevel(content, c.list);
        LogCapture log;
        ModeGame g(modeplay::PlayerWithOpenCards(), GameHarness::Portrait, content.path());
        const int mastery = g.save().MasteryPoints();
        g.playFromCard(c.mode);
        ASSERT_TRUE(g.levelEnds(1)) << "the level ends at once";
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_TRUE(g.waitForWinPanelButtons(10));
        g.game.advance(1);
        EXPECT_EQ(g.save().MasteryPoints(), mastery);
        EXPECT_EQ(g.winPanel().currentWinPanel()->initialMasteryPoints(), mastery);
        g.tapNext();
        ASSERT_TRUE(g.onMenu());
        EXPECT_FALSE(g.cooling(c.mode)) << "nothing was played, so the card does not rest";
        EXPECT_EQ(g.save().GetGameplayLevelInfo(c.mode).levelId, 1);

        g.playFromCard(c.mode);
        EXPECT_EQ(FirstAsked(g, c.mode), c.nextFirstWord) << "the next level plays";
    }
}
