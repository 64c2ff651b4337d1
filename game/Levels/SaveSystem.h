#pragma once
// Owner of the live save document: loads it on first access, autosaves it every 2 s (reaching the
// disk whenever it changed) and writes it out with a flush when the application loses focus,
// pauses or quits, and on request.
#include "Levels/PlayerSaveData.h"
#include "Utils/Singleton.h"

class SaveSystem : public Singleton<SaveSystem> {
public:
    // The live record, loaded (or made with the first-run defaults) on the first access. Every
    // access marks it for saving.
    static PlayerSaveData& SaveData();
    // The record has been loaded or created; the change events stay silent until then.
    static bool IsDataLoaded();

    // Stores the record and flushes the preferences store.
    void SaveToDisk();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static PlayerSaveData LoadPlayerData();
    static void KeepUnreadableText(const std::string& text, const std::string& reason);
    // Stores the record's text in the preferences, once the record has been used.
    static void StorePlayerData();
    void SavePlayerData();
};
