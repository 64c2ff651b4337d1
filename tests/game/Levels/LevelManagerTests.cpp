/*
 * Checks how a list of level files becomes the current and the next level of each mode, and how
 * the level index in the save moves along that list. The tests write small level files to a
 * temporary folder, set the saved index, create the manager and step the runtime until its loads
 * arrive. A level end is then played by hand: wait for the next level, raise the saved index, call
 * ReplaceCurrentAndLoadNext, which wraps the index and stores it back. The remaining tests cover
 * unreadable files, out-of-range indexes, a second manager and the list file itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "support/LogCapture.h"
#include "support/Stepping.h"
#include "support/TempFolder.h"

namespace {

// A one-word level whose theme name tells which file it is.
std::string LevelText(const std::string& name) {
    // The board is a single row of three letters that spells the only word.
    return "{\"level\":1,\"name\":\"" + name + "\",\"result\":[[\"к\",\"о\",\"т\"]],\"words\":[\"кот\"]}";
}

// Holds real files and a real runtime, so loads take frames to arrive and tests have to step
// before they look at a level.
class LevelManagerTest : public ::testing::Test {
protected:
    // Writes `count` level files for a mode and returns their addresses.
    std::vector<std::string> WriteLevels(const std::string& mode, int count) {
        // For "Quiz" and 3 this writes Levels/Quiz/0.json to 2.json, named "Quiz 0" to "Quiz 2",
        // so a level's name gives its index in the list.
        std::vector<std::string> addresses;
        for (int i = 0; i < count; ++i) {
            const std::string address = engine::Format("Levels/{0}/{1}.json", mode, i);
            folder.Write(address, LevelText(engine::Format("{0} {1}", mode, i)));
            addresses.push_back(address);
        }
        return addresses;
    }
    std::shared_ptr<LevelDataHolder> Holder(const std::string& mode, int count, int repeat) {
        return std::make_shared<LevelDataHolder>(WriteLevels(mode, count), repeat);
    }
    LevelManager* AddManager(int classicCount = 10, int repeat = 4) {
        // The manager is already awake when Instantiate returns, as Instance() is set without a
        // step. The lists therefore have to be assigned inside the callback.
        return engine::Instantiate([&] {
            auto* manager = engine::GameObject::Create("levels")->AddComponent<LevelManager>();
            manager->classicLevels = Holder("Classic", classicCount, repeat);
            manager->quizLevels = Holder("Quiz", 3, 1);
            manager->blitzLevels = Holder("Blitz", 3, 1);
            return manager;
        });
    }
    // A level that has not arrived reads "(none)", so a failed comparison shows that instead of
    // parsing a null asset.
    static std::string Name(const engine::TextAssetPtr& asset) { return asset ? *Level(asset).Name : "(none)"; }
    bool NextArrived(const LevelDataHolder& holder) { return holder.nextLevelReady(); }

    // Declared before the runtime, which takes its path: the folder has to exist first and, as
    // members are destroyed in reverse, outlives the runtime.
    TempFolder folder;
    engine::Runtime runtime{engine::RuntimeOptions{.dataFolder = {}, .assetsFolder = folder.path(), .seed = 1}};
};

}  // namespace

// The repeat offset counts from 1, so 4 means index 3. Every index past the end goes to that same
// point rather than wrapping by remainder: 10 and 25 both give 3. The constructor needs a
// non-empty list and an offset from 1 to its size.
TEST(LevelDataHolderTest, IndexesWrapToTheRepeatPoint) {
    LevelDataHolder holder(std::vector<std::string>(10, "x"), 4);
    EXPECT_EQ(holder.ValidateLevelIndex(0), 0);
    EXPECT_EQ(holder.ValidateLevelIndex(9), 9);
    EXPECT_EQ(holder.ValidateLevelIndex(10), 3);
    EXPECT_EQ(holder.ValidateLevelIndex(25), 3);
    EXPECT_EQ(holder.ValidateLevelIndex(-2), -2) << "no lower bound";
    EXPECT_THROW(LevelDataHolder({}, 1), std::invalid_argument);
    EXPECT_THROW(LevelDataHolder({"a"}, 2), std::invalid_argument);
    EXPECT_THROW(LevelDataHolder({"a"}, 0), std::invalid_argument);
}

TEST_F(LevelManagerTest, WakesLoadingTheSavedLevelOfEveryMode) {
    // Set before the manager exists, since it reads the saved index on waking.
    SaveSystem::SaveData().quizGameplayLevelInfo.levelId = 2;
    auto* manager = AddManager();
    EXPECT_EQ(LevelManager::Instance(), manager);
    EXPECT_FALSE(manager->levelsLoaded());
    ASSERT_TRUE(StepUntil(runtime, [&] { return manager->levelsLoaded(); }));
    EXPECT_EQ(*manager->GetLevel(GameplayType::Classic).Name, "Classic 0");
    EXPECT_EQ(*manager->GetLevel(GameplayType::Quiz).Name, "Quiz 2");
    // levelsLoaded speaks for the current levels only; the next one needs a wait of its own.
    ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(*manager->quizLevels); }));
    EXPECT_EQ(Name(manager->quizLevels->nextLevel()), "Quiz 0") << "the list repeats from its repeat point";
}

TEST_F(LevelManagerTest, PlaysTheListThenRepeatsFromTheRepeatPoint) {
    auto* manager = AddManager(10, 4);
    std::vector<std::string> played;
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    // 19 rounds cover the list once (10 levels), the repeated part once (indexes 3 to 9, 7 levels)
    // and the first two of another repeat.
    for (int level = 0; level < 19; ++level) {
        // Waiting here keeps each replacement on the ordinary path, where the next level is ready
        // to move up.
        ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(*manager->classicLevels); }));
        played.push_back(*manager->GetLevel(GameplayType::Classic).Name);
        ++info.levelId;  // what a level end does before asking for the next level
        manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
        if (level == 9) {
            // Index 9 was played and raised to 10, which is past the end; the call writes the
            // wrapped value back through the save.
            EXPECT_EQ(info.levelId, 3) << "after the 10th level the stored index wraps";
        }
    }
    std::vector<std::string> expected;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 4, 5, 6, 7, 8, 9, 3, 4})
        expected.push_back(engine::Format("Classic {0}", i));
    EXPECT_EQ(played, expected);
    // The last level played was index 4, and its level end raised it to 5.
    EXPECT_EQ(info.levelId, 5);
}

TEST_F(LevelManagerTest, SingleLevelListRepeatsForever) {
    auto* manager = AddManager(1, 1);
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    // Index 0 raised to 1 is already past the end and wraps to 0, so the same file serves as
    // current and next in every round.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(*manager->classicLevels); }));
        EXPECT_EQ(Name(manager->classicLevels->currentLevel()), "Classic 0");
        EXPECT_EQ(Name(manager->classicLevels->nextLevel()), "Classic 0");
        ++info.levelId;
        manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
        EXPECT_EQ(info.levelId, 0);
    }
}

TEST_F(LevelManagerTest, SavedIndexPastTheEndStartsAtTheRepeatPoint) {
    SaveSystem::SaveData().clasicGameplayLevelInfo.levelId = 40;
    auto* manager = AddManager(10, 4);
    ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(*manager->classicLevels); }));
    EXPECT_EQ(Name(manager->classicLevels->currentLevel()), "Classic 3");
    // The next index is also past the end, so it lands on the repeat point as well, not on index
    // 4.
    EXPECT_EQ(Name(manager->classicLevels->nextLevel()), "Classic 3");
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    ++info.levelId;
    manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
    // Still 3 and not 4: after loading, the stored index continues to count as past the end, so
    // raising it wraps once more and level 3 plays twice.
    EXPECT_EQ(info.levelId, 3);
    EXPECT_EQ(*manager->GetLevel(GameplayType::Classic).Name, "Classic 3") << "played again before index 4";
}

namespace {

// One saved index outside the list, the levels expected as current and next, and the index stored
// after one level end.
struct OutOfListCase {
    int saved;
    const char* current;
    const char* next;
    int storedAfterALevelEnd;
};
// GoogleTest finds this by the argument's type and prints the index in test output instead of the
// raw bytes of the struct.
void PrintTo(const OutOfListCase& c, std::ostream* out) { *out << "saved index " << c.saved; }

class SavedIndexOutsideTheListTest : public LevelManagerTest,
                                     public ::testing::WithParamInterface<OutOfListCase> {};

}  // namespace

TEST_P(SavedIndexOutsideTheListTest, IsBroughtBackLoggedAndNeverOverflows) {
    const OutOfListCase& c = GetParam();
    // Created before the manager, so that it catches what is logged while the manager wakes.
    LogCapture log;
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    info.levelId = c.saved;
    auto* manager = AddManager(10, 4);
    ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(*manager->classicLevels); }));
    EXPECT_EQ(Name(manager->classicLevels->currentLevel()), c.current);
    EXPECT_EQ(Name(manager->classicLevels->nextLevel()), c.next);
    EXPECT_TRUE(log.Contains("saved Classic level index " + std::to_string(c.saved)));
    // With the largest int saved, this would overflow unless loading had already lowered the
    // stored index. With -5 it gives 1 only because loading raised the index to 0.
    ++info.levelId;  // what a level end does
    manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
    EXPECT_EQ(info.levelId, c.storedAfterALevelEnd);
}

// A negative index starts at the first level and goes on normally; one past the end starts at the
// repeat point. The smallest and largest int are there because arithmetic on them overflows most
// easily.
INSTANTIATE_TEST_SUITE_P(Indexes, SavedIndexOutsideTheListTest,
                         ::testing::Values(OutOfListCase{-5, "Classic 0", "Classic 1", 1},
                                           OutOfListCase{std::numeric_limits<int>::min(), "Classic 0", "Classic 1", 1},
                                           // Past the end, as after a list got shorter.
                                           OutOfListCase{std::numeric_limits<int>::max(), "Classic 3", "Classic 3", 3}));

TEST_F(LevelManagerTest, EveryRequestParsesAfresh) {
    auto* manager = AddManager();
    ASSERT_TRUE(StepUntil(runtime, [&] { return manager->levelsLoaded(); }));
    // Two requests for the same loaded level give independent objects, so changing a word in one
    // leaves the other as it was in the file.
    Level a = manager->GetLevel(GameplayType::Blitz);
    Level b = manager->GetLevel(GameplayType::Blitz);
    a.Words[0].wordText = u"пёс";
    EXPECT_EQ(b.Words[0].wordText, u"кот");
    // A value outside the enum is refused by both calls instead of falling back to some mode.
    EXPECT_THROW(manager->GetLevel(static_cast<GameplayType>(5)), std::out_of_range);
    EXPECT_THROW(manager->ReplaceCurrentAndLoadNext(static_cast<GameplayType>(-1)), std::out_of_range);
}

TEST_F(LevelManagerTest, UnreadableLevelFailsOnlyItsModeWithALogLineNamingTheFile) {
    LogCapture log;
    auto* manager = engine::Instantiate([&] {
        auto* m = engine::GameObject::Create("levels")->AddComponent<LevelManager>();
        // The list's only entry has no file, so there is no other level to pass on to.
        m->classicLevels = std::make_shared<LevelDataHolder>(std::vector<std::string>{"Levels/Classic/gone.json"}, 1);
        m->quizLevels = Holder("Quiz", 2, 1);
        m->blitzLevels = Holder("Blitz", 2, 1);
        return m;
    });
    ASSERT_TRUE(StepUntil(runtime, [&] { return log.Contains("Levels/Classic/gone.json"); }));
    // Waits on the two healthy modes directly: levelsLoaded needs all three and stays false here.
    ASSERT_TRUE(StepUntil(runtime, [&] {
        return manager->quizLevels->currentLevel() && manager->blitzLevels->currentLevel();
    }));
    EXPECT_FALSE(manager->levelsLoaded());
    EXPECT_THROW(manager->GetLevel(GameplayType::Classic), LevelFormatError);
    EXPECT_EQ(*manager->GetLevel(GameplayType::Quiz).Name, "Quiz 0");
}

// A level file that cannot be read (broken, or missing) is passed over as a board without words
// is: logged, the mode's level index moves on to the next readable level, and that one plays, at
// the start and at a later level end alike. A level in progress on the unreadable one is dropped.
TEST(LevelPassOverTest, ALevelThatCannotBeReadIsPassedOverAtTheStartAndLater) {
    struct Case {
        const char* name;
        int damaged;                      // the Classic level that cannot be read
        bool missing;                     // gone, or there but broken
        std::vector<std::string> played;  // at the start, then after each level end
        std::vector<int> levelIds;        // the saved index with each
    };
    // Four levels with repeat offset 2, so play repeats from index 1. In the last case index 2 is
    // raised to 3, which is broken; the one after is past the end and wraps to 1, giving the ids
    // 2, 1, 2.
    const Case cases[] = {
        {"the saved level is broken", 0, false, {"Classic 1", "Classic 2", "Classic 3"}, {1, 2, 3}},
        {"the next level is missing", 1, true, {"Classic 0", "Classic 2", "Classic 3"}, {0, 2, 3}},
        {"the last one broken, play repeats", 3, false, {"Classic 2", "Classic 1", "Classic 2"}, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content;
        engine::Runtime game{
            engine::RuntimeOptions{.dataFolder = {}, .assetsFolder = content.path(), .seed = 1}};
        LogCapture log;
        std::vector<std::string> classic;
        for (int i = 0; i < 4; ++i) {
            classic.push_back(engine::Format("Levels/Classic/{0}.json", i));
            // The address stays in the list although no file is written, so the other levels keep
            // their indexes.
            if (i == c.damaged && c.missing) continue;
            content.Write(classic.back(), i == c.damaged ? R"({"result": [["к"]], "words": ["кот")"
                                                         : LevelText(engine::Format("Classic {0}", i)));
        }
        auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
        // Starts one before the broken last level, so it is met at a level end and not at the
        // start.
        info.levelId = c.damaged == 3 ? 2 : 0;
        // Stands for a level in progress; the check at the first step tells whether it was kept.
        info.words = std::make_shared<std::vector<Word>>(1, Word{u"кот", {}});
        auto* manager = engine::Instantiate([&] {
            auto* m = engine::GameObject::Create("levels")->AddComponent<LevelManager>();
            m->classicLevels = std::make_shared<LevelDataHolder>(classic, 2);
            m->quizLevels = std::make_shared<LevelDataHolder>(classic, 1);
            m->blitzLevels = std::make_shared<LevelDataHolder>(classic, 1);
            return m;
        });
        for (std::size_t step = 0; step < c.played.size(); ++step) {
            SCOPED_TRACE(step);
            if (step > 0) {
                // Has to come true even when the file that follows is unreadable, as in the second
                // and third cases, or the wait fails.
                ASSERT_TRUE(StepUntil(game, [&] { return manager->classicLevels->nextLevelReady(); }));
                ++info.levelId;
                manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
            }
            // Passing over a level may need a further load, so the new current level is not taken
            // for granted right after the call.
            ASSERT_TRUE(StepUntil(game, [&] { return manager->HasLevel(GameplayType::Classic); }));
            EXPECT_EQ(*manager->GetLevel(GameplayType::Classic).Name, c.played[step]);
            EXPECT_EQ(info.levelId, c.levelIds[step]);
            if (step == 0) {
                // The words are dropped only when the saved level itself is unreadable; damage
                // further down the list leaves them alone.
                EXPECT_EQ(!info.words, c.damaged == 0) << "a level in progress on it is dropped";
            }
        }
        EXPECT_TRUE(log.Contains(classic[static_cast<std::size_t>(c.damaged)]));
        // Quiz and Blitz use the same files, so the mode's name in this message is what ties it to
        // Classic.
        EXPECT_TRUE(log.Contains(
            engine::Format("The Classic level at index {0} cannot be read and is passed over", c.damaged)));
    }
}

TEST_F(LevelManagerTest, AListWithoutAReadableLevelLeavesItsModeWithoutALevel) {
    LogCapture log;
    // One file is cut off in mid-JSON and the other entry is never written, so both ways of being
    // unreadable occur in one list.
    folder.Write("Levels/Quiz/broken.json", R"({"result": [["к"]], "words": ["кот")");
    auto* manager = engine::Instantiate([&] {
        auto* m = engine::GameObject::Create("levels")->AddComponent<LevelManager>();
        m->classicLevels = Holder("Classic", 2, 1);
        m->quizLevels = std::make_shared<LevelDataHolder>(
            std::vector<std::string>{"Levels/Quiz/broken.json", "Levels/Quiz/gone.json"}, 1);
        m->blitzLevels = Holder("Blitz", 2, 1);
        return m;
    });
    // The start-up waits for this, so a list of broken files must not keep it from coming true.
    ASSERT_TRUE(StepUntil(runtime, [&] { return manager->levelsSettled(); }));
    // The log gives the index, the address and the reason, which is enough to find the file.
    EXPECT_TRUE(log.Contains("Level 0 of the list (Levels/Quiz/broken.json) cannot be read: not JSON"));
    EXPECT_TRUE(log.Contains("Levels/Quiz/gone.json"));
    // Settled is not the same as loaded: the mode has finished trying and has no level, so a
    // caller has to ask HasLevel before GetLevel.
    EXPECT_FALSE(manager->HasLevel(GameplayType::Quiz));
    EXPECT_TRUE(manager->quizLevels->currentLevelFailed());
    EXPECT_EQ(*manager->GetLevel(GameplayType::Classic).Name, "Classic 0");
}

TEST_F(LevelManagerTest, ReplaceBeforeTheNextLevelArrivedLoadsTheRightLevel) {
    auto* manager = AddManager(10, 4);
    ASSERT_TRUE(StepUntil(runtime, [&] { return manager->levelsLoaded(); }));
    auto& holder = *manager->classicLevels;
    // Two level ends in a row, the second before its next level has arrived.
    auto& info = SaveSystem::SaveData().clasicGameplayLevelInfo;
    ASSERT_TRUE(StepUntil(runtime, [&] { return NextArrived(holder); }));
    ++info.levelId;
    manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
    // The first call moved Classic 1 up and began loading Classic 2. Called again at once, there
    // is no next level to move up, so Classic 2 has to become the current level when it arrives,
    // with Classic 3 behind it.
    ++info.levelId;
    manager->ReplaceCurrentAndLoadNext(GameplayType::Classic);
    // Both are awaited, as the current level can be empty for a while too.
    ASSERT_TRUE(StepUntil(runtime, [&] { return holder.currentLevel() && NextArrived(holder); }));
    StepFor(runtime, 0.5);  // any stale load has had its chance to land
    EXPECT_EQ(Name(holder.currentLevel()), "Classic 2");
    EXPECT_EQ(Name(holder.nextLevel()), "Classic 3");
}

TEST_F(LevelManagerTest, SecondManagerDestroysItsOwnObject) {
    auto* first = AddManager();
    // A handle, not a raw pointer, because it tests false once the object is destroyed. That shows
    // after a step, not right after creation.
    engine::Handle<LevelManager> second = AddManager();
    runtime.Step(0.1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelManager::Instance(), first);
    EXPECT_TRUE(first->gameObject()->keptAcrossScenes());
}

TEST(LevelListFileTest, ReadsTheListAndRejectsBadOnes) {
    TempFolder folder;
    // An offset equal to the number of levels is the highest allowed and repeats the last level
    // alone.
    auto good = folder.Write("Classic.json", R"({"levels":["Levels/a.json","Levels/b.json"],"repeatLevelOffset":2})");
    auto holder = LevelDataHolder::FromFile(good);
    EXPECT_EQ(holder->LevelAmount(), 2);
    EXPECT_EQ(holder->RepeatLevelOffset(), 2);
    auto bad = folder.Write("Bad.json", R"({"levels":["a"],"repeatLevelOffset":3})");
    // A bad offset in a file surfaces as runtime_error, unlike the constructor's invalid_argument,
    // which does not derive from it. A missing file gives the same type, so one handler covers
    // both.
    EXPECT_THROW(LevelDataHolder::FromFile(bad), std::runtime_error);
    EXPECT_THROW(LevelDataHolder::FromFile(folder.path() / "missing.json"), std::runtime_error);
}
