/*
 * Switches between main panels and between overlays by showing the requested panel and then hiding
 * the others that are shown. Panels are looked up by type in two lists, and a type without an
 * entry throws. The background is raised when an overlay opens and lowered from the overlays' hide
 * events, so it goes only when no overlay is left.
 */
#include "UIPanels/UIPanelsController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"

namespace {

template <class Entry, class Type>
UIPanel& FindFirst(const std::vector<Entry>& entries, Type panelType, const char* registry) {
    // The first entry of the type is used, and its panel has to be assigned, as the handle is
    // dereferenced directly.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.panelType == panelType; });
    if (it == entries.end())
        throw std::out_of_range(
            engine::Format("The {0} registry has no panel of type {1}", registry, static_cast<int>(panelType)));
    return *it->uiPanel;
}

// A moving panel counts as on screen even if its state already reads hidden.
bool OnScreen(const UIPanel& panel) { return panel.uiPanelState() || panel.isInAnimation(); }

}  // namespace

UIPanel& UIPanelsController::Find(MainPanelType panelType) const { return FindFirst(mainPanels, panelType, "main panel"); }

UIPanel& UIPanelsController::Find(MiscPanelType panelType) const { return FindFirst(miscPanels, panelType, "misc panel"); }

void UIPanelsController::Awake() {
    for (auto& entry : miscPanels) entry.uiPanel->Hide(false, false);
    for (auto& entry : mainPanels)
        if (entry.panelType != MainPanelType::MainMenu) entry.uiPanel->Hide(false, false);
    Find(MainPanelType::MainMenu).Show(false, false);
}

void UIPanelsController::OnEnable() {
    // The ids are stored in the order of miscPanels, and OnDisable pairs them by index, so the
    // list must not be reordered while enabled.
    for (auto& entry : miscPanels)
        closeListeners.push_back(entry.uiPanel->OnHideEvent().AddListener([this] { OnMiscPanelClose(); }));
}

void UIPanelsController::OnDisable() {
    for (std::size_t i = 0; i < miscPanels.size() && i < closeListeners.size(); ++i)
        if (auto* panel = miscPanels[i].uiPanel.get()) panel->OnHideEvent().RemoveListener(closeListeners[i]);
    closeListeners.clear();
}

void UIPanelsController::ShowMainPanel(MainPanelType panelType, bool notifyPanel, bool playAnimation) {
    // Show is called even when the panel is already shown; the Classic next button relies on this
    // to start the next level.
    Find(panelType).Show(notifyPanel, playAnimation);
    for (auto& entry : mainPanels)
        if (entry.panelType != panelType && entry.uiPanel->uiPanelState())
            entry.uiPanel->Hide(notifyPanel, playAnimation);
}

void UIPanelsController::ShowMiscPanel(MiscPanelType panelType, bool notifyPanel, bool playAnimation) {
    if (!bgPanel->uiPanelState()) bgPanel->Show(true, true);
    // The new overlay is shown before the old one is hidden, so that OnMiscPanelClose, run by the
    // old one's hide event, can find an overlay still shown and leave the background up.
    Find(panelType).Show(notifyPanel, playAnimation);
    for (auto& entry : miscPanels)
        if (entry.panelType != panelType && entry.uiPanel->uiPanelState())
            entry.uiPanel->Hide(notifyPanel, playAnimation);
}

void UIPanelsController::OnMiscPanelClose() {
    const bool anyShown = std::any_of(miscPanels.begin(), miscPanels.end(),
                                      [](const MiscPanel& e) { return e.uiPanel->uiPanelState(); });
    if (!anyShown) bgPanel->Hide(true, true);
}

bool UIPanelsController::IsOnlyThisMainPanelShown(MainPanelType mainPanelType) const {
    if (!Find(mainPanelType).uiPanelState()) return false;
    // The requested panel is itself counted, so 1 means it is alone; another main panel still
    // sliding out makes it 2.
    const auto mainOnScreen = std::count_if(mainPanels.begin(), mainPanels.end(),
                                            [](const MainPanel& e) { return OnScreen(*e.uiPanel); });
    if (mainOnScreen != 1) return false;
    return std::none_of(miscPanels.begin(), miscPanels.end(), [](const MiscPanel& e) { return OnScreen(*e.uiPanel); });
}
