#pragma once
// The audio service with its two sources and the test clips, built where the caller is building
// (inside a template or a scene): the sounds a test plays go to the recording device.
#include "Sounds/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

inline AudioManager* BuildTestAudioService(const AudioManager::Clips& clips) {
    auto* object = engine::GameObject::Create("AudioManager");
    auto* sound = engine::GameObject::Create("Sounds", object)->AddComponent<engine::AudioSource>();
    sound->SetPlayOnAwake(false);
    auto* manager = object->AddComponent<AudioManager>(clips);
    manager->musicSource = engine::GameObject::Create("Music", object)->AddComponent<engine::AudioSource>();
    manager->soundSource = sound;
    return manager;
}
