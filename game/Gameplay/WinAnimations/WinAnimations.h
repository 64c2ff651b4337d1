#pragma once
// The level end on the gameplay screen, as one timed sequence: the top bars slide away, the mode's
// word list, board and level label shrink, the win stripe crosses to the middle, the found letters
// flash and fade, the capsules collapse (each dropping a star when the level shows stars), an
// interstitial is attempted, the stripe leaves, and then the win panel opens and the letters and
// capsule bars go. The level's mastery points reach the save at the level end already, so a close
// or a kill during the sequence cannot lose them; the panel counts up from the total before them.
#include <vector>

#include "Gameplay/GameField/FlierTemplate.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FieldLetter;
class WinPanel;

class WinAnimations : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::RectTransform> winStripe;
    engine::Handle<engine::CanvasGroup> winStripeCanvasGroup;
    // Shows the mode's words for its level end.
    engine::Handle<engine::Text> winStripeText;
    engine::Handle<WinPanel> winPanel;
    // Switched on when the top bars have left; each switches itself off when it has played.
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
    // A star anchored at its parent's centre; the parent is centred on the canvas.
    FlierTemplate<engine::RectTransform> flyingStarTemplate;
    engine::Handle<engine::RectTransform> flyingStarParent;
    engine::Handle<engine::RectTransform> selectionLetterParent;
    engine::Handle<engine::RectTransform> selectionDummyParent;

    // Builds and starts the level-end sequence. The references must hold the top-bar animator,
    // the word list, the board and both arrays; everything needed later is taken now, so the
    // mode may be destroyed while the sequence runs.
    void PlayAnimations(WinAnimationReferences& winAnimationReferences,
                        const Gameplay::LevelEndInfo& levelEndInfo);
    // The stripe back at its start at once.
    void ResetAnimations();

    // The sequence runs or the win panel is shown.
    bool ShowingWinPanel() const;
    bool showingAnimations() const { return showingAnimations_; }
    // The stars of the running sequence, in spawn order.
    const std::vector<engine::Handle<engine::RectTransform>>& flyingStars() const { return flyingStars_; }

private:
    struct Handover {
        std::vector<engine::Handle<FieldLetter>> letters;
        std::vector<engine::Handle<engine::RectTransform>> bars;
        Gameplay::LevelEndInfo levelEndInfo;
        // The saved mastery points before this level's gain: where the panel's count starts.
        int masteryPointsBefore = 0;
    };

    engine::Vector2 winStripeStartPos() const;
    engine::Vector2 winStripeMidPos() const;
    engine::Vector2 winStripeEndPos() const;

    void PlaceTopBarsAndShrink(engine::Sequence& sequence, WinAnimationReferences& references);
    void PlaceLetters(engine::Sequence& sequence, const Handover& handover);
    void PlaceCapsules(engine::Sequence& sequence, const Handover& handover);
    void SwitchOnEffects();
    engine::Tween AnimateSelection(engine::RectTransform* selection, bool spawnStar);
    void SpawnStar(engine::RectTransform* parentSelection);
    void EndStep(const Handover& handover);

    std::vector<engine::Handle<engine::RectTransform>> flyingStars_;
    bool playedStarSound = false;
    bool showingAnimations_ = false;
};
