/*
 * Tells the runtime how to build each scene; the builders are stored here, not called.
 */
#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "scenes/MainScene.h"
#include "scenes/StartupScene.h"

namespace Scenes {

void RegisterScenes(engine::Runtime& runtime) {
    // Copied into the lambda, so the builder does not depend on this local variable later.
    const auto assets = runtime.options().assetsFolder;
    runtime.RegisterScene(StartupSceneIndex, "Startup", [assets] { BuildStartupScene(assets); });
    runtime.RegisterScene(MainSceneIndex, "Main", BuildMainScene);
}

}  // namespace Scenes
