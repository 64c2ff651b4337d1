/*
 * Builds the splash as a small object tree, a canvas with a full-size background and the logo over
 * it, and returns the component that holds the logo's image.
 */
#include "scenes/Splash.h"

#include "UIOther/LogoFade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

constexpr engine::Vector2 LogoSize{420, 420};

}  // namespace

LogoFade* CreateSplash() {
    return engine::Instantiate([] {
        // A plain canvas: the canvas metrics service belongs to the main scene.
        auto* canvas = engine::CreateUIObject("SplashCanvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        UiBuild::Picture(UiBuild::StretchedObject("Background", canvas), "background_0")
            ->SetRaycastTarget(false);
        auto* rect = UiBuild::Box("Logo", canvas, {0, 80}, LogoSize);
        auto* logo = rect->gameObject()->AddComponent<LogoFade>();
        // The tint is white with zero alpha, so the logo starts out invisible.
        logo->logo = UiBuild::Picture(rect, "logo", {1, 1, 1, 0});
        return logo;
    });
}

}  // namespace Scenes
