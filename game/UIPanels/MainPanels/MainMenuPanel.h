#pragma once
// The main menu: the play button into Classic, the first launch's jump straight into play, and the
// back key that quits. It enters from and leaves to the left, where other screens use the right.
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class MainMenuPanel : public UIPanel {
public:
    // How a play button without a level to play is shown.
    static constexpr float UnavailableAlpha = 0.5f;

    // Designer value.
    engine::Handle<engine::Button> playButton;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    engine::Vector2 EndPos() override;
    engine::Vector2 StartPos() override;
    void OnEscapeClick() override;

private:
    void OnPlayButtonClick();

    engine::ListenerId playListener = 0;
};
