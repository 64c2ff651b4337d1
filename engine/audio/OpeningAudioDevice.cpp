/*
 * Plays on the silent device until a worker thread has opened the card, then starts new voices on
 * the card and moves running loops over. Callers hold ids from this class's own counter, which
 * stay valid when a voice changes device. The worker's result is picked up in Update, so the voice
 * map needs no lock against it.
 */
#include "engine/audio/OpeningAudioDevice.h"

#include <chrono>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice()
    : opening_(std::async(std::launch::async, [] {
          Opened opened;
          opened.card = SdlAudioDevice::Open(opened.failure);
          // SDL keeps this thread's error text in thread storage it frees only when told to.
          SDL_TLSCleanup();
          return opened;
      })) {}

OpeningAudioDevice::~OpeningAudioDevice() {
    // The card, if it is still being opened, is closed once it is.
    if (opening_.valid()) opening_.wait();
}

AudioDevice& OpeningAudioDevice::DeviceOf(const Voice& voice) const {
    if (voice.onCard) return *card_;
    return const_cast<SilentAudioDevice&>(silent_);
}

VoiceId OpeningAudioDevice::Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) {
    const bool onCard = card_ != nullptr;
    AudioDevice& device = onCard ? static_cast<AudioDevice&>(*card_) : silent_;
    const VoiceId id = device.Start(clip, gain, loop);
    if (id == 0) return 0;
    // The two devices number their voices separately, so both may give out 3; the own id keeps
    // them apart.
    voices_[++lastId_] = Voice{onCard, id, clip, gain, loop};
    return lastId_;
}

void OpeningAudioDevice::SetGain(VoiceId voice, VoiceGain gain) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    // Kept so that a loop moved later starts on the card with its latest gain.
    found->second.gain = gain;
    DeviceOf(found->second).SetGain(found->second.id, gain);
}

void OpeningAudioDevice::Stop(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    DeviceOf(found->second).Stop(found->second.id);
    voices_.erase(found);
}

bool OpeningAudioDevice::IsPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && DeviceOf(found->second).IsPlaying(found->second.id);
}

void OpeningAudioDevice::Update(double realSeconds) {
    // The zero wait polls without holding up the frame, and get() leaves the future invalid, so
    // the card is taken once.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeTheCard();
    // Still needed once the card is there: one-shots begun earlier run out here.
    silent_.Update(realSeconds);
    if (card_) card_->Update(realSeconds);
    std::erase_if(voices_,
                  [this](const auto& entry) { return !DeviceOf(entry.second).IsPlaying(entry.second.id); });
}

void OpeningAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    silent_.SetPaused(paused);
    if (card_) card_->SetPaused(paused);
}

void OpeningAudioDevice::TakeTheCard() {
    Opened opened = opening_.get();
    if (!opened.card) {
        Log::Warning("No sound: the audio device cannot be opened (" + opened.failure +
                     "); the game plays silently");
        return;
    }
    card_ = std::move(opened.card);
    // Before any loop starts, so a card that opens during a pause holds them too.
    card_->SetPaused(paused_);
    for (auto& [id, voice] : voices_) {
        // A one-shot stays unheard to its end; a loop begins again from its start.
        if (!voice.loop || !silent_.IsPlaying(voice.id)) continue;
        const VoiceId onCard = card_->Start(voice.clip, voice.gain, true);
        // A refused loop goes on silently and still counts as playing.
        if (onCard == 0) continue;
        silent_.Stop(voice.id);
        voice.onCard = true;
        voice.id = onCard;
    }
}

}  // namespace engine
