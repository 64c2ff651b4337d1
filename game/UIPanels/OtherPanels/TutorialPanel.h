#pragma once
// The one-time explanation of a mode, shown before the mode is first played; its confirm button
// starts the mode. The back key does nothing here.
#include <string>
#include <vector>

#include "Gameplay/GameplayType.h"
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TutorialPanel : public UIPanel {
public:
    struct TutorialInfo {
        GameplayType gameplayType = GameplayType::Classic;
        std::string tutorialText;
    };

    // Designer values.
    engine::Handle<engine::Text> tutorialText;
    engine::Handle<engine::Button> confirmButton;
    std::vector<TutorialInfo> tutorialInfos;

    void OnEnable() override;
    void OnDisable() override;

    void OnConfirmButtonClick();

protected:
    // Enters from and leaves to the left.
    engine::Vector2 EndPos() override;
    engine::Vector2 StartPos() override;
    // Marks the chosen mode's tutorial shown and shows its text; throws std::out_of_range when
    // there is no text for the mode.
    void OnShow() override;

private:
    engine::ListenerId confirmListener_ = 0;
};
