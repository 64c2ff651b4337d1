#include "Levels/SaveSystem.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr const char* SaveDataKey = "SaveData";
// An unreadable document is kept under this key (or the first free numbered form of it).
constexpr const char* UnreadableSaveDataKey = "SaveData.unreadable";

// The record and its flags live for the whole run (a runtime).
struct State {
    bool IsDataLoaded = false;
    bool needToSaveData = false;
    PlayerSaveData _cachedSaveData;
};
engine::PerRuntime<State> state;

// White space as Unicode has it: no-break and ideographic spaces too.
bool IsBlank(const std::string& text) {
    const auto* units = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(units, at, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace

PlayerSaveData& SaveSystem::SaveData() {
    auto& s = state.Get();
    if (!s.IsDataLoaded) {
        // Setters stay silent while the record is being read.
        auto loaded = LoadPlayerData();
        s._cachedSaveData = std::move(loaded);
        s.IsDataLoaded = true;
    }
    s.needToSaveData = true;
    return s._cachedSaveData;
}

bool SaveSystem::IsDataLoaded() { return state->IsDataLoaded; }

PlayerSaveData SaveSystem::LoadPlayerData() {
    const std::string text = engine::PlayerPrefs::GetString(SaveDataKey, "");
    if (IsBlank(text)) return PlayerSaveData::FirstRun();
    try {
        return FromJson(text);
    } catch (const std::exception& e) {
        KeepUnreadableText(text, e.what());
        return PlayerSaveData::FirstRun();
    }
}

void SaveSystem::KeepUnreadableText(const std::string& text, const std::string& reason) {
    std::string key = UnreadableSaveDataKey;
    for (int n = 1; engine::PlayerPrefs::HasKey(key); ++n) key = engine::Format("{0}.{1}", UnreadableSaveDataKey, n);
    engine::PlayerPrefs::SetString(key, text);
    engine::Log::Error(engine::Format(
        "The stored save document cannot be read ({0}); the game starts from the first-run defaults and keeps "
        "the unreadable text under the preference \"{1}\"",
        reason, key));
}

void SaveSystem::Awake() {
    if (&Instance() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    InvokeRepeating("SavePlayerData", [this] { SavePlayerData(); }, 2, 2);
}

void SaveSystem::StorePlayerData() {
    auto& s = state.Get();
    if (s.needToSaveData) engine::PlayerPrefs::SetString(SaveDataKey, ToJson(s._cachedSaveData));
}

// Progress must survive a kill or a power cut, not only a quit: what has not reached the disk,
// a changed document or one whose write failed (a full disk), goes there with the autosave, off
// the frame.
void SaveSystem::SavePlayerData() {
    StorePlayerData();
    if (engine::PlayerPrefs::HasUnsavedChanges()) engine::PlayerPrefs::SaveInBackground();
}

void SaveSystem::SaveToDisk() {
    StorePlayerData();
    engine::PlayerPrefs::Save();
}

void SaveSystem::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveToDisk();
}

void SaveSystem::OnApplicationPause(bool paused) {
    if (paused) SaveToDisk();
}

void SaveSystem::OnApplicationQuit() { SaveToDisk(); }
