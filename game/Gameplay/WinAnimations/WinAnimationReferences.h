#pragma once
// What the level-end animation moves for one mode layout: its word list, board and level label,
// the parents that take the found letters and capsules, and, filled in at run time, those letters
// and capsule bars and the gameplay screen's top-bar animator. It owns none of them.
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class FieldLetter;

class WinAnimationReferences : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::RectTransform> wordList;
    engine::Handle<engine::RectTransform> field;
    // Left empty by a layout without a level label.
    engine::Handle<engine::RectTransform> levelLabel;
    engine::Handle<engine::RectTransform> selectedLettersParent;
    engine::Handle<engine::RectTransform> selectionsParent;
    // What the win stripe says at this mode's level end.
    std::string winStripeWords;

    // Filled by the board once per level end, before the level-end event; absent until then.
    // The letters under a found word's capsule, row by row.
    std::optional<std::vector<engine::Handle<FieldLetter>>> SelectedLetters;
    // The found-word capsules' bars, in finding order.
    std::optional<std::vector<engine::Handle<engine::RectTransform>>> SelectionDummies;
    // Set by the gameplay screen when it creates the mode.
    engine::Handle<GameplayTopPanelAnimations> gameplayTopPanelAnimations;

    // Null when unset or destroyed.
    engine::RectTransform* WordList() const { return wordList.get(); }
    engine::RectTransform* Field() const { return field.get(); }
    engine::RectTransform* LevelLabel() const { return levelLabel.get(); }
    engine::RectTransform* SelectedLettersParent() const { return selectedLettersParent.get(); }
    engine::RectTransform* SelectionsParent() const { return selectionsParent.get(); }
};
