#pragma once
// Where sources send their sounds: the sound card, the silent stand-in, or a test's own device.
// Each started clip is a voice of its own, so sources can mute and scale what they play.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// 0 is no voice.
using VoiceId = std::uint64_t;

struct VoiceGain {
    // 0..1.
    float volume = 1;
    // A muted voice goes on playing unheard.
    bool muted = false;
    bool operator==(const VoiceGain&) const = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning; a looping voice plays until stopped. Returns 0 when the
    // clip cannot be played.
    virtual VoiceId Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, VoiceGain gain) = 0;
    // Stopping a voice that has ended does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, with the real time that passed.
    virtual void Update(double realSeconds) = 0;
    // While the application is paused every voice holds where it is, also one started meanwhile,
    // and goes on from there when it resumes.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
