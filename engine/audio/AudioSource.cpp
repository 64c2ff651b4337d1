/*
 * Turns a source's settings into voices on the current runtime's audio device and remembers those
 * voices, so that mute, volume and Stop reach them. Play and PlayOneShot both go through Start,
 * which records the new id, while played_ marks the one voice that the next Play replaces. The
 * device is looked up afresh on each call, so nothing starts when no audio is installed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

AudioDevice* AudioSource::Device() {
    Audio* audio = Audio::Current();
    return audio ? &audio->device() : nullptr;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::Play() {
    if (AudioDevice* device = Device(); device && played_) {
        device->Stop(played_);
        // Removed here because Start returns before it trims the list when the source is disabled
        // or has no clip.
        std::erase_if(voices_, [this](const Voice& voice) { return voice.id == played_; });
    }
    played_ = Start(clip_, 1, loop_);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device())
        for (const Voice& voice : voices_) device->Stop(voice.id);
    voices_.clear();
    played_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    return device && std::any_of(voices_.begin(), voices_.end(),
                                 [device](const Voice& voice) { return device->IsPlaying(voice.id); });
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    Start(clip, volumeScale, false);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

VoiceId AudioSource::Start(const AudioClipPtr& clip, float volumeScale, bool loop) {
    AudioDevice* device = Device();
    if (!device || !clip || !isActiveAndEnabled()) return 0;
    ForgetEnded(*device);
    // The id is not known yet; this voice only carries the scale to GainOf. A negative scale
    // counts as 0.
    const Voice voice{0, std::max(volumeScale, 0.0f)};
    const VoiceId id = device->Start(clip, GainOf(voice), loop);
    if (id) voices_.push_back(Voice{id, voice.volumeScale});
    return id;
}

VoiceGain AudioSource::GainOf(const Voice& voice) const {
    // Volume 0.5 with scale 1.5 gives 0.75, while volume 1 with scale 1.5 is capped at 1. The
    // voice keeps its uncapped scale, so a later volume change is worked out from that.
    return VoiceGain{std::min(volume_ * voice.volumeScale, 1.0f), mute_};
}

void AudioSource::ApplyGain() {
    if (AudioDevice* device = Device())
        for (const Voice& voice : voices_) device->SetGain(voice.id, GainOf(voice));
}

// One-shots are never stopped by the game, so the list is trimmed as new ones start.
void AudioSource::ForgetEnded(AudioDevice& device) {
    std::erase_if(voices_, [&device](const Voice& voice) { return !device.IsPlaying(voice.id); });
    if (played_ && !device.IsPlaying(played_)) played_ = 0;
}

}  // namespace engine
