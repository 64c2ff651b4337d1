// The real game started on a damaged data folder or damaged content: it reaches the main scene
// and keeps running, sets the bad text aside where the player can still find it, and loses
// nothing it could keep.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "Gameplay/Classic/ClassicGameplay.h"
#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Levels/Level.h"
#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "engine/storage/Preferences.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A store as the game writes it: the save document and another preference beside it.
std::string PrefsText(const std::string& saveData) {
    engine::Json strings = engine::Json::object();
    strings["SaveData"] = saveData;
    strings["Other"] = "kept";
    engine::Json root = engine::Json::object();
    root["strings"] = strings;
    root["ints"] = engine::Json::object({{"LoadedOnce", 1}});
    return engine::json::Dump(root);
}

// A player's document with progress worth keeping: 250 coins, Classic level 7.
std::string Progress(int classicLevelId = 7) {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.startedGameOnce = true;
    data.SetMoney(250);
    data.clasicGameplayLevelInfo.levelId = classicLevelId;
    return ToJson(data);
}

std::string Deep() {
    return std::string(1'000'000, '[') + std::string(1'000'000, ']');
}

struct Case {
    const char* name;
    std::string prefsJson;
    // What the game must have set aside: the whole file, or the save document inside the store.
    bool fileKeptAside;
    std::optional<std::string> saveDataKeptAside;
    // Coins after the run: 100 for a fresh start, 250 where the progress was readable.
    int money;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case Cases[] = {
    {"garbage file", std::string("\x00\xff garbage {", 13), true, std::nullopt, 100},
    {"empty file", "", true, std::nullopt, 100},
    {"truncated file", PrefsText(Progress()).substr(0, PrefsText(Progress()).size() / 2), true, std::nullopt, 100},
    {"wrong-shaped file", R"({"strings":[1,2],"ints":{}})", true, std::nullopt, 100},
    {"a string where a number belongs", R"({"ints":{"LoadedOnce":"1"}})", true, std::nullopt, 100},
    {"a number beyond double", R"({"ints":{"LoadedOnce":1e400}})", true, std::nullopt, 100},
    {"a number beyond int", R"({"ints":{"LoadedOnce":4294967296}})", true, std::nullopt, 100},
    {"nesting a million deep", R"({"ints":{"LoadedOnce":)" + Deep() + R"(,"x":1}})", true, std::nullopt, 100},
    {"garbage document", PrefsText("garbage"), false, "garbage", 100},
    {"empty document", PrefsText(""), false, std::nullopt, 100},
    {"white space document", PrefsText("\u00a0\u3000 \n"), false, std::nullopt, 100},
    {"truncated document", PrefsText(Progress().substr(0, 200)), false, Progress().substr(0, 200), 100},
    {"wrong-shaped document", PrefsText(R"({"Money":"250","clasicGameplayLevelInfo":[]})"), false,
     R"({"Money":"250","clasicGameplayLevelInfo":[]})", 100},
    {"a document with a number beyond double", PrefsText(R"({"Money":1e400})"), false, R"({"Money":1e400})", 100},
    {"a document nesting a million deep", PrefsText(R"({"Money":)" + Deep() + "}"), false,
     R"({"Money":)" + Deep() + "}", 100},
    {"a level index before the list", PrefsText(Progress(-5)), false, std::nullopt, 250},
    {"the largest level index", PrefsText(Progress(INT_MAX)), false, std::nullopt, 250},
};

class DamagedDataFolderTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DamagedDataFolderTest, TheGameStartsKeepsTheBadTextAsideAndLosesNothingItCouldKeep) {
    const Case& c = GetParam();
    LogCapture log;
    GameHarness game(GameHarness::Portrait, false);
    const fs::path prefs = game.dataFolder() / "prefs.json";
    game.folder.Write("prefs.json", c.prefsJson);

    ASSERT_NO_THROW(game.start());
    game.advance(3);
    EXPECT_TRUE(game.inMainScene()) << "alive and in the main scene";
    game.stop();

