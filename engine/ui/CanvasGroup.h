#pragma once
// Transparency and input for a whole subtree: alphas multiply down the tree, a group that does not
// block raycasts lets the pointer through its subtree, and a group that is not interactable turns
// off the buttons below it. A disabled group has no effect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    CanvasGroup() : Component(Kind::CanvasGroup) {}
    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = Clamp01(value); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    // Whether every enabled group on `object` and above it is interactable.
    static bool InteractableAt(const GameObject* object);

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

template <>
inline constexpr Component::Kind ExactKindOf<CanvasGroup> = Component::Kind::CanvasGroup;

}  // namespace engine
