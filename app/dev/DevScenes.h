#pragma once
// The app's scenes until the game's own screens exist: the start-up services, then a board to
// play by hand, and behind it a scene of the panel framework and widgets.
namespace engine {
class Runtime;
}

namespace Dev {

void RegisterScenes(engine::Runtime& runtime);

}  // namespace Dev
