#pragma once
// The rate-us overlay: a row of stars; any star records that the player has rated, a high one
// opens the game's store page, then a thank-you text fades in and the overlay closes itself.
#include <array>
#include <string>
#include <vector>

#include "UIOther/IndexableButton.h"
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class RateUsPanel : public UIPanel {
public:
    // Designer values.
    std::vector<engine::Handle<engine::Button>> closeButtons;
    // Each reports its own index, from 0 in star order.
    std::vector<engine::Handle<IndexableButton>> stars;
    std::vector<engine::Handle<engine::UIImage>> starImages;
    engine::SpritePtr offStar;
    engine::SpritePtr onStar;
    engine::Handle<engine::Text> thankYouText;
    float animationTime = 0.5f;
    float animationDelay = 0.25f;
    float hideDelay = 1.0f;

    // The Classic records at which the game asks for a rating.
    static constexpr std::array<int, 2> RateLevelIndexes{11, 30};

    // No rating given yet and the Classic record is one of RateLevelIndexes; computed at each read.
    static bool CanAskForRate();

    // The game's page in the app store; its host is a value of the build.
    static std::string StorePageUrl();

    void OnEnable() override;
    void OnDisable() override;

    void OnCloseButtonClick();
    void OnStarClick(int starIndex);

protected:
    void OnEscapeClick() override;
    void OnHide() override;
    void OnShow() override;

private:
    // Waits, then closes the overlay: the end of the thank-you sequence.
    engine::Routine HideDelay();
    void EndThankYou();

    // A star was pressed in this showing and the thank-you sequence is pending.
    bool rated = false;
    engine::Tween thankYouFade_;
    engine::RoutineId hideRoutine_ = 0;
    std::vector<engine::ListenerId> closeListeners_;
    std::vector<engine::ListenerId> starListeners_;
};
