#pragma once
// The game's sounds, synthesised once at start-up: the eight effects the audio service plays and
// the music loop.
#include "engine/audio/AudioClip.h"

namespace Scenes {

struct SoundClips {
    engine::AudioClipPtr ButtonClickSound;
    engine::AudioClipPtr CoinsSound;
    engine::AudioClipPtr BonusSound;
    engine::AudioClipPtr LevelWinSound;
    engine::AudioClipPtr HintSound;
    engine::AudioClipPtr StarsDropSound;
    engine::AudioClipPtr StarsMergeSound;
    engine::AudioClipPtr CorrectWordSelectedSound;
    // Gentle, about half a minute, looping without a seam.
    engine::AudioClipPtr Music;
};

// Made on the first call and shared by every later one; clips never change.
const SoundClips& GameSoundClips();

}  // namespace Scenes
