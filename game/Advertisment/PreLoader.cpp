#include "Advertisment/PreLoader.h"

#include "engine/services/Analytics.h"
#include "engine/storage/PlayerPrefs.h"

void PreLoader::ActivateAnalytics() {
    engine::AnalyticsConfig config(engine::Analytics::ConfiguredApiKey());
    config.firstActivationAsUpdate = engine::PlayerPrefs::GetInt("LoadedOnce", 0) != 0;
    engine::Analytics::Activate(config);
    // Reaches storage with the store's next flush (focus loss, pause, quit).
    engine::PlayerPrefs::SetInt("LoadedOnce", 1);
}
