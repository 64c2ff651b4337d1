#pragma once
// The user's data folder of the game: preferences and logs live there.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/<folderName> when that variable is set to an absolute path, otherwise
    // $HOME/.local/share/<folderName>; a non-empty override (the app's --data-dir, tests) replaces
    // both. Throws std::runtime_error when neither variable gives a folder and there is no override.
    explicit DataFolder(const std::string& folderName, const std::filesystem::path& overridePath = {});

    const std::filesystem::path& path() const { return path_; }

    // Makes the folder and its parents when missing; a failure is logged and gives false.
    bool Create() const;

private:
    std::filesystem::path path_;
};

// One running game per data folder, so that two never write over each other's progress: an
// exclusive lock on the folder's file "lock", held while this object lives. The kernel lets go of
// it when the process ends, however it ends.
class DataFolderLock {
public:
    // Takes the lock. Where the folder cannot be locked at all (read-only without the file, a file
    // system without locks) that is logged and the game runs unlocked: it must still start.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* FileName = "lock";

    // Another process holds the lock: a game already runs on the folder.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
