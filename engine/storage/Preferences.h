#pragma once
// The key-value preferences store: strings and integers in one file. Changes stay in memory until
// Save, which replaces the file atomically.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Loads the file when it exists. A file that cannot be read or parsed is logged and renamed to
    // "<name>.corrupt-<n>", so the next Save cannot overwrite it; the store then starts empty.
    // Temporary files of saves that were cut short ("<name>.tmp-XXXXXX") are removed first.
    explicit Preferences(std::filesystem::path file);

    // A key holds a string or an integer; asking for the other type gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Finishes a background save under way.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Writes the store to a temporary file in the same folder, syncs it, renames it over the file
    // and syncs the folder; a folder that has gone is made again first. A failure gives false and
    // the old file stays as it was. A background save that has not begun is dropped: this one is
    // newer.
    bool Save() const;
    // The same write of the store as it is now, on a worker thread, so no frame waits for the
    // disk. A newer save replaces one that has not begun.
    void SaveInBackground() const;
    void WaitForBackgroundSave() const;
    // Logs, on the calling thread, what the writes came to: the first of a run of like failures
    // and the write that ends the run. Save and WaitForBackgroundSave do it too.
    void ReportBackgroundSaves() const;
    // The store has changed since the last write that succeeded, so a save that failed is made
    // again by the next one asked for.
    bool HasUnsavedChanges() const;

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int>;
    // The store's text at a count of changes.
    struct Text {
        std::string text;
        std::uint64_t changes = 0;
    };

    void Load();
    // mkstemp's pattern of this store's temporary files.
    std::string TemporaryPattern() const;
    void RemoveTemporaryFiles() const;
    void KeepAside(const std::string& reason) const;
    std::string Serialize() const;
    std::optional<Text> SerializeForSave() const;
    bool Write(const Text& text) const;
    std::string WriteFile(const std::string& text) const;
    int CreateTemporaryFile(std::string& temporary) const;
    void WriteInBackground() const;
    void Changed() { ++changes_; }
    void Settle(std::uint64_t changes, const std::string& failure) const;

    struct Background;
    struct Outcomes;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t changes_ = 0;
    mutable std::unique_ptr<Background> background_;
    const std::unique_ptr<Outcomes> outcomes_;
};

}  // namespace engine
