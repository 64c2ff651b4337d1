// Quiz and Blitz on damaged content, through the real scenes: a level that lists no words ends on
// its win panel at once, leads back to the menu, and the mode goes on with its next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Levels/Level.h"
#include "engine/core/Time.h"
#include "engine/storage/TextAsset.h"
#include "engine/text/Culture.h"
#include "playthrough/ModePlaythrough.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using modeplay::ModeGame;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The address of the level at this place of the mode's list.
std::string ListedLevel(const TempFolder& content, const std::string& mode, int index) {
    const auto list = engine::json::Parse(ReadText(content.path() / "Levels" / (mode + "Levels.json")));
    return engine::json::ReadString(list["levels"][index]);
}

// The shipped content with the first level of the mode's list left without words.
void EmptyFirstLevel(const TempFolder& content, const std::string& mode) {
    std::filesystem::copy(FENDRA_ASSETS_DIR, content.path(), std::filesystem::copy_options::recursive);
    content.Write(ListedLevel(content, mode, 0),
                  R"({"level": 1, "name": "Пусто", "result": [["К", "О"], ["Т", "Ы"]], "words": []})");
}

std::u16string FirstWordOfSecondLevel(const TempFolder& content, const std::string& mode) {
    const std::string address = ListedLevel(content, mode, 1);
    const engine::TextAsset asset{address, ReadText(content.path() / address)};
    return Level(&asset).Words.at(0).wordText;
}

// The word the mode asks for first, lower-cased as a level's words are.
std::u16string FirstAsked(ModeGame& g, GameplayType mode) {
    if (mode == GameplayType::Blitz) {
        auto& timer = *g.mode<BlitzGameplay>().wordsTimer;
        g.game.run_until([&] { return !timer.currentWord->text().empty(); }, 1);
        return engine::Culture::Current().ToLower(engine::ToUtf16(timer.currentWord->text()));
    }
    return g.mode<QuizGameplay>().questionField->lastAnswer();
}

}  // namespace

TEST(ModeFaultPlaythroughTest, ALevelWithoutWordsEndsOnTheWinPanelAndTheModeGoesOnWithItsNextLevel) {
    const struct {
        GameplayType mode;
        const char* list;
        const char* logged;
    } cases[] = {{GameplayType::Blitz, "Blitz", "has no word left to find"},
                 {GameplayType::Quiz, "Quiz", "has no question left to ask"}};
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
        EXPECT_EQ(FirstAsked(g, c.mode), FirstWordOfSecondLevel(content, c.list)) << "the next level plays";
    }
}
