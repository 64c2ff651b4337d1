#pragma once
// The audio service as the main scene sets it up (a looping music source and an effects source),
// over a device that records what plays, with the save document in a temporary folder.
#include <gtest/gtest.h>

#include "Sounds/AudioManager.h"
#include "game/Sounds/TestAudioClips.h"
#include "engine/audio/RecordingDevice.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"

class AudioFixture : public ::testing::Test {
protected:
    AudioManager& BuildAudioManager() {
        return *engine::Instantiate([this] {
            auto* object = engine::GameObject::Create("AudioManager");
            auto* music = engine::GameObject::Create("Music", object)->AddComponent<engine::AudioSource>();
            music->SetClip(musicClip);
            music->SetLoop(true);
            auto* sound = engine::GameObject::Create("Sounds", object)->AddComponent<engine::AudioSource>();
            sound->SetPlayOnAwake(false);
            auto* manager = object->AddComponent<AudioManager>(clips);
            manager->musicSource = music;
            manager->soundSource = sound;
            return manager;
        });
    }

    // The voices of one clip that are still playing.
    std::vector<RecordingDevice::Voice> PlayingOf(const engine::AudioClipPtr& clip) const {
        std::vector<RecordingDevice::Voice> found;
        for (const auto& voice : device->Playing())
            if (voice.clip == clip) found.push_back(voice);
        return found;
    }

    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1}};
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    engine::AudioClipPtr musicClip = TestClip("Music");
    AudioManager::Clips clips = TestAudioClips();
};
