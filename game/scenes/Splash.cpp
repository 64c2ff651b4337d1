#include "scenes/Splash.h"

#include "UIOther/LogoFade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "scenes/FollowAlpha.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

// The emblem over the game's name, the pair centred a little above the middle.
constexpr engine::Vector2 LogoPosition{0, 190};
constexpr engine::Vector2 LogoSize{400, 400};
constexpr engine::Vector2 WordmarkPosition{0, -110};
constexpr engine::Vector2 WordmarkSize{1000, 150};

}  // namespace

LogoFade* CreateSplash() {
    return engine::Instantiate([] {
        // A plain canvas: the canvas metrics service belongs to the main scene.
        auto* canvas = engine::CreateUIObject("SplashCanvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        UiBuild::Picture(UiBuild::StretchedObject("Background", canvas), "background_0")
            ->SetRaycastTarget(false);
        auto* rect = UiBuild::Box("Logo", canvas, LogoPosition, LogoSize);
        auto* logo = rect->gameObject()->AddComponent<LogoFade>();
        logo->logo = UiBuild::Picture(rect, "logo", {1, 1, 1, 0});
        // The name fades with the emblem: the two are one picture.
        auto* wordmark = UiBuild::Wordmark(UiBuild::Box("Wordmark", canvas, WordmarkPosition, WordmarkSize));
        wordmark->SetAlpha(0);
        auto* together = rect->gameObject()->AddComponent<FollowAlpha>();
        together->leader = logo->logo.get();
        together->followers.push_back(wordmark);
        return logo;
    });
}

}  // namespace Scenes
