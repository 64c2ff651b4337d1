/*
 * Plays the click sound on the button's click event while the component is enabled, looking the
 * audio service up at each click.
 */
#include "Sounds/ButtonClickSound.h"

#include "Sounds/AudioManager.h"
#include "engine/core/GameObject.h"

void ButtonClickSound::OnEnable() {
    clickListener_ = ThisButton().onClick.AddListener([] {
        auto& audio = AudioManager::Instance();
        audio.PlayOneShot(audio.ButtonClickSound(), 1);
    });
}

// Uses the cached handle, not ThisButton(), which would search again and dereference a missing
// button.
void ButtonClickSound::OnDisable() {
    // A button destroyed before us has no listeners left to remove.
    if (engine::Button* button = cachedButton.get()) button->onClick.RemoveListener(clickListener_);
}

engine::Button& ButtonClickSound::ThisButton() {
    if (!cachedButton) cachedButton = GetComponent<engine::Button>();
    return *cachedButton;
}
