/*
 * A tap on the button asks the panels controller for the settings overlay, but only while this
 * component is enabled.
 */
#include "UIOther/SettingsButton.h"

#include "UIPanels/UIPanelsController.h"

void SettingsButton::OnEnable() {
    listener_ = button->onClick.AddListener([this] { OpenSettings(); });
}

void SettingsButton::OnDisable() {
    if (auto* b = button.get()) b->onClick.RemoveListener(listener_);
}

void SettingsButton::OpenSettings() {
    UIPanelsController::Instance().ShowMiscPanel(MiscPanelType::Settings, true, true);
}
