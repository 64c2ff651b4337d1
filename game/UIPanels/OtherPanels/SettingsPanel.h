#pragma once
// The settings overlay: the sound and music switches, its close buttons and the way to the
// rate-us overlay.
#include <vector>

#include "UIOther/CustomToggle.h"
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/ui/Button.h"

class SettingsPanel : public UIPanel {
public:
    // Designer values.
    std::vector<engine::Handle<engine::Button>> closeButtons;
    engine::Handle<CustomToggle> soundToggle;
    engine::Handle<CustomToggle> musicToggle;
    engine::Handle<engine::Button> rateUs;

    void OnEnable() override;
    void OnDisable() override;

    void OnCloseButtonClick();
    void OnSoundToggleStateChange(bool state);
    void OnMusicToggleStateChange(bool state);
    void OnRateUsButtonClick();

protected:
    void OnEscapeClick() override;
    // The switches take the audio service's states without raising their events.
    void OnShow() override;

private:
    std::vector<engine::ListenerId> closeListeners_;
    engine::ListenerId soundListener_ = 0;
    engine::ListenerId musicListener_ = 0;
    engine::ListenerId rateUsListener_ = 0;
};
