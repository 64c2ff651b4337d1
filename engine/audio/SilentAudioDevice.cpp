/*
 * Times each voice by its clip's length and removes it when an unpaused Update has used that up.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

VoiceId SilentAudioDevice::Start(const AudioClipPtr& clip, VoiceGain, bool loop) {
    if (!clip || clip->samples() == 0) return 0;
    const VoiceId id = ++lastId_;
    voices_.emplace(id, Voice{clip->length(), loop});
    return id;
}

void SilentAudioDevice::Update(double realSeconds) {
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        // A looping voice is never counted down, so only Stop ends it.
        if (!voice.loop) voice.secondsLeft -= realSeconds;
        it = voice.loop || voice.secondsLeft > 0 ? std::next(it) : voices_.erase(it);
    }
}

}  // namespace engine
