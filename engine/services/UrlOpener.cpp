/*
 * Checks an address's scheme, then hands it to the runtime's override or, without one, to a new
 * child process. The check comes before both, so an override also gets web addresses only. A true
 * result means the address was handed over, not that a page opened.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"

extern char** environ;

namespace engine {
namespace {

PerRuntime<std::function<void(std::string_view)>> overridden;

bool IsWebAddress(std::string_view url) {
    // With the scheme required in front, the argument cannot begin with a dash and be taken for an
    // option.
    return url.starts_with("https://") || url.starts_with("http://");
}

bool Spawn(const std::string& url) {
    std::string program = UrlOpener::OpenerProgram;
    char* arguments[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // Searches PATH for the program and returns the error number itself, so errno is not
    // consulted.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error == ENOENT) {
        Log::Info("No URL opener on this machine; would open " + url);
        return false;
    }
    if (error != 0) {
        Log::Warning("Could not start " + program + " for " + url + ": " + std::strerror(error));
        return false;
    }
    // The opener hands the address on and ends; reap it so it leaves no zombie behind.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open a URL that is no web address: " + std::string(url));
        return false;
    }
    if (const auto& opener = overridden.Get()) {
        opener(url);
        return true;
    }
    return Spawn(std::string(url));
}

void UrlOpener::OverrideOpener(std::function<void(std::string_view)> opener) {
    overridden.Get() = std::move(opener);
}

}  // namespace engine
