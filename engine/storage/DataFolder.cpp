/*
 * Chooses the game's data folder and creates it on request. The constructor only works out the
 * path, so Create has to run before anything is written to a folder that may be missing.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path DefaultPath(const std::string& folderName) {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
        const std::filesystem::path path(dataHome);
        // An empty or relative value is passed over in favour of HOME.
        if (path.is_absolute()) return path / folderName;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share" / folderName;
}

}  // namespace

// An override is used as it stands, without folderName added.
DataFolder::DataFolder(const std::string& folderName, const std::filesystem::path& overridePath)
    : path_(overridePath.empty() ? DefaultPath(folderName) : overridePath) {}

bool DataFolder::Create() const {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (!error) return true;
    Log::Error("Cannot create the data folder " + path_.string() + ": " + error.message());
    return false;
}

}  // namespace engine
