#pragma once
// Knows the screens of the main scene: the main panels (one shown at a time), the overlays (at
// most one shown at a time) and the background shown behind any overlay.
#include <vector>

#include "UIPanels/Abstraction/UIPanel.h"
#include "Utils/Singleton.h"

enum class MainPanelType { MainMenu = 0, Gameplay = 1 };
enum class MiscPanelType { Settings = 0, RateUs = 1, GameplayTutorial = 2 };

class UIPanelsController : public Singleton<UIPanelsController> {
public:
    struct MainPanel {
        MainPanelType panelType;
        engine::Handle<UIPanel> uiPanel;
    };
    struct MiscPanel {
        MiscPanelType panelType;
        engine::Handle<UIPanel> uiPanel;
    };

    // Designer values.
    std::vector<MainPanel> mainPanels;
    std::vector<MiscPanel> miscPanels;
    engine::Handle<UIPanel> bgPanel;

    UIPanel* BgPanel() const { return bgPanel.get(); }

    // Shows that main panel and hides every other shown one, with the same flags.
    void ShowMainPanel(MainPanelType panelType, bool notifyPanel, bool playAnimation);
    // Shows the background if needed, that overlay, and hides every other shown overlay.
    void ShowMiscPanel(MiscPanelType panelType, bool notifyPanel, bool playAnimation);
    // That main panel is shown and nothing else of the registries is shown or moving.
    bool IsOnlyThisMainPanelShown(MainPanelType mainPanelType) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIPanel& Find(MainPanelType panelType) const;
    UIPanel& Find(MiscPanelType panelType) const;
    void OnMiscPanelClose();

    std::vector<engine::ListenerId> closeListeners;
};
