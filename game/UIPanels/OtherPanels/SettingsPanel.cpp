/*
 * Passes the two switches' changes on to the audio service and brings its states back to the
 * switches at each show with the hook. Listeners live from enable to disable, and both the back
 * key and the close buttons end in the same animated Hide.
 */
#include "UIPanels/OtherPanels/SettingsPanel.h"

#include "Sounds/AudioManager.h"
#include "UIPanels/UIPanelsController.h"

void SettingsPanel::OnEnable() {
    closeListeners_.clear();
    // The buttons and switches are used here without a null check, so they must be assigned before
    // the panel is enabled.
    for (auto& button : closeButtons)
        closeListeners_.push_back(button->onClick.AddListener([this] { OnCloseButtonClick(); }));
    soundListener_ =
        soundToggle->OnStateChange.AddListener([this](bool state) { OnSoundToggleStateChange(state); });
    musicListener_ =
        musicToggle->OnStateChange.AddListener([this](bool state) { OnMusicToggleStateChange(state); });
    rateUsListener_ = rateUs->onClick.AddListener([this] { OnRateUsButtonClick(); });
}

void SettingsPanel::OnDisable() {
    // The scene may be taking its objects down in any order.
    for (std::size_t i = 0; i < closeButtons.size() && i < closeListeners_.size(); ++i)
        if (auto* button = closeButtons[i].get()) button->onClick.RemoveListener(closeListeners_[i]);
    closeListeners_.clear();
    if (auto* toggle = soundToggle.get()) toggle->OnStateChange.RemoveListener(soundListener_);
    if (auto* toggle = musicToggle.get()) toggle->OnStateChange.RemoveListener(musicListener_);
    if (auto* button = rateUs.get()) button->onClick.RemoveListener(rateUsListener_);
}

void SettingsPanel::OnShow() {
    // Read again at each such show, so the switches also follow changes made elsewhere while the
    // panel was hidden.
    auto& audio = AudioManager::Instance();
    soundToggle->SetState(audio.SoundSourceState(), false);
    musicToggle->SetState(audio.MusicSourceState(), false);
}

void SettingsPanel::OnEscapeClick() {
    Hide(true, true);
}

void SettingsPanel::OnCloseButtonClick() {
    Hide(true, true);
}

void SettingsPanel::OnSoundToggleStateChange(bool state) {
    AudioManager::Instance().SoundSourceState(state);
}

void SettingsPanel::OnMusicToggleStateChange(bool state) {
    AudioManager::Instance().MusicSourceState(state);
}

void SettingsPanel::OnRateUsButtonClick() {
    // This method does not hide the settings panel itself; it only asks the controller for the
    // other overlay.
    UIPanelsController::Instance().ShowMiscPanel(MiscPanelType::RateUs, true, true);
}
