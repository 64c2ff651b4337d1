/*
 * Walks from the object up to its root and stops at the first enabled group that is not
 * interactable; a null object counts as interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* group : o->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable()) return false;
    return true;
}

}  // namespace engine
