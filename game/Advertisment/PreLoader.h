#pragma once
// The start-up component: waits for every mode's current level and a short minimum time, loads the
// main scene and then lets the ad service check the banner. Its object must be kept across the
// scene load, since the last steps run after it. Its analytics activation runs once per process,
// before the first scene loads (Scenes::RegisterAnalyticsActivation hands it to the engine).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class PreLoader : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;
    // Game time since start-up before the main scene may load, in seconds.
    static constexpr double MinimumStartupTime = 1.5;
    static constexpr int MainSceneBuildIndex = 1;
    // After the main scene has loaded, in seconds of game time.
    static constexpr float BannerCheckDelay = 1.0f;

    static void ActivateAnalytics();

    void Start() override;

private:
    engine::Routine StartupSequence();
};
