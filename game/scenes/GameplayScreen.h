#pragma once
// The gameplay screen's designer content: the sliding screen over the canvas, its top bar (back
// button on the left, the coin counter on the right) with the top-bar animator, the parent of the
// mode's object, the parent of the fliers, and the level-end sequence with its win stripe, its
// confetti and sparkles and the star template.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}  // namespace engine
class DataCounter;
class GameplayPanel;
class WinPanel;

namespace Scenes {

// The win stripe's words for a level that is won (a Blitz run ends when its time runs out, and
// says so instead).
inline constexpr const char* WonStripeWords = "Победа!";

// The screen under `canvas`, drawn just below `winPanel` (which must be a child of the canvas),
// with the layer of the level-end stars just above it, so the stars fly over the win panel into
// its mastery text. The caller sets gameplayTemplates and classicTutorialGameplay.
GameplayPanel* CreateGameplayScreen(engine::RectTransform* canvas, WinPanel* winPanel);

// The top bar's coin counter: a pill with the coin on its left and the player's coins beside it,
// its right edge's middle at `position` from `anchor` of `parent`. The win panel puts one where
// the top bar's was.
struct CoinCounterPill {
    DataCounter* counter = nullptr;
    // Where flying coins land.
    engine::RectTransform* coinIcon = nullptr;
};
CoinCounterPill CreateCoinCounter(engine::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position);

}  // namespace Scenes
