#pragma once
// The audio service: owns the music and sound-effect sources and the game's named clips, plays
// every effect as a one-shot, and applies the save document's sound and music switches as the
// sources' mute.
#include "Utils/Singleton.h"
#include "engine/audio/AudioSource.h"

class AudioManager : public Singleton<AudioManager> {
public:
    // The clips come only from the scene; the rest of the game reads them.
    struct Clips {
        engine::AudioClipPtr ButtonClickSound;
        engine::AudioClipPtr CoinsSound;
        engine::AudioClipPtr BonusSound;
        engine::AudioClipPtr LevelWinSound;
        engine::AudioClipPtr HintSound;
        engine::AudioClipPtr StarsDropSound;
        engine::AudioClipPtr StarsMergeSound;
        engine::AudioClipPtr CorrectWordSelectedSound;
    };

    explicit AudioManager(Clips clips) : clips_(std::move(clips)) {}

    // Designer-set. The music source's clip, looping and start are the scene's; the game only
    // mutes it.
    engine::Handle<engine::AudioSource> musicSource;
    engine::Handle<engine::AudioSource> soundSource;

    const engine::AudioClipPtr& ButtonClickSound() const { return clips_.ButtonClickSound; }
    const engine::AudioClipPtr& CoinsSound() const { return clips_.CoinsSound; }
    const engine::AudioClipPtr& BonusSound() const { return clips_.BonusSound; }
    const engine::AudioClipPtr& LevelWinSound() const { return clips_.LevelWinSound; }
    const engine::AudioClipPtr& HintSound() const { return clips_.HintSound; }
    const engine::AudioClipPtr& StarsDropSound() const { return clips_.StarsDropSound; }
    const engine::AudioClipPtr& StarsMergeSound() const { return clips_.StarsMergeSound; }
    const engine::AudioClipPtr& CorrectWordSelectedSound() const { return clips_.CorrectWordSelectedSound; }

    // Plays the clip once on the sound-effect source, over whatever it already plays; unheard
    // while the sound switch is off.
    void PlayOneShot(const engine::AudioClipPtr& audioClip, float volume);

    // Reading a switch applies it to its source first, so a change made straight in the save
    // document takes effect here. Writing stores it in the save document, then sets the mute.
    bool MusicSourceState();
    void MusicSourceState(bool value);
    bool SoundSourceState();
    void SoundSourceState(bool value);
    // The same as writing the switches, in a form a UI event can call.
    void SetMusicSourceState(bool state) { MusicSourceState(state); }
    void SetSoundSourceState(bool state) { SoundSourceState(state); }

    void Awake() override;

private:
    Clips clips_;
};
