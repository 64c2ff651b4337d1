// The desktop program itself, started as a player or a script starts it: its options, its lock on
// the data folder, its files and a file size limit. Each run has a home of its own, so nothing
// reaches the machine's real data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The file's text; empty when there is none.
std::string ReadAll(const fs::path& file) {
    std::string error;
    return engine::ReadRegularFile(file, error).value_or("");
}

int Count(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// One start of the game.
class Game {
public:
    struct Setup {
        std::vector<std::string> arguments;
        fs::path home;                        // HOME and XDG_DATA_HOME
        fs::path workingFolder;
        std::optional<rlim_t> fileSizeLimit;  // the soft limit, in bytes
    };

    explicit Game(const Setup& setup) {
        std::vector<std::string> words{FENDRA_APP};
        words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables{"HOME=" + setup.home.string(), "XDG_DATA_HOME=" + setup.home.string(),
                                           "PATH=/usr/bin:/bin"};
        std::vector<char*> env;
        for (auto& variable : variables) env.push_back(variable.data());
        env.push_back(nullptr);
        // A pipe, not a file: a file size limit would hold stderr back as well.
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        if (setup.fileSizeLimit) limit.rlim_cur = *setup.fileSizeLimit;
        const std::string folder = setup.workingFolder.empty() ? setup.home.string() : setup.workingFolder.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls that are safe between fork and exec.
            ::dup2(err[1], STDERR_FILENO);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::execve(argv[0], argv.data(), env.data());
            ::_exit(127);
        }
        ::close(err[1]);
        reader_ = std::thread([this, fd = err[0]] {
            char buffer[4096];
            for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;)
                stderr_.append(buffer, static_cast<std::size_t>(count));
            ::close(fd);
        });
    }
    ~Game() { Kill(); }

    pid_t pid() const { return pid_; }

    // Waits for the end; the exit status, or -1 when a signal ended it.
    int Wait() {
        if (pid_ > 0) {
            ::waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        if (reader_.joinable()) reader_.join();
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    int signal() const { return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    void Kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        Wait();
    }
    // All the game said on stderr, once it has ended.
    const std::string& stderrText() const { return stderr_; }

private:
    std::string stderr_;
    std::thread reader_;
    pid_t pid_ = -1;
    int status_ = 0;
};

class AppTest : public ::testing::Test {
protected:
    AppTest() { fs::create_directories(data()); }
    fs::path data() const { return home.path() / "data"; }
    Game::Setup Headless(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", data().string()});
        return {std::move(arguments), home.path(), {}, {}};
    }
    // A script that keeps the game running until it is killed.
    std::string Waiting() const { return home.Write("wait.jsonl", "{\"wait\": 1000000}\n").string(); }
    // Until the game has its data folder and log, as it has once it runs.
    bool Running(const Game& game) const {
        for (int i = 0; i < 2000; ++i) {
            if (ReadAll(data() / "fendra.log").find("Data folder:") != std::string::npos) return true;
            if (::waitpid(game.pid(), nullptr, WNOHANG) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempFolder home;
};

}  // namespace

TEST_F(AppTest, BadOptionsStopTheGameWithAClearMessageBeforeItTouchesAnyFile) {
    const fs::path folder = home.path() / "a folder";
    fs::create_directory(folder);
    const fs::path huge = home.Write("huge.jsonl", "");
    fs::resize_file(huge, 17 << 20);
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--data-dir", ""}, 2, "--data-dir needs a folder"},
        {{"--assets-dir", ""}, 2, "--assets-dir needs a folder"},
        {{"--input", folder.string()}, 1, "it is a folder"},
        {{"--input", "/dev/zero"}, 1, "not a regular file"},
        {{"--input", huge.string()}, 1, "longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        fs::remove_all(data());
        std::vector<std::string> arguments{"--headless", "--frames", "1"};
        if (c.arguments[0] != "--data-dir") arguments.insert(arguments.end(), {"--data-dir", data().string()});
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Game game({arguments, home.path(), {}, {}});
        EXPECT_EQ(game.Wait(), c.status);
        EXPECT_NE(game.stderrText().find(c.message), std::string::npos) << game.stderrText();
        EXPECT_FALSE(fs::exists(data()));
        EXPECT_FALSE(fs::exists(home.path() / "fendra")) << "nor the default data folder";
    }
}

TEST_F(AppTest, ASecondGameOnTheDataFolderIsRefusedUntilTheFirstIsGone) {
    Game first(Headless({"--input", Waiting()}));
    ASSERT_TRUE(Running(first));

    Game second(Headless({"--frames", "1"}));
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.stderrText().find("already runs on the data folder " + data().string()), std::string::npos)
        << second.stderrText();
    EXPECT_EQ(Count(ReadAll(data() / "fendra.log"), "Data folder:"), 1) << "the second wrote nothing";

    // However the first ends, the kernel lets go of its lock.
    first.Kill();
    Game third(Headless({"--frames", "1"}));
    EXPECT_EQ(third.Wait(), 0) << third.stderrText();
    EXPECT_EQ(Count(ReadAll(data() / "fendra.log"), "Data folder:"), 2);
}

// A program the game starts (the URL opener, the browser after it) inherits none of its files.
TEST_F(AppTest, TheGamesOwnFilesCloseOnExec) {
    const fs::path frames = home.path() / "frames.txt";
    Game game(Headless({"--input", Waiting(), "--frame-log", frames.string()}));
    ASSERT_TRUE(Running(game));
    const fs::path proc = "/proc/" + std::to_string(game.pid());
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(proc / "fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (error || (target.parent_path() != data() && target != frames)) continue;
        const std::string info = ReadAll(proc / "fdinfo" / entry.path().filename());
        const auto at = info.find("flags:");
        ASSERT_NE(at, std::string::npos);
        const unsigned long flags = std::stoul(info.substr(at + 6), nullptr, 8);
        EXPECT_NE(flags & O_CLOEXEC, 0u) << target << " would be inherited";
        seen.insert(target.filename().string());
    }
    for (const char* file : {"fendra.log", "lock", "frames.txt"}) EXPECT_EQ(seen.count(file), 1u) << file;
}

TEST_F(AppTest, AFileSizeLimitMakesWritesFailButDoesNotStopTheGame) {
    auto setup = Headless({"--frames", "200"});
    setup.fileSizeLimit = 100;  // less than the log's first lines and the save
    Game game(setup);
    EXPECT_EQ(game.Wait(), 0) << "ended by signal " << game.signal();
    const std::string said = game.stderrText();
    EXPECT_NE(said.find("Cannot write the log file"), std::string::npos) << said;
    EXPECT_EQ(Count(said, "Cannot write the log file"), 1) << "said once";
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
}

// A script's screenshots stay in the current folder: links that lead out are not followed, links
// inside are; and a screenshot before the first frame says why there is none.
TEST_F(AppTest, ScriptScreenshotsStayInTheCurrentFolder) {
    const TempFolder outside;
    const fs::path kept = outside.Write("target.png", "keep");
    const fs::path work = home.path() / "work";
    fs::create_directories(work / "shots");
    fs::create_directory_symlink(outside.path(), work / "out");
    fs::create_symlink(kept, work / "link.png");
    fs::create_directory_symlink(work / "shots", work / "inner");
    const fs::path script = home.Write("shots.jsonl",
                                       "{\"screenshot\": \"early.png\"}\n"
                                       "{\"wait\": 2}\n"
                                       "{\"screenshot\": \"out/x.png\"}\n"
                                       "{\"screenshot\": \"link.png\"}\n"
                                       "{\"screenshot\": \"shots/in.png\"}\n"
                                       "{\"screenshot\": \"inner/y.png\"}\n");
    auto setup = Headless({"--input", script.string()});
    setup.workingFolder = work;
    Game game(setup);
    EXPECT_EQ(game.Wait(), 0);
    const std::string said = game.stderrText();

    EXPECT_NE(said.find("early.png: no frame has been drawn yet"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(work / "early.png"));
    EXPECT_NE(said.find("out/x.png: its folder lies outside the current folder"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(outside.path() / "x.png"));
    EXPECT_NE(said.find("link.png: it is a symbolic link"), std::string::npos) << said;
    EXPECT_EQ(ReadAll(kept), "keep");
    EXPECT_TRUE(fs::is_regular_file(work / "shots" / "in.png"));
    EXPECT_TRUE(fs::is_regular_file(work / "shots" / "y.png")) << "a link inside the folder is fine";
}
