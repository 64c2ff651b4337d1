#pragma once
// The blurred panel that opens at the end of a level, holding one content made afresh from the
// played mode's template. Only the level-end sequence shows it; only HideWinPanel, raised by the
// contents' next buttons, closes it. The back key does nothing on it.
#include <functional>
#include <vector>

#include "Gameplay/Gameplay.h"
#include "Gameplay/GameplayType.h"
#include "UIPanels/OtherPanels/BlurPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class WinPanel : public BlurPanel {
public:
    struct WinPanelContentTemplates {
        GameplayType gameplayType = GameplayType::Classic;
        // Builds the content under the parent it is given.
        std::function<WinPanelContent*(engine::RectTransform* parent)> contentTemplate;
    };

    // Designer values.
    std::vector<WinPanelContentTemplates> winPanelContentTemplates;
    // The plain sliding panel inside the win panel; the content becomes its child.
    engine::Handle<UIPanel> content;

    // A request to close the win panel.
    static inline engine::Event<> HideWinPanel;

    // The content of the chosen mode under `content`, counting from `masteryPointsBefore`: the
    // save already holds the level's gain. Throws std::out_of_range when the mode has no template.
    void SpawnContent(std::vector<engine::Handle<engine::RectTransform>> newFlyingStars,
                      const Gameplay::LevelEndInfo& newLevelEndInfo, int masteryPointsBefore);
    WinPanelContent* currentWinPanel() const { return currentWinPanel_.get(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShowPanel(bool playAnimation, std::function<void()> animationCallback) override;
    void HidePanel(bool notifyPanel, bool playAnimation) override;

private:
    void OnHideWinPanel();
    const WinPanelContentTemplates& TemplateOf(GameplayType type) const;

    std::vector<engine::Handle<engine::RectTransform>> flyingStars;
    Gameplay::LevelEndInfo levelEndInfo;
    engine::Handle<WinPanelContent> currentWinPanel_;
    engine::ListenerId hideListener_ = 0;
};
