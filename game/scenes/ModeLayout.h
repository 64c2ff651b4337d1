#pragma once
// The frame the Blitz and Quiz screens share on the 1080 × 1920 reference: the top bar band with
// the mode's label in its middle, a white panel for the mode's texts over the board, the board,
// the hint row and the banner band. The panel and the board stay together in the middle of what
// the bands and the row leave; a taller screen gives them room above and below.
#include <string>

#include "engine/core/Math.h"
#include "scenes/GameplayLayout.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class Gameplay;
class GameField;
class HintButtonsProvider;
class WinAnimationReferences;

namespace Scenes::ModeLayout {

inline constexpr float Gap = 16;
inline constexpr float ContentWidth = 1000;
inline constexpr float PanelHeight = 316;
inline constexpr float PanelPadding = 32;
// Opaque: texts stand on it, and nothing behind may show through.
inline constexpr engine::Color PanelColor{1, 1, 1, 1};
// Quieter text on the panel.
inline constexpr engine::Color MutedInk{0.33f, 0.37f, 0.48f, 1};

struct Frame {
    engine::RectTransform* root = nullptr;
    // The white panel over the board.
    engine::RectTransform* panel = nullptr;
    // The strip the board covers.
    engine::RectTransform* boardStrip = nullptr;
    GameField* board = nullptr;
    HintButtonsProvider* hintButtons = nullptr;
};

// A new root stretched over `parent` with the panel, the board and its hint row.
Frame CreateFrame(const std::string& name, engine::RectTransform* parent);

// A label in a white pill in the middle of the top bar band.
engine::Text* CreateTopBarLabel(engine::RectTransform* root, engine::RectTransform** pill);

// The mode's board and letter flier, and the level-end references: the panel and the board move
// away, the found letters and capsules go to parents over everything else of the frame.
WinAnimationReferences* SetUpMode(Gameplay& mode, const Frame& frame, engine::RectTransform* levelLabel);

}  // namespace Scenes::ModeLayout
