#pragma once
// The app's scenes until the game's own screens exist: the start-up services, then a scene for
// trying the panel framework and widgets by hand.
namespace engine {
class Runtime;
}

namespace Dev {

void RegisterScenes(engine::Runtime& runtime);

}  // namespace Dev
