/*
 * Drives the save record from the first SaveData() call, through the text kept in PlayerPrefs, to
 * the prefs.json file on disk, and checks each stage on its own. SaveData() loads the record on
 * first use, so a test that wants a stored document has to put it into PlayerPrefs before that
 * call. Autosaves need a live SaveSystem component and simulated time from StepFor, and their file
 * write ends in the background, so the disk is read after WaitForBackgroundSave(). Losing focus,
 * pausing and quitting flush at once, and those tests read the file without waiting. The fixture
 * gives each test a new temporary folder and runtime, so no record carries over.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "support/LogCapture.h"
#include "support/Stepping.h"
#include "support/TempFolder.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A save that replaces the file gives it a new inode, so an unchanged number shows that no write
// took place. A missing file gives 0, and two missing files would compare equal, so take the first
// reading once a save is known to have reached the disk.
ino_t InodeOf(const fs::path& file) {
    struct stat info{};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SaveSystemTest : public ::testing::Test {
protected:
    // What the preferences file on disk holds under "SaveData" (empty when never flushed).
    std::string StoredOnDisk() const {
        // A second Preferences object reads the file again, so the answer is what reached the disk
        // and not what the running game's store holds in memory.
        engine::Preferences disk(folder.path() / "prefs.json");
        return disk.GetString("SaveData", "");
    }
    // The coins of the document on disk; -1 when there is none.
    int MoneyOnDisk() const {
        const std::string text = StoredOnDisk();
        // The empty check comes first because an empty text is no document to parse; -1 stays
        // distinct from the amounts these tests store.
        return text.empty() ? -1 : FromJson(text).Money();
    }
    SaveSystem* AddSaveSystem() { return engine::GameObject::Create("save")->AddComponent<SaveSystem>(); }

    // The folder is declared before the runtime because the runtime's initialiser reads
    // folder.path(). Members are destroyed in reverse order, so the runtime is also gone before
    // the folder object.
    TempFolder folder;
    engine::Runtime runtime{engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1}};
};

}  // namespace

TEST_F(SaveSystemTest, FirstRunGivesTheDefaultsSilently) {
    int events = 0;
    // The listener is added before the first SaveData() call, so an event raised during loading
    // would be counted.
    auto a = PlayerSaveData::OnMoneyChange.AddListener([&] { ++events; });
    EXPECT_FALSE(SaveSystem::IsDataLoaded());
    PlayerSaveData& data = SaveSystem::SaveData();
    EXPECT_TRUE(SaveSystem::IsDataLoaded());
    EXPECT_EQ(data.Money(), 100);
    EXPECT_EQ(data.magicWandHintAmount, 4);
    EXPECT_EQ(data.letterFindHintAmount, 4);
    EXPECT_TRUE(data.soundState && data.musicState);
    EXPECT_EQ(data.blitzLevelNum, 1);
    EXPECT_EQ(data.completedLevelTutorials, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(events, 0) << "nothing is raised while the defaults are set";

    // Assigning the same amount still has to raise the event: the setter does not skip equal
    // values.
    data.SetMoney(data.Money());
    EXPECT_EQ(events, 1) << "once loaded, every assignment raises the event";
    EXPECT_EQ(&SaveSystem::SaveData(), &data) << "one live record";
    // The listener holds a reference to the local counter, so it has to be removed before the
    // counter goes out of scope.
    PlayerSaveData::OnMoneyChange.RemoveListener(a);
}

// A plain TEST without the fixture, because each case builds a runtime of its own.
TEST(SaveSystemBlankTest, StoredTextOfWhiteSpaceOnlyCountsAsAFirstRun) {
    struct Case {
        const char* text;
        bool blank;
    };
    for (const Case& c : {
             Case{"  \t\n \r\v\f", true},
             Case{"\u00a0\u00a0", true},             // no-break spaces
             Case{"\u3000 \u2003\u2028\u0085", true},  // ideographic, em space, line separator, next line
             Case{"\ufeff", false},                   // a byte-order mark is not white space
             Case{" \xa0 ", false},                   // not UTF-8
         }) {
        SCOPED_TRACE(c.text);
        // A new runtime per case makes SaveData() load again; with a shared one the record of the
        // first case would answer for the rest.
        engine::Runtime runtime;
        LogCapture log;
        PlayerPrefs::SetString("SaveData", c.text);
        EXPECT_EQ(SaveSystem::SaveData().Money(), 100);
        // Money is 100 in both outcomes, so the kept-aside key is what tells them apart: blank
        // text is dropped as a first run, other unreadable text is preserved.
        EXPECT_EQ(PlayerPrefs::HasKey("SaveData.unreadable"), !c.blank);
    }
}

TEST_F(SaveSystemTest, StoredDocumentLoadsAsWritten) {
    // A separate record, not the live one, so changing it does not trigger the load that the
    // stored text has to precede.
    auto stored = PlayerSaveData::FirstRun();
    stored.clasicGameplayLevelInfo.levelId = 7;
    stored.SetMoney(35);
    PlayerPrefs::SetString("SaveData", ToJson(stored));
    EXPECT_EQ(SaveSystem::SaveData().clasicGameplayLevelInfo.levelId, 7);
    EXPECT_EQ(SaveSystem::SaveData().Money(), 35);
}

TEST_F(SaveSystemTest, UnreadableDocumentIsKeptAsideAndTheGameStartsFresh) {
    LogCapture log;
    PlayerPrefs::SetString("SaveData", "{\"soundState\": tru");
    // The usual key is already taken, which forces the loader to look for a free name; it has to
    // settle on the suffix .1 and leave the older text alone.
    PlayerPrefs::SetString("SaveData.unreadable", "an older unreadable text");
    EXPECT_EQ(SaveSystem::SaveData().Money(), 100);
    EXPECT_EQ(PlayerPrefs::GetString("SaveData.unreadable"), "an older unreadable text") << "nothing overwritten";
    EXPECT_EQ(PlayerPrefs::GetString("SaveData.unreadable.1"), "{\"soundState\": tru");
    EXPECT_TRUE(log.Contains("cannot be read") && log.Contains("SaveData.unreadable.1"));

    AddSaveSystem()->SaveToDisk();
    engine::Preferences disk(folder.path() / "prefs.json");
    EXPECT_EQ(disk.GetString("SaveData.unreadable.1"), "{\"soundState\": tru") << "the kept text reaches storage";
}

TEST_F(SaveSystemTest, AutosaveStoresEveryTwoSecondsAndAChangedDocumentReachesTheDisk) {
    AddSaveSystem();
    SaveSystem::SaveData().SetMoney(250);
    // Time stands at 1.9 s here and at 2.1 s after the next step, so the first autosave at 2 s
    // falls between the two checks.
    StepFor(runtime, 1.9);
    EXPECT_EQ(PlayerPrefs::GetString("SaveData"), "");
    StepFor(runtime, 0.2);
    EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Money\":250"), std::string::npos);
    PlayerPrefs::Store().WaitForBackgroundSave();
    EXPECT_NE(StoredOnDisk().find("\"Money\":250"), std::string::npos) << "a kill now loses nothing";

    // Each write replaces the file; an unchanged document is not written again.
    const auto inode = [&] { return InodeOf(folder.path() / "prefs.json"); };
    // Read after the background save has ended, so that write cannot change the inode later and
    // look like a second one.
    const auto before = inode();
    // From 2.1 s to 6.1 s two more autosaves come due, at 4 s and 6 s, and neither may touch the
    // file.
    StepFor(runtime, 4.0);
    PlayerPrefs::Store().WaitForBackgroundSave();
    EXPECT_EQ(inode(), before);

    SaveSystem::SaveData().SetMoney(300);
    StepFor(runtime, 2.0);
    EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Money\":300"), std::string::npos);
    PlayerPrefs::Store().WaitForBackgroundSave();
    EXPECT_NE(StoredOnDisk().find("\"Money\":300"), std::string::npos);
}

// A write that failed is made again by the next autosave, and the log says when it gets through:
// what was earned while the disk was full is not lost once there is room again.
TEST_F(SaveSystemTest, AFailedWriteIsMadeAgainByTheNextAutosave) {
    const fs::path prefs = folder.path() / "prefs.json";
    struct Fault {
        const char* name;
        std::function<void()> make;
        std::function<void()> mend;
    };
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 0. The hard limit keeps its value, since an unprivileged
    // process could not raise it again when the fault is mended.
    const rlimit none{0, limit.rlim_max};
    // The first fault puts a non-empty folder at the file's path, so no file can take its place.
    // The second forbids file growth; SIGXFSZ is ignored meanwhile because its default action
    // would end the test process instead of letting the write fail.
    const Fault faults[] = {
        {"a folder where the file goes",
         [&] {
             fs::remove(prefs);
             folder.Write("prefs.json/inside", "in the way");
         },
         [&] { fs::remove_all(prefs); }},
        {"no file may grow, as on a full disk",
         [&] {
             ::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &none);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &limit);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    AddSaveSystem();
    // The clock now stands at 0.1 s, so steps of 2 s end at 2.1, 4.1 and 6.1 s and each holds
    // exactly one tick, away from the edge.
    StepFor(runtime, 0.1);  // each 2 s from now holds one autosave
    int coins = 100;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new capture per fault, so messages from the first fault cannot satisfy the checks of
        // the second.
        LogCapture log;
        SaveSystem::SaveData().SetMoney(++coins);
        StepFor(runtime, 2.0);
        PlayerPrefs::Store().WaitForBackgroundSave();
        // A good write has to be on disk before the fault. The first round stores 101 and then
        // fails on 102; the second stores 103 and fails on 104.
        ASSERT_EQ(MoneyOnDisk(), coins);

        fault.make();
        SaveSystem::SaveData().SetMoney(++coins);
        StepFor(runtime, 2.0);
        PlayerPrefs::Store().WaitForBackgroundSave();
        // Mended before the disk is read. After the folder fault no file is left, giving -1; after
        // the size limit the older amount is still there.
        fault.mend();
        EXPECT_TRUE(log.Contains("not saved"));
        EXPECT_NE(MoneyOnDisk(), coins) << "the write failed";

        // Nothing is assigned in this round, so the write can come only from the store remembering
        // that the last one failed.
        StepFor(runtime, 2.0);
        PlayerPrefs::Store().WaitForBackgroundSave();
        EXPECT_EQ(MoneyOnDisk(), coins) << "the next autosave wrote it";
        EXPECT_TRUE(log.Contains("saved, after 1 failed save"));
    }
}

TEST_F(SaveSystemTest, ADataFolderDeletedWhileTheGameRunsIsMadeAgainByTheNextSave) {
    LogCapture log;
    AddSaveSystem();
    SaveSystem::SaveData().SetMoney(300);
    fs::remove_all(folder.path());
    StepFor(runtime, 2.1);
    PlayerPrefs::Store().WaitForBackgroundSave();
    EXPECT_EQ(MoneyOnDisk(), 300) << "by the autosave";

    SaveSystem::SaveData().SetMoney(400);
    fs::remove_all(folder.path());
    // No wait follows, so the quit has to finish its write before it returns.
    runtime.SendApplicationQuit();
    EXPECT_EQ(MoneyOnDisk(), 400) << "by the flush at the close";
    EXPECT_EQ(log.Count("had gone; made it again"), 2);
    EXPECT_FALSE(log.Contains("not saved"));
}

TEST_F(SaveSystemTest, NothingIsWrittenBeforeTheRecordIsFirstUsed) {
    AddSaveSystem();
    // Two autosaves come due in 4.5 s, yet the record was never asked for, so there is nothing to
    // store.
    StepFor(runtime, 4.5);
    EXPECT_FALSE(PlayerPrefs::HasKey("SaveData"));
}

TEST_F(SaveSystemTest, FocusLossPauseAndQuitWriteAndFlush) {
    AddSaveSystem();
    SaveSystem::SaveData().SetMoney(111);
    runtime.SendApplicationFocus(true);
    runtime.SendApplicationPause(false);
    EXPECT_EQ(StoredOnDisk(), "") << "gaining focus and resuming write nothing";

    runtime.SendApplicationFocus(false);
    const std::string first = StoredOnDisk();
    EXPECT_NE(first.find("\"Money\":111"), std::string::npos);
    runtime.SendApplicationPause(true);
    EXPECT_EQ(StoredOnDisk(), first) << "both write the same text";

    SaveSystem::SaveData().SetMoney(5);
    runtime.SendApplicationQuit();
    EXPECT_NE(StoredOnDisk().find("\"Money\":5"), std::string::npos);
}

TEST_F(SaveSystemTest, SecondSaveSystemDestroysItsOwnObject) {
    auto* first = AddSaveSystem();
    auto* secondObject = engine::GameObject::Create("second");
    secondObject->AddComponent<SaveSystem>();
    // The handle turns false once its object is destroyed; the raw pointer could not be tested
    // after that.
    engine::Handle<engine::GameObject> second = secondObject;
    runtime.Step(0.1);
    EXPECT_FALSE(second);
    EXPECT_EQ(&SaveSystem::Instance(), first);
}

TEST_F(SaveSystemTest, SaveToDiskNeedsALiveComponentButTheRecordStaysReachable) {
    // No SaveSystem was added in this test. SaveData() is static and loads without one.
    EXPECT_THROW(SaveSystem::Instance().SaveToDisk(), engine::NullReferenceError);
    EXPECT_EQ(SaveSystem::SaveData().Money(), 100);
}

TEST_F(SaveSystemTest, ModeLookupRejectsValuesThatAreNoMode) {
    auto& data = SaveSystem::SaveData();
    EXPECT_EQ(&data.GetGameplayLevelInfo(GameplayType::Quiz), &data.quizGameplayLevelInfo);
    EXPECT_EQ(&data.GetGameplayLevelInfo(GameplayType::Blitz), &data.blitzGameplayLevelInfo);
    // The cast makes a value outside the three modes; the lookup has to throw and not fall back to
    // one of them.
    EXPECT_THROW(data.GetGameplayLevelInfo(static_cast<GameplayType>(3)), std::out_of_range);
}
