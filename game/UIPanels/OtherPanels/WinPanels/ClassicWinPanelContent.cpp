#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"

#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"

void ClassicWinPanelContent::OnEnable() {
    ListenToNextButton(&OnNextLevelButtonClick);
}

void ClassicWinPanelContent::OnDisable() {
    StopListeningToNextButton();
}

void ClassicWinPanelContent::OnNextLevelButtonClick() {
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
    WinPanel::HideWinPanel.Invoke();
}
