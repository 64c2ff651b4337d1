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

}  // namespace engine
