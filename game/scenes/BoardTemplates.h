#pragma once
// The word board's designer content: the letter cell, the capsule and the board itself with its
// grid, background, capsule parents and capsule colours.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}  // namespace engine
class FieldLetter;
class GameField;
class SelectionVisuals;

namespace Scenes {

// The capsule colours: Okabe–Ito hues, told apart also by players with colour-blind sight. Their
// orange is left out: at the kept capsules' alpha it comes too close to the yellow and the
// vermillion. The alpha is that of a capsule being dragged and of a find-letter mark; a found
// word's capsule settles at 0.65. At either, a letter keeps 4.5 : 1 against the capsule.
inline constexpr std::array<engine::Color, 6> CapsuleColors{{
    {0.835f, 0.369f, 0.000f, 0.8f},  // vermillion
    {0.337f, 0.706f, 0.914f, 0.8f},  // sky blue
    {0.941f, 0.894f, 0.259f, 0.8f},  // yellow
    {0.000f, 0.620f, 0.451f, 0.8f},  // bluish green
    {0.800f, 0.475f, 0.655f, 0.8f},  // reddish purple
    {0.000f, 0.447f, 0.698f, 0.8f},  // blue
}};

// The board's letters: a deeper navy than the screens' ink, dark enough over every capsule.
inline constexpr engine::Color LetterColor{0.06f, 0.08f, 0.16f, 1};
// The board's panel behind the letters, opaque so nothing behind it shows between them.
inline constexpr engine::Color BoardColor{0.98f, 0.98f, 1.0f, 1};

// The board area's largest size in canvas units; the board hangs from its top edge.
inline constexpr engine::Vector2 BoardAreaSize{1000, 1000};

// One letter cell under the grid, which lays it out.
FieldLetter* CreateFieldLetter(engine::RectTransform* parent);
// One capsule (or find-letter mark) under a capsule parent.
SelectionVisuals* CreateSelectionVisuals(engine::RectTransform* parent);
// The board covering `parent`, a strip across the screen: the board area is centred in it, as
// wide as the strip less a margin on each side, up to BoardAreaSize. Nothing of the board is drawn
// outside its panel, also while it turns. The caller sets hintButtonsProvider.
GameField* CreateBoard(engine::RectTransform* parent);
// A new layer over the board's grid, under its letters and cut off at its panel like them: for
// pictures that lie on the board as a capsule does.
engine::RectTransform* CreateLayerUnderLetters(GameField* board, const char* name);

}  // namespace Scenes
