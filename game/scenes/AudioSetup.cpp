/*
 * Builds the sound service as one object tree inside a single Instantiate call: a parent object
 * carries the AudioManager, two children carry one audio source each, and both sources are handed
 * to the manager.
 */
#include "scenes/AudioSetup.h"

#include "Sounds/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "scenes/SoundClips.h"

namespace Scenes {

AudioManager* CreateAudioService() {
    // One template, so the service wakes with its sources set.
    return engine::Instantiate([] {
        const auto& sounds = GameSoundClips();
        auto* object = engine::GameObject::Create("AudioManager");
        auto* music = engine::GameObject::Create("Music", object)->AddComponent<engine::AudioSource>();
        music->SetClip(sounds.Music);
        music->SetLoop(true);
        auto* effects = engine::GameObject::Create("Sounds", object)->AddComponent<engine::AudioSource>();
        // No clip is set on this source, so it has nothing to start with on waking.
        effects->SetPlayOnAwake(false);
        auto* manager = object->AddComponent<AudioManager>(sounds.effects);
        manager->musicSource = music;
        manager->soundSource = effects;
        return manager;
    });
}

}  // namespace Scenes
