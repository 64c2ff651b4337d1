// The checks the generator runs over the word lists before it places a single word.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generator.h"
#include "Schedule.h"
#include "support/TempFolder.h"

namespace {

using Files = std::map<std::string, std::string>;

// A small set of lists that passes every check; a case changes one file of it.
const Files SoundLists = {
    {"blocklist.txt", "# stems no grid may show\nбяк\n"},
    {"themes/01-home.txt", "theme: Дом\nокно\nдверь\nкрыша\n"},
    {"themes/02-garden.txt", "theme: Сад\nроза\nгруша\nлопата\n"},
    {"quiz/01-space.txt", "theme: Космос\nлуна | Спутник Земли\nМарс | Четвёртая планета от Солнца\n"},
    {"tutorial.txt", "theme: Животные\nкот\nслон\nлиса\n"},
};

// The set is taken by value, so SoundLists stays intact for the next case. A name already in the
// set has its whole text replaced; a new one, such as "quiz/02-sky.txt", is added.
Files Changed(Files files, const Files& changes) {
    for (const auto& [name, text] : changes) files[name] = text;
    return files;
}

// The folder name "words" matters: the tutorial case expects "words/tutorial.txt:5" in the
// message.
CheckedLists ReadLists(const TempFolder& folder, const Files& files) {
    for (const auto& [name, text] : files) folder.Write("words/" + name, text);
    return ReadCheckedLists(folder.path() / "words", RussianDictionary());
}

// The message the lists stop the generator with; empty when they pass.
std::string FailureOf(const Files& files) {
    // A new folder for each call keeps a file that one case adds out of the next case's lists.
    const TempFolder folder;
    try {
        // The lists themselves are dropped, as only the error counts here. An exception that is
        // not a runtime_error passes through and fails the test.
        ReadLists(folder, files);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(ListChecksTest, SoundListsPassAndANameKeepsItsCapitalOnlyForTheDictionary) {
    const TempFolder folder;
    const CheckedLists lists = ReadLists(folder, SoundLists);
    ASSERT_EQ(lists.themes.size(), 2u);
    ASSERT_EQ(lists.quizThemes.size(), 1u);
    // Марс is the second entry of the only Quiz theme. It shows the two forms side by side: `word`
    // for the grid and `written` for the dictionary, which knows the name only with its capital.
    const WordEntry& mars = lists.quizThemes[0].entries[1];
    EXPECT_EQ(mars.word, u"марс") << "the grid and the question table show it lower-cased";
    EXPECT_EQ(mars.written, "Марс");
    EXPECT_EQ(mars.line, 3);
}

TEST(ListChecksTest, EachBrokenRuleStopsTheGeneratorNamingWhere) {
    struct Case {
        const char* what;
        Files changes;
        std::vector<std::string> named;  // all of them in the message
    };
    // A case should break a single rule, because the checks run in sequence and an earlier failure
    // would hide the one meant. The case with two refused words changes two files to show that
    // spelling errors are gathered over all lists before the throw.
    const std::vector<Case> cases = {
        {"a word the dictionary does not know",
         {{"themes/02-garden.txt", "theme: Сад\nроза\nгруша\nлопата\nзуброкот\n"}},
         {"themes/02-garden.txt:5", "зуброкот"}},
        {"a plural",
         {{"themes/01-home.txt", "theme: Дом\nокна\nдверь\nкрыша\n"}},
         {"themes/01-home.txt:2", "окна"}},
        {"every refused word at once",
         {{"themes/01-home.txt", "theme: Дом\nокно\nдвери\nкрыша\n"},
          {"quiz/01-space.txt", "theme: Космос\nлуна | Спутник Земли\nмарс | Четвёртая планета от Солнца\n"}},
         {"themes/01-home.txt:3: \"двери\"", "quiz/01-space.txt:3: \"марс\""}},
        {"a tutorial word that is misspelt",
         {{"tutorial.txt", "theme: Животные\nкот\nслон\nлиса\nкарова\n"}},
         {"words/tutorial.txt:5", "карова"}},
        {"a theme word with a capital",
         {{"themes/01-home.txt", "theme: Дом\nОкно\nдверь\nкрыша\n"}},
         {"themes/01-home.txt:2", "Окно"}},
        {"a word in a theme and the tutorial",
         {{"themes/01-home.txt", "theme: Дом\nокно\nдверь\nкот\n"}},
         {"кот", "also listed"}},
        {"an answer in two Quiz themes",
         {{"quiz/02-sky.txt", "theme: Небо\nлуна | Светит ночью\n"}},
         {"луна", "also listed"}},
        {"the tutorial with the theme of level 1",
         {{"tutorial.txt", "theme: Дом\nкот\nслон\nлиса\n"}},
         {"tutorial", "Дом"}},
        {"two neighbouring levels with one theme",
         {{"themes/02-garden.txt", "theme: Дом\nроза\nгруша\nлопата\n"}},
         {"Classic levels 1 and 2", "Дом"}},
    };
    for (const Case& c : cases) {
        const std::string failure = FailureOf(Changed(SoundLists, c.changes));
        // An empty message means the lists passed, so the test stops here instead of searching an
        // empty string for each name.
        ASSERT_FALSE(failure.empty()) << c.what << " passed";
        for (const std::string& named : c.named)
            EXPECT_NE(failure.find(named), std::string::npos) << c.what << ": " << failure;
    }
}

// After the last level play goes on from the repeat point, so those two are neighbours as well.
TEST(ListChecksTest, TheLastClassicLevelAndTheRepeatPointHaveDifferentThemes) {
    // The numbers come from the real schedule, so the test still holds when the level count or the
    // repeat point changes.
    const ModeSchedule classic = ClassicSchedule();
    // With this many themes taking turns, the last level and the repeat point fall on the same one.
    const int themeCount = classic.levelCount - classic.repeatLevelOffset;
    // Level n uses theme (n - 1) modulo the theme count, so two levels share a theme when their
    // distance is a multiple of that count. With 10 levels and repeat point 4, for example, 6
    // themes give 9 % 6 = 3 and 3 % 6 = 3.
    Files files = SoundLists;
    // The two themes of the sound set must go, or they would take turns as well and the count
    // would be two too high.
    files.erase("themes/01-home.txt");
    files.erase("themes/02-garden.txt");
    for (int n = 1; n <= themeCount; ++n)
        files["themes/" + std::to_string(1000 + n) + ".txt"] = "theme: Тема " + std::to_string(n) + "\n";

    // The new themes have different names and no words, so the last level and the repeat point are
    // the pair left to fail.
    const std::string failure = FailureOf(files);
    EXPECT_NE(failure.find("Classic levels " + std::to_string(classic.levelCount) + " and " +
                           std::to_string(classic.repeatLevelOffset)),
              std::string::npos)
        << failure;
}
