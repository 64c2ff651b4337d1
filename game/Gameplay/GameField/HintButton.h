#pragma once
// One counted hint button (magic wand or find letter): a click spends an owned hint of its kind or,
// with none left, buys one use for its price in coins. The counts live in the save document and
// are shared by every mode.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class HintButton : public engine::Component {
public:
    // Selects the save document's counter.
    enum class ButtonType { MagicWand = 0, FindLetter = 1 };
    // Asked before anything is spent.
    using CanUseButtonDelegate = std::function<bool()>;

    // Designer values.
    ButtonType buttonType = ButtonType::MagicWand;
    // Coins for one use when no hint of this kind is owned.
    int price = 0;
    engine::Handle<engine::Button> button;
    // Shown while no hint of this kind is owned.
    engine::Handle<engine::GameObject> pricePanel;
    // The designers write the price here; nothing else does.
    engine::Handle<engine::Text> priceText;
    // Shown while at least one hint of this kind is owned.
    engine::Handle<engine::GameObject> amountPanel;
    engine::Handle<engine::Text> amountText;

    // None set: always allowed.
    CanUseButtonDelegate CanUseButton;
    // Raised once for every paid use.
    engine::Event<> OnHintButtonClick;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The save document's counter of this kind. Reading another type throws std::out_of_range;
    // writing it does nothing.
    int HintAmount() const;
    void SetHintAmount(int value);
    void UpdateVisuals();
    void OnButtonClick();

    engine::ListenerId clickListener = 0;
};
