#pragma once
// The base of the win panel's contents: the mastery text with its light rays, counted up by this
// level's gain (the level-end stars flying into its last character one by one, or a timed count
// when the level shows no stars), and the holder of the content's buttons, which grows in last.
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/Gameplay.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class WinPanelContent : public engine::Component {
public:
    using Stars = std::vector<engine::Handle<engine::RectTransform>>;

    // Designer values.
    engine::Handle<engine::Text> masteryPoints;
    // Every "{n}" becomes the number shown. It should end in the character the stars fly into.
    std::string masteryPointsString = "{n}";
    engine::Handle<engine::RectTransform> lightRays;
    engine::Handle<engine::Button> nextLevelButton;
    // Scaled from 0 to 1 to reveal the buttons.
    engine::Handle<engine::RectTransform> buttonAnimationsTransform;

    // The creation step: rays, mastery text and buttons hidden, the saved mastery points shown.
    void Awake() override;

    // Called by the win panel once its blur has come in: rays and mastery text in, the gain, then
    // the buttons from 1.25 s to 1.5 s.
    virtual void PlayAnimations(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo);
    void SetMasteryPointsText(int amount);
    // The count starts from these points instead of the saved ones, which already hold the gain.
    void CountFrom(int masteryPoints);
    // One star's flight into the mastery text; on landing it adds `starMultiplier` and goes.
    void AnimateStar(engine::RectTransform* star, int starMultiplier);

    // The number the mastery text shows.
    int initialMasteryPoints() const { return initialMasteryPoints_; }

protected:
    // Rays and mastery text in (0.75 s); when the text has grown in, the gain runs on its own.
    engine::Sequence DoStarsAndMasteryAnimations(const Stars& flyingStars,
                                                 const Gameplay::LevelEndInfo& levelEndInfo);
    // Starts the rays' ten-second turn now; returns their growth for the caller's sequence.
    engine::Tweener DoLightRaysAnimation(engine::RectTransform* rays);
    engine::Tweener DoButtonAnimation();
    // A sequence that dies with this content, so nothing it runs touches a destroyed content.
    engine::Sequence NewContentSequence();

    // The next button runs `action` while the content is enabled.
    void ListenToNextButton(void (*action)());
    void StopListeningToNextButton();
    // The Quiz and Blitz next button: the main menu slides in (the gameplay screen slides out and
    // drops its mode), then the win panel closes.
    static void ReturnToMainMenu();

private:
    void ShowGain(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo);
    void OnStarLanded(int starMultiplier);
    // Geometry of the mastery text's last character, read when a star sets off.
    engine::Vector3 StarFlyTarget();
    float StarSizeY();
    const engine::TextCharacterInfo& LastCharacter();

    int initialMasteryPoints_ = 0;
    // Set while the stars of this level fly: the number the last of them lands on, which is the
    // stored total also when found words shared a capsule and so there are fewer stars than words.
    std::optional<int> storedTotal_;
    int starsInFlight_ = 0;
    engine::ListenerId nextListener_ = 0;
};
