#pragma once
// The UI's entry points for the app, the headless renderer and tests: installing the UI into a
// runtime, the screen size, the frame's drawing and hit-testing.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Graphic;
class Runtime;
class UiModule;

class UI {
public:
    // Adds the UI's frame steps to the runtime (once; a second call only sets the screen size).
    static UiModule& Install(Runtime& runtime, Vector2Int screenSize);
    // The screen in pixels; the 1080 × 1920 reference while no UI is installed.
    static Vector2Int screenSize();
    // A window resize: the canvases are fitted at once.
    static void SetScreenSize(Vector2Int size);

    // This frame's drawing of every root canvas, in the order of the scene's roots, each drawn
    // depth first in sibling order. The list is cleared first.
    static void BuildDrawList(DrawList& list);

    // The topmost graphic that catches the pointer at a screen position, or null.
    static Graphic* Raycast(Vector2 screenPosition);
};

}  // namespace engine
