#include "scenes/AdsSetup.h"

#include "Advertisment/BannerBackground.h"
#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Advertisment/PreLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Scenes {
namespace {

constexpr const char* BannerUnitId = "fendra-android-banner-bottom";
constexpr const char* InterstitialUnitId = "fendra-android-interstitial";
constexpr const char* RewardedUnitId = "fendra-android-rewarded-coins";
// The network's test units instead of the real ones.
constexpr bool AdsDebugMode = false;
constexpr bool AdsLogging = true;
// Clear: until the first banner comes (and whenever a banner fails) the screen shows on under
// the banner's place, never an empty bar.
const engine::Color BannerBackdropColor{0, 0, 0, 0};

// The banner covers the bottom of whatever screen is up, so its canvas is drawn after the scenes'.
class DrawnOverScenes : public engine::Component {
public:
    void LateUpdate() override { gameObject()->SetAsLastSibling(); }
};

BannerBackground* CreateBannerBackdrop() {
    auto* canvasObject = engine::CreateUIObject("BannerCanvas");
    canvasObject->gameObject()->AddComponent<engine::Canvas>();
    canvasObject->gameObject()->AddComponent<DrawnOverScenes>();
    // The ad service outlives the start-up scene, and so must what it refers to.
    canvasObject->gameObject()->DontDestroyOnLoad();

    auto* rect = engine::CreateUIObject("BannerBackground", canvasObject);
    // Bottom centre, where the network puts the banner; the size comes with the banner.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
    image->SetColor(BannerBackdropColor);
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    auto* background = rect->gameObject()->AddComponent<BannerBackground>();
    background->image = image;
    return background;
}

}  // namespace

void RegisterAnalyticsActivation() {
    engine::Runtime::AddBeforeFirstSceneLoad(&PreLoader::ActivateAnalytics);
}

NetworkAds* CreateAdService() {
    // Built as one template, so the service wakes with its designer values set.
    return engine::Instantiate([] {
        auto* ads = engine::GameObject::Create("NetworkAds")->AddComponent<NetworkAds>();
        ads->bannerBackground = CreateBannerBackdrop();
        ads->bannerId = BannerUnitId;
        ads->interstitialId = InterstitialUnitId;
        ads->rewardedId = RewardedUnitId;
        ads->debugMode = AdsDebugMode;
        ads->logging = AdsLogging;
        return ads;
    });
}

}  // namespace Scenes
