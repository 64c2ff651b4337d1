// Opening a web address: the system's opener gets it as one argument, never through a shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Puts a folder first on PATH for one test.
class PathGuard {
public:
    // The old value is copied into a string before setenv replaces it. With keepTheRest the
    // folder's programs come before those of the same name further along; without it, nothing
    // outside the folder can be found.
    PathGuard(const std::string& path, bool keepTheRest)
        : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string value = keepTheRest ? path + ":" + old_ : path;
        setenv("PATH", value.c_str(), 1);
    }
    ~PathGuard() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// The stand-in opener's arguments, once it has said it is done.
std::string ArgumentsSeen(const std::filesystem::path& bin) {
    // Waits at most about 5 seconds (500 times 10 ms). The script touches "done" after it has
    // written "args", so once "done" exists the arguments are complete. If time runs out, whatever
    // is there is returned, or an empty text.
    for (int i = 0; i < 500 && !std::filesystem::exists(bin / "done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(bin / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(UrlOpenerTest, TheOpenerGetsTheAddressAsItsOneArgumentUntouchedByAnyShell) {
    TempFolder folder;
    engine::Runtime runtime;
    // A stand-in opener that writes down its arguments, one a line.
    const auto opener = folder.Write("bin/xdg-open",
                                     "#!/bin/sh\n"
                                     "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args\"\n"
                                     "touch \"$(dirname \"$0\")/done\"\n");
    // The search along PATH needs a file that may be executed.
    chmod(opener.c_str(), 0755);
    // The rest of PATH stays because the script itself calls dirname and touch.
    PathGuard path((folder.path() / "bin").string(), true);
    // A shell would split this at the space, the semicolon and the ampersand, run the two touch
    // commands in substitutions, and trip over the quotes.
    const std::string url = "https://example.org/a b?x=1;touch pwned&y=$(touch pwned)`touch pwned`'\"";
    EXPECT_TRUE(engine::UrlOpener::OpenURL(url));
    // The script prints the argument count, then each argument on its own line, so an address
    // split in two would start with 2 instead of 1.
    EXPECT_EQ(ArgumentsSeen(folder.path() / "bin"), "1\n" + url + "\n");
    // A touch run by a shell would leave its file in the directory it ran in, so both the script's
    // folder and the working directory are looked at.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "bin" / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlOpenerTest, WithoutAnOpenerTheAddressIsLogged) {
    TempFolder folder;
    engine::Runtime runtime;
    // PATH holds nothing but an empty folder, so no opener can be found.
    PathGuard path(folder.path().string(), false);
    LogCapture log;
    EXPECT_FALSE(engine::UrlOpener::OpenURL("https://play.google.com/store/apps/details?id=x"));
    EXPECT_TRUE(log.Contains("would open https://play.google.com/store/apps/details?id=x"));
}

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    engine::Runtime runtime;
    std::vector<std::string> opened;
    // The view is copied into a string, so the list does not depend on the caller's text after the
    // call.
    engine::UrlOpener::OverrideOpener([&](std::string_view url) { opened.emplace_back(url); });
    LogCapture log;
    // Besides other schemes, the list has texts a command would take as options, an empty one, a
    // scheme that merely begins like https, and a web address after a space: the match has to
    // start at the first character and cover the whole scheme.
    for (const char* refused : {"file:///etc/passwd", "--help", "-v", "javascript:alert(1)", "",
                                "ftp://host/x", "HTTPS-like://x", " https://x"}) {
        EXPECT_FALSE(engine::UrlOpener::OpenURL(refused)) << refused;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count("Refused to open"), 8);
    EXPECT_TRUE(engine::UrlOpener::OpenURL("http://example.org/"));
    EXPECT_TRUE(engine::UrlOpener::OpenURL("https://example.org/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/", "https://example.org/"}));
}
