#pragma once
// A component that plays clips: its own clip through Play, and any number of overlapping
// one-shots. Mute and volume apply at once to everything it plays.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    // The clip Play plays; a change takes effect at the next Play.
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    // Whether Play's clip repeats; a change takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Play the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // A muted source goes on playing, unheard.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // 0..1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays the clip from its start, in place of what Play played before; one-shots go on.
    // Nothing plays while the source is disabled, without a clip, or without audio installed.
    void Play();
    // Stops everything the source plays, one-shots too.
    void Stop();
    // Whether anything the source started still plays.
    bool isPlaying() const;
    // Plays `clip` once at volume × volumeScale, on top of whatever the source already plays.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id;
        float volumeScale;
    };

    static AudioDevice* Device();
    // Starts a voice on the device; 0 when nothing could start.
    VoiceId Start(const AudioClipPtr& clip, float volumeScale, bool loop);
    VoiceGain GainOf(const Voice& voice) const;
    void ApplyGain();
    void ForgetEnded(AudioDevice& device);

    AudioClipPtr clip_;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    float volume_ = 1;
    // Play's voice, 0 when none.
    VoiceId played_ = 0;
    // Every voice the source started, Play's among them.
    std::vector<Voice> voices_;
};

}  // namespace engine
