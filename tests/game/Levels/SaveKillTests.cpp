// A process of the game's save path, killed at random moments while it saves a large document
// over and over: after every kill the store reads back, holds the last write that completed or
// the one after it, and keeps no temporary file once the game has opened it again.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "Levels/SaveSystem.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The child's stdout, read line by line.
class Child {
public:
    explicit Child(const fs::path& dataFolder) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = FENDRA_SAVE_UNDER_LOAD;
        const std::string folder = dataFolder.string();
        char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
        lines_ = ::fdopen(out[0], "r");
    }
    ~Child() {
        Kill();
        std::fclose(lines_);
    }
    // The next count the child reports, or -1 when it has ended.
    int NextCount() {
        int count = -1;
        return std::fscanf(lines_, "%d", &count) == 1 ? count : -1;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* lines_ = nullptr;
};

int TemporaryFiles(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind("prefs.json.tmp-", 0) == 0;
    return count;
}

}  // namespace

TEST(SaveKillTest, EveryKillLeavesTheLastCompletedWriteOrANewerOne) {
    constexpr int Kills = 40;
    const unsigned seed = std::random_device{}();
    std::printf("kill test seed %u\n", seed);
    std::mt19937 random(seed);
    TempFolder folder;
    int lastCompleted = 0, leftovers = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        {
            Child child(folder.path());
            // Running and saving: its first count is on the disk.
            int reported = child.NextCount();
            ASSERT_GT(reported, lastCompleted);
            lastCompleted = reported;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 40'000));
            child.Kill();
            for (int count; (count = child.NextCount()) >= 0;) lastCompleted = count;
        }
        leftovers += TemporaryFiles(folder.path()) > 0;

        engine::Runtime game(engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1});
        const int stored = SaveSystem::SaveData().Money();
        EXPECT_GE(stored, lastCompleted) << "never older than the last write that completed";
        EXPECT_LE(stored, lastCompleted + 1) << "one of the written states";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("SaveData.unreadable"));
        EXPECT_EQ(SaveSystem::SaveData().clasicGameplayLevelInfo.levelId, stored) << "the whole document";
        EXPECT_EQ(TemporaryFiles(folder.path()), 0) << "the game's start removes what the kill left";
        EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.corrupt-1"));
        lastCompleted = stored;
    }
    std::printf("%d of %d kills left a temporary file behind\n", leftovers, Kills);
}
