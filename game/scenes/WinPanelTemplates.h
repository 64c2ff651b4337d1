#pragma once
// The win panel's designer content: the blurred panel over the canvas (not registered with the
// panel controller), its inner sliding content panel and the three contents: Classic, Quiz and
// Blitz, each a card with the mastery count under its light rays and a next button; the Classic
// one also has the progress bar, its own coin counter and the gift's view beside the card.
namespace engine {
class RectTransform;
}  // namespace engine
class BlitzWinPanelContent;
class ClassicWinPanelContent;
class QuizWinPanelContent;
class WinPanel;

namespace Scenes {

// The panel under `canvas`, hidden.
WinPanel* CreateWinPanel(engine::RectTransform* canvas);

// The contents, each built under the parent it is given.
ClassicWinPanelContent* CreateClassicWinContent(engine::RectTransform* parent);
QuizWinPanelContent* CreateQuizWinContent(engine::RectTransform* parent);
BlitzWinPanelContent* CreateBlitzWinContent(engine::RectTransform* parent);

}  // namespace Scenes
