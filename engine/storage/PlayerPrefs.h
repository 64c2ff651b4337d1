#pragma once
// The runtime's preferences store, in "prefs.json" of its data folder. With no data folder (a
// test that does not care) the store lives in memory only.
#include <string>
#include <string_view>

namespace engine {

class Preferences;

class PlayerPrefs {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Flushes the store to storage; false (logged) when it cannot be written.
    static bool Save();
    // Flushes the store on a worker thread and returns at once; a failure is logged in a later frame.
    static void SaveInBackground();
    // The store has changed since it last reached storage (a save failed, or none was asked for).
    static bool HasUnsavedChanges();

    static Preferences& Store();
};

}  // namespace engine
