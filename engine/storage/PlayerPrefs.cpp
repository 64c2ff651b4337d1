/*
 * Forwards static calls to one key-value store held by a module of the current Runtime. Installed
 * adds that module at first use, with the data folder from the runtime's options, and later calls
 * find it there. Without a folder the save calls leave the disk alone.
 */
#include "engine/storage/PlayerPrefs.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

struct PreferencesModule : Module {
    explicit PreferencesModule(const std::filesystem::path& folder)
        : inMemory(folder.empty()), store(inMemory ? std::filesystem::path() : folder / "prefs.json") {}
    // What the background saves came to is logged on the main thread.
    void Update() override { store.ReportBackgroundSaves(); }
    // Must stay declared before the store: members are initialized in declaration order, and the
    // store's path is chosen from this flag.
    bool inMemory;
    Preferences store;
};

PreferencesModule& Installed() {
    auto& runtime = Runtime::Current();
    if (auto* module = runtime.GetModule<PreferencesModule>()) return *module;
    return *runtime.AddModule<PreferencesModule>(runtime.options().dataFolder);
}

}  // namespace

Preferences& PlayerPrefs::Store() { return Installed().store; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

bool PlayerPrefs::Save() {
    auto& module = Installed();
    // A memory-only store has no file to fail on, so it reports success.
    return module.inMemory || module.store.Save();
}

void PlayerPrefs::SaveInBackground() {
    auto& module = Installed();
    if (!module.inMemory) module.store.SaveInBackground();
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& module = Installed();
    // A memory-only store counts changes too, but no write ever settles them.
    return !module.inMemory && module.store.HasUnsavedChanges();
}

}  // namespace engine
