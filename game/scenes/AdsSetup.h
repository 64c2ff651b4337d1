#pragma once
// The ads as the designers set them up: the ad service with its unit ids and switches and the
// banner's backdrop, and the analytics activation at start-up.
class NetworkAds;

namespace Scenes {

// Hands the analytics activation to the engine, to run once before the first scene loads. Call
// once, before the first scene is loaded.
void RegisterAnalyticsActivation();

// Makes the ad service (it keeps itself across scene loads) with the backdrop behind the banner.
// Call while the start-up scene is built.
NetworkAds* CreateAdService();

}  // namespace Scenes
