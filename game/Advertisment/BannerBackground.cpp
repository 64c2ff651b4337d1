/*
 * Switches the backdrop image and sets its rectangle's size, even when switching it off.
 */
#include "Advertisment/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void BannerBackground::SetState(bool state, engine::Vector2 size) {
    image->SetEnabled(state);
    image->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
}
