#pragma once
// The device without a sound card: voices play unheard for as long as their clips last, so what
// the game asks of its sources behaves the same headless.
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    VoiceId Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) override;
    void SetGain(VoiceId, VoiceGain) override {}
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool IsPlaying(VoiceId voice) const override { return voices_.contains(voice); }
    void Update(double realSeconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }

private:
    struct Voice {
        double secondsLeft;
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace engine