    const engine::Preferences store(prefs);
    EXPECT_FALSE(fs::exists(game.dataFolder() / "prefs.json.corrupt-2")) << "what the game wrote reads back";
    EXPECT_EQ(FromJson(store.GetString("SaveData")).Money(), c.money);
    if (c.fileKeptAside) {
        EXPECT_EQ(ReadAll(game.dataFolder() / "prefs.json.corrupt-1"), c.prefsJson);
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-1")) << "the log says where it went";
    } else {
        EXPECT_FALSE(fs::exists(game.dataFolder() / "prefs.json.corrupt-1"));
        EXPECT_EQ(store.GetString("Other"), "kept") << "the other preferences stay";
        EXPECT_EQ(store.GetInt("LoadedOnce"), 1);
    }
    if (c.saveDataKeptAside) {
        EXPECT_EQ(store.GetString("SaveData.unreadable"), *c.saveDataKeptAside);
    } else {
        EXPECT_FALSE(store.HasKey("SaveData.unreadable"));
    }
    const int levelId = FromJson(store.GetString("SaveData")).clasicGameplayLevelInfo.levelId;
    EXPECT_GE(levelId, 0);
    EXPECT_LT(levelId, INT_MAX) << "brought back into the list";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFolderTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

namespace {

// Runs the game in a child process under a condition the test cannot undo for itself (another
// user, a file size limit), so the test's own process is not touched. Whether the child reached
// the main scene and ran on.
bool StartsInAChild(GameHarness& game, const std::function<void()>& condition) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 1;
        try {
            condition();
            game.start();
            game.advance(3);
            status = game.inMainScene() ? 0 : 1;
            game.stop();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the game did not start: %s\n", e.what());
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class UnwritableDataFolderTest : public ::testing::Test {
protected:
    UnwritableDataFolderTest() : game(GameHarness::Portrait, false) {
        prefs = game.dataFolder() / "prefs.json";
        game.folder.Write("prefs.json", PrefsText(Progress()));
    }
    GameHarness game;
    fs::path prefs;
};

}  // namespace

TEST_F(UnwritableDataFolderTest, AReadOnlyFolderStartsTheGameAndLeavesTheStoreAsItWas) {
    const std::string before = ReadAll(prefs);
    ::chmod(game.dataFolder().c_str(), 0555);
    const bool started = StartsInAChild(game, [] {
        // Permissions do not hold for root; the game runs as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    });
    ::chmod(game.dataFolder().c_str(), 0755);
    EXPECT_TRUE(started);
    EXPECT_EQ(ReadAll(prefs), before) << "nothing lost";
    EXPECT_EQ(engine::Preferences(prefs).GetInt("LoadedOnce"), 1);
}

TEST_F(UnwritableDataFolderTest, AFullDiskStartsTheGameAndLeavesTheStoreAsItWas) {
    const std::string before = ReadAll(prefs);
    const bool started = StartsInAChild(game, [] {
        // No file may grow: every write fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(ReadAll(prefs), before) << "nothing lost";
    for (const auto& entry : fs::directory_iterator(game.dataFolder()))
        EXPECT_EQ(entry.path().filename().string().rfind("prefs.json.tmp-", 0), std::string::npos)
            << "a failed save leaves no temporary file";
}

// The first Classic level, the one every player meets first, cannot be read: it is passed over
// like a board without words, and Classic plays the next level; a first launch still plays the
// tutorial, which needs no Classic level.
TEST(DamagedContentTest, AFirstClassicLevelThatCannotBeReadIsPassedOverAndClassicReachesPlay) {
    struct Case {
        const char* name;
        bool missing;      // gone, or there but broken
        bool firstLaunch;  // a fresh data folder, or a player past the tutorial
    };
    const Case cases[] = {{"broken, a later launch", false, false},
                          {"missing, a later launch", true, false},
                          {"broken, the first launch", false, true},
                          {"missing, the first launch", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content;
        fs::copy(FENDRA_ASSETS_DIR, content.path(), fs::copy_options::recursive);
        const engine::Json levels =
            engine::json::Parse(ReadAll(content.path() / "Levels/ClassicLevels.json"))["levels"];
        const std::string first = levels[0];
        if (c.missing)
            fs::remove(content.path() / first);
        else
            content.Write(first, R"({"result": [["к"]], "words": ["кот")");
        const engine::TextAsset secondFile{levels[1], ReadAll(content.path() / levels[1].get<std::string>())};
        const Level second(&secondFile);
        LogCapture log;
        GameHarness game(GameHarness::Portrait, false);
        game.assetsFolder = content.path();
        if (!c.firstLaunch) {
            PlayerSaveData data = PlayerSaveData::FirstRun();
            data.startedGameOnce = true;
            data.clasicGameplayLevelInfo.showedTutorial = true;
            data.clasicGameplayLevelInfo.SetGameplayRecord(1);
            data.completedLevelTutorials = std::vector<bool>{true, true, true};
            game.writeSave(data);
        }
        ASSERT_NO_THROW(game.start());
        EXPECT_TRUE(log.Contains(c.missing ? "could not be loaded" : "Level 0 of the list"));
        EXPECT_TRUE(log.Contains("The Classic level at index 0 cannot be read and is passed over"));
        EXPECT_EQ(SaveSystem::SaveData().clasicGameplayLevelInfo.levelId, 1) << "the index moves on";
        auto& screen = game.get<GameplayPanel>();
        if (c.firstLaunch) {
            game.advance(1);
            EXPECT_NE(dynamic_cast<ClassicTutorialGameplay*>(screen.currentGameplay()), nullptr)
                << "the first launch plays the tutorial";
            continue;
        }
        ASSERT_TRUE(game.get<MainMenuPanel>().playButton->interactable()) << "Classic is offered";
        game.tap(*game.get<MainMenuPanel>().playButton);
        game.advance(UIPanel::AnimationTime + 0.1);
        auto* classic = dynamic_cast<ClassicGameplay*>(screen.currentGameplay());
        ASSERT_NE(classic, nullptr) << "Classic plays";
        const Word word = SaveSystem::SaveData().clasicGameplayLevelInfo.words->front();
        EXPECT_EQ(word.word, second.Words.front().wordText) << "the next level";
        game.dragCells(word.indexes->front(), word.indexes->back());
        EXPECT_TRUE(SaveSystem::SaveData().clasicGameplayLevelInfo.words->front().isUnlocked)
            << "and takes words";
        game.restart();
        EXPECT_EQ(SaveSystem::SaveData().clasicGameplayLevelInfo.levelId, 1) << "kept";
    }
}
