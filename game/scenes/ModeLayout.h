#pragma once
// The frame every mode's screen is built on, on the 1080 × 1920 reference: the top bar band with
// the mode's label in its middle, then between the top bar and the banner band, from the top, a
// white panel for the mode's own texts (the Classic word list, the Blitz word and clock, the Quiz
// question), the board and the hint row. A taller screen shares its extra height between the gaps
// around these bands.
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

inline constexpr float ContentWidth = 1000;
inline constexpr float PanelHeight = 316;
inline constexpr float PanelPadding = 32;
// Opaque: texts stand on it, and nothing behind may show through.
inline constexpr engine::Color PanelColor{1, 1, 1, 1};
// Quieter text on the panel.
inline constexpr engine::Color MutedInk{0.33f, 0.37f, 0.48f, 1};

struct Frame {
    engine::RectTransform* root = nullptr;
    // Between the top bar band and the banner band.
    engine::RectTransform* middle = nullptr;
    // The mode's white panel, ContentWidth × PanelHeight, for the mode to fill.
    engine::RectTransform* panel = nullptr;
    // The board and the hint row: they shrink away together at the level end.
    engine::RectTransform* play = nullptr;
    // The strip the board covers.
    engine::RectTransform* boardStrip = nullptr;
    GameField* board = nullptr;
    HintButtonsProvider* hintButtons = nullptr;
};

// A new root stretched over `parent` with the empty panel, the board and its hint row.
Frame CreateFrame(const std::string& name, engine::RectTransform* parent);

// A strip across the frame's middle where the hint row stands, for what takes the row's place.
engine::RectTransform* CreateHintRowBand(const std::string& name, const Frame& frame);

// A label in a white pill in the middle of the top bar band.
engine::Text* CreateTopBarLabel(engine::RectTransform* root, engine::RectTransform** pill);

// The mode's board and letter flier, and the level-end references: the panel, the board with its
// hint row and the label move away, the found letters and capsules go to parents over everything
// else of the frame.
WinAnimationReferences* SetUpMode(Gameplay& mode, const Frame& frame, engine::RectTransform* levelLabel);

}  // namespace Scenes::ModeLayout
