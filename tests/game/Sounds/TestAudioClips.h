#pragma once
// The eight clips of the audio service as short test tones, each named after its role.
#include "Sounds/AudioManager.h"
#include "../../engine/audio/RecordingDevice.h"

inline AudioManager::Clips TestAudioClips() {
    return {.ButtonClickSound = TestClip("ButtonClickSound"),
            .CoinsSound = TestClip("CoinsSound"),
            .BonusSound = TestClip("BonusSound"),
            .LevelWinSound = TestClip("LevelWinSound"),
            .HintSound = TestClip("HintSound"),
            .StarsDropSound = TestClip("StarsDropSound"),
            .StarsMergeSound = TestClip("StarsMergeSound"),
            .CorrectWordSelectedSound = TestClip("CorrectWordSelectedSound")};
}
