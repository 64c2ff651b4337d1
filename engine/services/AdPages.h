#pragma once
// The stand-in network's ads in the window: a shown interstitial or rewarded ad is a full-screen
// page over the game (the creative, its countdown and a close button) that takes every touch, and
// shown banners sit at the bottom centre. Both are drawn above every scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/AdDisplay.h"
#include "engine/ui/Text.h"

namespace engine {

class UiAdDisplay : public AdDisplay {
public:
    // Puts the ads of this runtime on its UI (install the UI first).
    static void Install();

    // After every component's late update: the banners follow the display's list, and the
    // banners, then the page, move above everything else.
    void Arrange();

protected:
    void OnPageOpened(const std::shared_ptr<AdPage>& page) override;

private:
    void RebuildBanners();

    Handle<GameObject> banners_;
    Handle<GameObject> page_;
    std::vector<std::uint64_t> shownBanners_;
};

// The page's root: counts down and goes when its ad is closed.
class AdPageView : public Component {
public:
    std::shared_ptr<AdPage> page;
    Handle<Text> countdown;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace engine
