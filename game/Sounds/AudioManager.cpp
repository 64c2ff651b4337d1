/*
 * Keeps two audio sources in step with two switches of the save document. Start-up, reads and
 * writes alike pass the switch through Follow, so a change made elsewhere in the document stays
 * unheard until one of them runs.
 */
#include "Sounds/AudioManager.h"

#include "Levels/SaveSystem.h"

namespace {

// A switch is heard as its source's mute.
bool Follow(engine::AudioSource& source, bool state) {
    source.SetMute(!state);
    return state;
}

}  // namespace

void AudioManager::Awake() {
    Follow(*musicSource, SaveSystem::SaveData().musicState);
    Follow(*soundSource, SaveSystem::SaveData().soundState);
}

void AudioManager::PlayOneShot(const engine::AudioClipPtr& audioClip, float volume) {
    soundSource->PlayOneShot(audioClip, volume);
}

bool AudioManager::MusicSourceState() {
    return Follow(*musicSource, SaveSystem::SaveData().musicState);
}

void AudioManager::MusicSourceState(bool value) {
    // The assignment is evaluated as the argument, so the record holds the new value before the
    // mute is set.
    Follow(*musicSource, SaveSystem::SaveData().musicState = value);
}

bool AudioManager::SoundSourceState() {
    return Follow(*soundSource, SaveSystem::SaveData().soundState);
}

void AudioManager::SoundSourceState(bool value) {
    Follow(*soundSource, SaveSystem::SaveData().soundState = value);
}
