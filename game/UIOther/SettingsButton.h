/*
 * Ties a designer-assigned button to the settings overlay, with the listener id kept from enable
 * to disable.
 */
#pragma once
// Opens the settings overlay.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class SettingsButton : public engine::Component {
public:
    // Designer value.
    engine::Handle<engine::Button> button;

    void OpenSettings();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listener_ = 0;
};
