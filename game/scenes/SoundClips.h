#pragma once
// The game's sounds, synthesised once at start-up: the eight effects the audio service plays and
// the music loop.
#include "Sounds/AudioManager.h"
#include "engine/audio/AudioClip.h"

namespace Scenes {

struct SoundClips {
    AudioManager::Clips effects;
    // Gentle, about half a minute, looping without a seam.
    engine::AudioClipPtr Music;
};

// Made on the first call and shared by every later one; clips never change.
const SoundClips& GameSoundClips();

}  // namespace Scenes
