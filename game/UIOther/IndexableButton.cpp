/*
 * Reports the button's number to the listeners first, then plays the click sound.
 */
#include "UIOther/IndexableButton.h"

#include "Sounds/AudioManager.h"

void IndexableButton::OnPress(const engine::PointerEventData&) {
    OnClick.Invoke(index);
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.ButtonClickSound(), 1);
}
