#pragma once
// The sound card opened on a worker thread, so start-up does not wait for the audio driver. Until
// it is open the game plays silently; a looping voice started meanwhile (the music) moves to the
// card when it opens, one-shots already under way end unheard. A card that cannot be opened is
// reported in one log line and the game stays silent.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

class OpeningAudioDevice final : public AudioDevice {
public:
    OpeningAudioDevice();
    ~OpeningAudioDevice() override;

    VoiceId Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) override;
    void SetGain(VoiceId voice, VoiceGain gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;
    void SetPaused(bool paused) override;

    // Whether the card is open (false while opening and when it cannot be).
    bool open() const { return card_ != nullptr; }

private:
    struct Opened {
        std::unique_ptr<SdlAudioDevice> card;
        std::string failure;
    };
    // Where a voice plays: on the silent stand-in or the card, under that device's id.
    struct Voice {
        bool onCard;
        VoiceId id;
        AudioClipPtr clip;
        VoiceGain gain;
        bool loop;
    };

    AudioDevice& DeviceOf(const Voice& voice) const;
    void TakeTheCard();

    std::future<Opened> opening_;
    std::unique_ptr<SdlAudioDevice> card_;
    SilentAudioDevice silent_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace engine
