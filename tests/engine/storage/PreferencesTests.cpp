/*
 * Exercises Preferences, a keyed store of strings and ints, against real files in a temporary
 * folder, and DataFolder, which works out and creates a folder path, against altered environment
 * variables. To tell disk from memory, the save tests open a second store on the same path and
 * read the value back there. Failures are provoked with real obstacles, such as a regular file
 * where a folder is needed, and judged by return values, captured log lines and what is left in
 * the folder. The log checks match fragments of message text, so rewording a message can break
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::DataFolder;
using engine::Preferences;
namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly. A file that cannot be opened also gives "", so a
// caller expecting empty content has to check separately that the file exists.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists one level only, so a subfolder shows up as a single name. Sorted because
// directory_iterator promises no order.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest builds a new fixture object for each test, so a folder and log are never carried from
// one test to the next.
class PreferencesTest : public ::testing::Test {
protected:
    // Only names the path; nothing exists there until a test saves or writes to it.
    fs::path file() const { return folder.path() / "prefs.json"; }
    TempFolder folder;
    LogCapture log;
};

}  // namespace

TEST_F(PreferencesTest, StringsAndIntsWithDefaults) {
    Preferences prefs(file());
    EXPECT_FALSE(prefs.HasKey("SaveData"));
    EXPECT_EQ(prefs.GetString("SaveData"), "");
    EXPECT_EQ(prefs.GetString("SaveData", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("LoadedOnce"), 0);
    EXPECT_EQ(prefs.GetInt("LoadedOnce", -3), -3);

    prefs.SetString("SaveData", "{\"Money\":100}");
    prefs.SetInt("LoadedOnce", 1);
    EXPECT_TRUE(prefs.HasKey("SaveData"));
    EXPECT_EQ(prefs.GetString("SaveData"), "{\"Money\":100}");
    EXPECT_EQ(prefs.GetInt("LoadedOnce"), 1);
    // A type mismatch acts like a missing key: the stored text is not parsed as a number, and the
    // caller's 7 comes back.
    EXPECT_EQ(prefs.GetInt("SaveData", 7), 7) << "a string key read as an int gives the default";
    EXPECT_EQ(prefs.GetString("LoadedOnce", "x"), "x");

    prefs.SetInt("SaveData", 5);
    EXPECT_EQ(prefs.GetInt("SaveData"), 5) << "a key holds the type it was last set with";
    EXPECT_EQ(prefs.GetString("SaveData", "gone"), "gone");

    prefs.DeleteKey("SaveData");
    // Deleting a missing key must be a quiet no-op; the empty-log check at the end covers this
    // too.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("SaveData"));
    EXPECT_TRUE(prefs.HasKey("LoadedOnce"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("LoadedOnce"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, SavedValuesComeBackInTheNextStore) {
    {
        Preferences prefs(file());
        // Quotes, a backslash, a newline and non-ASCII letters each have to survive being escaped
        // on the way out and parsed on the way in.
        prefs.SetString("SaveData", "{\"word\":\"ёжик\",\"q\":\"a\\\"b\"}\n");
        // An empty value is still a stored key, which is why the check after reloading uses
        // HasKey: GetString would give "" for a missing key as well.
        prefs.SetString("key with \"quotes\" and ключ", "");
        prefs.SetInt("LoadedOnce", 1);
        // The lowest int, written as a subtraction because 2147483648 does not fit in a 32-bit int
        // before the minus sign is applied.
        prefs.SetInt("negative", -2147483647 - 1);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file());
    EXPECT_EQ(prefs.GetString("SaveData"), "{\"word\":\"ёжик\",\"q\":\"a\\\"b\"}\n");
    EXPECT_TRUE(prefs.HasKey("key with \"quotes\" and ключ"));
    EXPECT_EQ(prefs.GetInt("LoadedOnce"), 1);
    EXPECT_EQ(prefs.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json"})
        << "no temporary file left";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, TemporaryFilesOfCutShortSavesGoAtTheStartAndNothingElse) {
    {
        Preferences prefs(file());
        prefs.SetInt("LoadedOnce", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // What two kills during a save leave, beside files that are not the store's own temporaries.
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-ZZZZZZ"}) folder.Write(name, "{\"ints\":");
    // Near misses for the clean-up: another file's prefix, a suffix of five or seven characters
    // instead of six, and one containing an underscore. A looser match would delete one of them.
    const std::vector<std::string> others = {"other.json.tmp-a1B2c3", "prefs.json",       "prefs.json.corrupt-1",
                                             "prefs.json.tmp-a1B2c",  "prefs.json.tmp-a1B2c3d", "prefs.json.tmp-a1_2c3"};
    // The real file is skipped, since "kept" would overwrite the saved value that the store must
    // still load.
    for (const auto& name : others)
        if (name != "prefs.json") folder.Write(name, "kept");
    Preferences prefs(file());
    EXPECT_EQ(prefs.GetInt("LoadedOnce"), 1);
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.path()), expected);
    // One line for each of the two temporaries, and none for the names that stay.
    EXPECT_EQ(log.Count("left by a save that did not finish"), 2);
}

TEST_F(PreferencesTest, BackgroundSavesReachTheFileAndTheNewestTextWins) {
    {
        Preferences prefs(file());
        prefs.SetInt("n", 1);
        prefs.SaveInBackground();
        prefs.WaitForBackgroundSave();
        // A separate store reads the file while the first is still alive, so the value cannot come
        // from the first one's memory.
        EXPECT_EQ(Preferences(file()).GetInt("n"), 1);

        // Saves in quick succession, ending with one that waits: the last one's text stays.
        for (int n = 2; n <= 50; ++n) {
            prefs.SetInt("n", n);
            prefs.SaveInBackground();
        }
        prefs.SetInt("n", 51);
        // Up to 49 background saves may still be pending here. If an older text could land after
        // this one, the file would end with a number below 51.
        ASSERT_TRUE(prefs.Save());
        prefs.WaitForBackgroundSave();
        EXPECT_EQ(Preferences(file()).GetInt("n"), 51);

        prefs.SetInt("n", 52);
        // No wait on purpose: the closing brace destroys the store, and its destructor has to see
        // the write through.
        prefs.SaveInBackground();
    }
    EXPECT_EQ(Preferences(file()).GetInt("n"), 52) << "a store that goes finishes its background save";
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"prefs.json"}) << "no temporary file left";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferencesTest, AFailedBackgroundSaveIsLoggedOnTheThreadThatAsks) {
    // A file where the folder should be: no folder can be made there.
    folder.Write("file", "x");
    Preferences prefs(folder.path() / "file" / "prefs.json");
    prefs.SetInt("LoadedOnce", 1);
    prefs.SaveInBackground();
    prefs.WaitForBackgroundSave();
    // Waiting is enough to bring the failure into the log; the explicit report that follows must
    // not repeat it.
    EXPECT_EQ(log.Count("not saved"), 1);
    prefs.ReportBackgroundSaves();
    EXPECT_EQ(log.Count("not saved"), 1) << "reported once";
}

// A save that failed (a full disk, a folder in the way) leaves the store unsaved, so the next
// save writes it again; the log says the failure once, however often it recurs, and says when a
// save gets through again.
TEST_F(PreferencesTest, AFailedSaveIsMadeAgainByTheNextOneAndItsSuccessIsLogged) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        TempFolder own;
        // The fixture's log spans both rounds, so it is emptied to make the counts below start
        // from zero.
        log.lines.clear();
        const fs::path path = own.path() / "prefs.json";
        Preferences prefs(path);
        // Gives both ways of saving one bool result. The background call's outcome is read from
        // the store instead: changes still unsaved after the wait mean the write failed.
        const auto save = [&] {
            if (!background) return prefs.Save();
            prefs.SaveInBackground();
            prefs.WaitForBackgroundSave();
            return !prefs.HasUnsavedChanges();
        };
        EXPECT_FALSE(prefs.HasUnsavedChanges()) << "as read";
        prefs.SetInt("coins", 250);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        prefs.SetInt("coins", 250);
        EXPECT_FALSE(prefs.HasUnsavedChanges()) << "the same value is no change";

        prefs.SetInt("coins", 300);
        // The file makes way for a folder of the same name with something inside, which a rename
        // cannot replace with a file. The new value 300 gives the save something to write.
        fs::remove(path);
        own.Write("prefs.json/inside", "in the way");
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_FALSE(save());
            EXPECT_TRUE(prefs.HasUnsavedChanges()) << "not on the disk";
        }
        EXPECT_EQ(log.Count("not saved"), 1) << "the same failure is said once";

        // The obstacle is a folder with content, which fs::remove would refuse to delete.
        fs::remove_all(path);
        EXPECT_TRUE(save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        EXPECT_EQ(Preferences(path).GetInt("coins"), 300);
        // The number matches the three attempts in the loop above.
        EXPECT_TRUE(log.Contains("saved, after 3 failed saves"));
    }
}

TEST_F(PreferencesTest, AFolderThatWentIsMadeAgainBeforeTheWrite) {
    const fs::path path = folder.path() / "data" / "prefs.json";
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        Preferences prefs(path);
        prefs.SetInt("coins", background ? 2 : 1);
        // Removed after the store is constructed, so a folder that was there at construction does
        // not help; the save itself has to recreate it. In the second round this also deletes the
        // first round's file.
        fs::remove_all(folder.path() / "data");
        if (background) {
            prefs.SaveInBackground();
            prefs.WaitForBackgroundSave();
        } else {
            EXPECT_TRUE(prefs.Save());
        }
        EXPECT_EQ(Preferences(path).GetInt("coins"), background ? 2 : 1);
    }
    // One line per round; the stores opened only for reading add none.
    EXPECT_EQ(log.Count("had gone; made it again"), 2);
}

TEST_F(PreferencesTest, ChangesWithoutSaveStayInMemory) {
    {
        Preferences prefs(file());
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("kept", 2);
        prefs.SetString("unsaved", "x");
    }
    const std::string onDisk = ReadAll(file());
    Preferences prefs(file());
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    prefs.DeleteAll();
    // DeleteAll clears memory alone: the file stays byte for byte the same until Save.
    EXPECT_EQ(ReadAll(file()), onDisk);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Preferences(file()).HasKey("kept")) << "DeleteAll reaches the file with the next Save";
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers text that is not JSON, JSON of the wrong shape, values of the wrong type and numbers
    // out of range. 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 1e400 is
    // beyond a double. The "other" case shows that a bad number under an unrelated key also
    // condemns the file.
    for (const std::string& damaged : {
             // An empty file counts as damaged, unlike a missing one, which starts an empty store
             // without a log line.
             std::string(""),
             std::string("not json"),
             std::string("{\"strings\":{\"SaveData\":\"{\\\"Money\\\":5"),
             std::string("[1,2]"),
             std::string("{\"strings\":[]}"),
             std::string("{\"strings\":{\"SaveData\":1}}"),
             std::string("{\"ints\":{\"LoadedOnce\":\"1\"}}"),
             std::string("{\"ints\":{\"LoadedOnce\":1.5}}"),
             std::string("{\"ints\":{\"LoadedOnce\":4294967296}}"),
             std::string("{\"ints\":{\"LoadedOnce\":1e400}}"),
             std::string("{\"strings\":{},\"other\":-1e400}"),
             // Nesting deep enough to overflow the stack of anything that walks it recursively.
             "{\"ints\":{\"LoadedOnce\":" + std::string(1'000'000, '[') + std::string(1'000'000, ']') +
                 ",\"other\":1}}",
         }) {
        // Shortened because the nested case is over two million characters long.
        SCOPED_TRACE(damaged.substr(0, 100));
        // A folder per case keeps the expected name at corrupt-1 for each of them.
        TempFolder own;
        const fs::path path = own.Write("prefs.json", damaged);
        log.lines.clear();
        Preferences prefs(path);
        EXPECT_FALSE(prefs.HasKey("SaveData"));
        EXPECT_FALSE(prefs.HasKey("LoadedOnce"));
        // Must come before the content check: for the empty case, ReadAll on a missing file would
        // also return "" and pass.
        ASSERT_TRUE(fs::exists(own.path() / "prefs.json.corrupt-1"));
        EXPECT_EQ(ReadAll(own.path() / "prefs.json.corrupt-1"), damaged);
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-1")) << "the log says where the file went";

        prefs.SetInt("LoadedOnce", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadAll(own.path() / "prefs.json.corrupt-1"), damaged) << "the next Save leaves it alone";
    }
}

TEST_F(PreferencesTest, EachDamagedFileGetsAPlaceOfItsOwn) {
    folder.Write("prefs.json", "first");
    // Opens and drops a store just for its constructor's effect. The braces matter: with
    // parentheses this would declare a function named file.
    Preferences{file()};
    folder.Write("prefs.json", "second");
    // corrupt-1 is taken by now, so the second file has to go to corrupt-2 without replacing the
    // first.
    Preferences{file()};
    EXPECT_EQ(ReadAll(folder.path() / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(ReadAll(folder.path() / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(log.Count("starting empty"), 2);
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsKeptAside) {
    fs::create_directory(file());
    Preferences prefs(file());
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "prefs.json.corrupt-1"));
    prefs.SetInt("LoadedOnce", 1);
    // Succeeds only because the folder was moved away, leaving the path free for a file.
    EXPECT_TRUE(prefs.Save());
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndLeavesTheOldFile) {
    {
        folder.Write("file", "x");
        Preferences prefs(folder.path() / "file" / "prefs.json");
        prefs.SetInt("LoadedOnce", 1);
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Contains("not saved"));
        // Cleared away so that the listing at the end holds nothing but "blocked" and any leftover
        // temporary.
        fs::remove(folder.path() / "file");
    }
    {
        // A folder that appears at the file's path cannot be replaced by the new file.
        const fs::path blocked = folder.path() / "blocked";
        // Constructed before the folder appears; a folder already there would be moved aside at
        // loading, as in the test above, and the save would go through.
        Preferences prefs(blocked);
        prefs.SetInt("LoadedOnce", 1);
        folder.Write("blocked/inside", "x");
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Contains("cannot replace the file"));
        EXPECT_EQ(ReadAll(blocked / "inside"), "x");
    }
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"blocked"}) << "no temporary file left";
}

TEST_F(PreferencesTest, AValueThatIsNotUtf8IsNotWritten) {
    Preferences prefs(file());
    prefs.SetString("SaveData", "good");
    ASSERT_TRUE(prefs.Save());
    // The byte 0xFF never occurs in UTF-8. Setting the value is accepted, and the refusal comes at
    // Save, which must leave "good" in the file.
    prefs.SetString("SaveData", "bad \xff byte");
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("not saved"));
    EXPECT_EQ(Preferences(file()).GetString("SaveData"), "good");
}

TEST_F(PreferencesTest, AReadOnlyFolderFailsTheSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    Preferences prefs(file());
    prefs.SetInt("LoadedOnce", 1);
    ASSERT_TRUE(prefs.Save());
    ::chmod(folder.path().c_str(), 0555);
    // Mode 0555 forbids adding or renaming entries in the folder, though the file itself stays
    // writable. The value differs from the saved 1 so there is a change to write.
    prefs.SetInt("LoadedOnce", 2);
    EXPECT_FALSE(prefs.Save());
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_TRUE(log.Contains("not saved"));
    EXPECT_EQ(Preferences(file()).GetInt("LoadedOnce"), 1);
}

namespace {

// Environment variables belong to the whole process, so whatever a test sets would leak into later
// ones if it were not put back.
class DataFolderTest : public ::testing::Test {
protected:
    // Copies the text, because the pointer from getenv may stop being valid once the variable is
    // changed. A variable that is unset gets no entry.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) saved[name] = value;
    }
    // No entry in the map means the variable was unset before, so it is removed, not set to an
    // empty string.
    void TearDown() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            if (saved.count(name))
                ::setenv(name, saved[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // Null unsets the variable, while "" sets it to empty; the cases below need both states.
    static void Set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::map<std::string, std::string> saved;
};

}  // namespace

TEST_F(DataFolderTest, FolderFromTheEnvironmentOrTheOverride) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* overridePath;
        const char* expected;
    };
    // A relative, empty or unset XDG_DATA_HOME falls back to .local/share under HOME. The name is
    // appended to folders taken from the environment, but an override is used exactly as given and
    // works with neither variable set.
    for (const Case& c : {
             Case{"/data/xdg", "/home/player", nullptr, "/data/xdg/fendra"},
             Case{"relative/xdg", "/home/player", nullptr, "/home/player/.local/share/fendra"},
             Case{"", "/home/player", nullptr, "/home/player/.local/share/fendra"},
             Case{nullptr, "/home/player", nullptr, "/home/player/.local/share/fendra"},
             Case{"/data/xdg", "/home/player", "/tmp/elsewhere", "/tmp/elsewhere"},
             Case{nullptr, nullptr, "/tmp/elsewhere", "/tmp/elsewhere"},
         }) {
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", c.home);
        // An empty path stands for no override. Only the path is computed here, so these folders
        // need not exist.
        const DataFolder data("fendra", c.overridePath ? fs::path(c.overridePath) : fs::path());
        EXPECT_EQ(data.path(), fs::path(c.expected)) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
    // Set again here so the check does not depend on which case the loop ended with.
    Set("XDG_DATA_HOME", nullptr);
    Set("HOME", nullptr);
    EXPECT_THROW(DataFolder("fendra"), std::runtime_error);
}

TEST_F(DataFolderTest, CreateMakesTheFolderOnDemand) {
    TempFolder root;
    LogCapture log;
    Set("XDG_DATA_HOME", root.path().c_str());
    const DataFolder data("fendra");
    EXPECT_FALSE(fs::exists(data.path())) << "nothing is made before it is asked for";
    EXPECT_TRUE(data.Create());
    EXPECT_TRUE(fs::is_directory(root.path() / "fendra"));
    EXPECT_TRUE(data.Create()) << "an existing folder is fine";

    // Two missing levels, so Create has to make the parent as well.
    const DataFolder deep("fendra", root.path() / "a" / "b");
    EXPECT_TRUE(deep.Create());
    EXPECT_TRUE(fs::is_directory(root.path() / "a" / "b"));

    root.Write("file", "x");
    // A regular file at the path is reported through the return value and the log, not by an
    // exception.
    EXPECT_FALSE(DataFolder("fendra", root.path() / "file").Create());
    EXPECT_TRUE(log.Contains("Cannot create the data folder"));
}
