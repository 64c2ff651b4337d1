/*
 * Picks the folder path from an override or the environment, creates it on request, and guards it
 * with a non-blocking flock on a file inside. The constructor touches no disk, so Create has to
 * succeed before the lock file can be opened in a new folder. The lock lasts as long as its
 * descriptor, which the lock object owns and closes.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path DefaultPath(const std::string& folderName) {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
        const std::filesystem::path path(dataHome);
        // An empty or relative value falls through to HOME, so the result does not depend on the
        // working directory.
        if (path.is_absolute()) return path / folderName;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share" / folderName;
}

}  // namespace

DataFolder::DataFolder(const std::string& folderName, const std::filesystem::path& overridePath)
    : path_(overridePath.empty() ? DefaultPath(folderName) : overridePath) {}

bool DataFolder::Create() const {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (!error) return true;
    Log::Error("Cannot create the data folder " + path_.string() + ": " + error.message());
    return false;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto file = folder / FileName;
    const auto runUnlocked = [&](int error) {
        Log::Warning("Cannot lock the data folder (" + file.string() + ": " + std::strerror(error) +
                     "); a second game on it would not be stopped");
    };
    // Not blocking, so a pipe in the file's place does not hang the start; read-only is enough to
    // lock a file that is there already.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        runUnlocked(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // EWOULDBLOCK alone means another holder; other errors, such as a file system without locks,
    // leave this false and only log a warning.
    heldElsewhere_ = errno == EWOULDBLOCK;
    if (!heldElsewhere_) runUnlocked(errno);
    ::close(fd_);
    // Keeps the destructor from closing the same descriptor number twice.
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
