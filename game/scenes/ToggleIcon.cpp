/*
 * Copies the switch's state to its icon every frame.
 */
#include "scenes/ToggleIcon.h"

void ToggleIcon::LateUpdate() {
    const bool on = toggle->State();
    icon->SetSprite(on ? spriteOn : spriteOff);
    icon->SetColor(on ? colorOn : colorOff);
}
