#pragma once
// The Quiz screen: the question's number in the top bar, a panel with the question and its answer
// line (hidden letters as coins), the board and the hint row. It matches GameplayTemplate and
// keeps the top bar band (but for its label) and the banner band free.
namespace engine {
class RectTransform;
}  // namespace engine
class Gameplay;

namespace Scenes {

Gameplay* CreateQuizGameplay(engine::RectTransform* parent);

}  // namespace Scenes
