#pragma once
// The start-up component. Its analytics activation runs once per process, before the first scene
// loads (Scenes::RegisterAnalyticsActivation hands it to the engine).
#include "engine/core/Component.h"

class PreLoader : public engine::Component {
public:
    static void ActivateAnalytics();
};
