#pragma once
// The row of hint buttons beside a board: rotate, watch an ad, magic wand and find letter. Which
// of them are shown follows the Classic record when the row is enabled; every use of a hint (and
// every click of rotate) is reported through OnUseAnyHint.
#include "Gameplay/GameField/HintButton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class HintButtonsProvider : public engine::Component {
public:
    // Designer values.
    engine::Handle<engine::Button> fieldRotate;
    engine::Handle<engine::Button> watchAd;
    // Counts MagicWand hints.
    engine::Handle<HintButton> magicWand;
    // Counts FindLetter hints.
    engine::Handle<HintButton> hint;

    engine::Event<> OnUseAnyHint;

    // Coins a watched ad pays; the watch-ad button says so.
    static constexpr int WatchAdReward = 100;

    // The row's parts for the board and the modes; each throws NullReferenceError when unset.
    HintButton& MagicWand() const { return *magicWand; }
    HintButton& Hint() const { return *hint; }
    engine::Event<>& OnFieldRotate() const { return fieldRotate->onClick; }
    engine::Event<>& OnUseMagicWand() const { return magicWand->OnHintButtonClick; }
    engine::Event<>& OnUseHint() const { return hint->OnHintButtonClick; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The Classic record has reached levelNum.
    static bool IsButtonUncloked(int levelNum);
    void OnWatchAdButtonClick();

    engine::ListenerId rotateListener = 0;
    engine::ListenerId magicWandListener = 0;
    engine::ListenerId hintListener = 0;
    engine::ListenerId watchAdListener = 0;
};
