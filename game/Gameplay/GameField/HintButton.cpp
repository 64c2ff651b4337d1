/*
 * Turns a click into one paid use: the gate is asked first, then an owned hint or else coins pay,
 * listeners are told and the panels are redrawn. The count is read from and written to the save
 * document each time, so the button holds no copy that could go stale. The click listener lives
 * from enable to disable.
 */
#include "Gameplay/GameField/HintButton.h"

#include <stdexcept>
#include <string>

#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"

// Redraws first because the shared count may have changed while the button was disabled.
void HintButton::OnEnable() {
    UpdateVisuals();
    clickListener = button->onClick.AddListener([self = engine::Handle<HintButton>(this)] {
        if (self) self->OnButtonClick();
    });
}

void HintButton::OnDisable() {
    // The button may go first when the whole row is destroyed.
    if (auto* clickable = button.get()) clickable->onClick.RemoveListener(clickListener);
}

int HintButton::HintAmount() const {
    const PlayerSaveData& data = SaveSystem::SaveData();
    switch (buttonType) {
        case ButtonType::MagicWand:
            return data.magicWandHintAmount;
        case ButtonType::FindLetter:
            return data.letterFindHintAmount;
    }
    throw std::out_of_range("No hint counter for button type " +
                            std::to_string(static_cast<int>(buttonType)));
}

void HintButton::SetHintAmount(int value) {
    PlayerSaveData& data = SaveSystem::SaveData();
    switch (buttonType) {
        case ButtonType::MagicWand:
            data.magicWandHintAmount = value;
            break;
        case ButtonType::FindLetter:
            data.letterFindHintAmount = value;
            break;
    }
}

void HintButton::UpdateVisuals() {
    const int amount = HintAmount();
    const bool owned = amount > 0;
    amountPanel->SetActive(owned);
    pricePanel->SetActive(!owned);
    if (owned) amountText->SetText(std::to_string(amount));
}

// With 1 owned hint, a click leaves 0 and the price panel appears. With none, a price of 50 and 60
// coins, 10 coins remain; with 40 coins no event or sound follows.
void HintButton::OnButtonClick() {
    // Calling an empty std::function throws, so an unset gate is tested before it is asked.
    if (CanUseButton && !CanUseButton()) return;
    auto& audio = AudioManager::Instance();
    if (HintAmount() >= 1) {
        SetHintAmount(HintAmount() - 1);
        OnHintButtonClick.Invoke();
        audio.PlayOneShot(audio.HintSound(), 1);
    } else if (SaveSystem::SaveData().Money() >= price) {
        OnHintButtonClick.Invoke();
        audio.PlayOneShot(audio.HintSound(), 1);
        PlayerSaveData& data = SaveSystem::SaveData();
        data.SetMoney(data.Money() - price);
    }
    UpdateVisuals();
}
