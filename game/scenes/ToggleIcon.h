#pragma once
// The picture beside a switch shows the switch's state: its own icon and colour for on and for
// off (a crossed-out speaker, a greyed note), whether the player flipped the switch or the screen
// set it.
#include "UIOther/CustomToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"

class ToggleIcon : public engine::Component {
public:
    // Designer values.
    engine::Handle<CustomToggle> toggle;
    engine::Handle<engine::UIImage> icon;
    engine::SpritePtr spriteOn;
    engine::SpritePtr spriteOff;
    engine::Color colorOn;
    engine::Color colorOff;

    // After the frame's presses and the overlay's show, which sets its switches without an event.
    void LateUpdate() override;
};
