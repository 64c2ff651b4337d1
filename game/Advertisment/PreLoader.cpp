#include "Advertisment/PreLoader.h"

#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Levels/LevelManager.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PlayerPrefs.h"

void PreLoader::ActivateAnalytics() {
    engine::AnalyticsConfig config(engine::Analytics::ConfiguredApiKey());
    config.firstActivationAsUpdate = engine::PlayerPrefs::GetInt("LoadedOnce", 0) != 0;
    engine::Analytics::Activate(config);
    // Reaches storage with the store's next flush (focus loss, pause, quit).
    engine::PlayerPrefs::SetInt("LoadedOnce", 1);
}

void PreLoader::Start() {
    ClassicWinPanelContent::CreditUnclaimedGift();
    StartCoroutine(StartupSequence());
}

engine::Routine PreLoader::StartupSequence() {
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    // A level that will never arrive does not hold the start-up: the game goes on without its mode.
    co_await engine::WaitUntil{[] { return LevelManager::Instance()->levelsSettled(); }};
    LevelManager::Instance()->LogModesWithoutLevel();
    co_await engine::WaitUntil{[] { return engine::Time::timeAsDouble() >= MinimumStartupTime; }};
    engine::Runtime::Current().LoadScene(MainSceneBuildIndex);
    co_await engine::WaitForSeconds{BannerCheckDelay};
    NetworkAds::Instance()->CheckBannerRequirements();
}
