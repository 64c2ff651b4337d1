#pragma once
// The audio service as the main scene sets it up (a looping music source and an effects source),
// over a device that records what plays, with the save document in a temporary folder.
#include <gtest/gtest.h>

#include "Sounds/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingDevice.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        auto recording = std::make_unique<RecordingDevice>();
        device = recording.get();
        engine::Audio::Install(runtime, std::move(recording));
    }

    static engine::AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<const engine::AudioClip>(name, 1000, 1, std::vector<float>(100, 0.1f));
    }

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
    RecordingDevice* device = nullptr;
    engine::AudioClipPtr musicClip = Clip("Music");
    AudioManager::Clips clips{.ButtonClickSound = Clip("ButtonClickSound"),
                              .CoinsSound = Clip("CoinsSound"),
                              .BonusSound = Clip("BonusSound"),
                              .LevelWinSound = Clip("LevelWinSound"),
                              .HintSound = Clip("HintSound"),
                              .StarsDropSound = Clip("StarsDropSound"),
                              .StarsMergeSound = Clip("StarsMergeSound"),
                              .CorrectWordSelectedSound = Clip("CorrectWordSelectedSound")};
};
