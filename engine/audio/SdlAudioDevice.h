#pragma once
// The sound card through SDL_mixer. Every voice gets a mixer channel of its own, so its volume
// and mute are its own; channels are added when all are busy, since one-shots are never limited.
// A clip whose samples are still being made (synthesised music) is converted on a worker thread
// and its voice starts in the first update after that; until then it counts as playing.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output of the audio driver (SDL's choice, or `driver` when given). Only one
    // can be open at a time. Returns null and says why in `failure` when it cannot be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& failure, const char* driver = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) override;
    void SetGain(VoiceId voice, VoiceGain gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;
    void SetPaused(bool paused) override;

    int channelCount() const { return static_cast<int>(channels_.size()); }

private:
    // A clip in the device's own sample format.
    struct Chunk;
    struct Channel {
        VoiceId voice = 0;
        // Kept until the channel is reused, so a clip dropped while it plays still sounds to its end.
        std::shared_ptr<Chunk> chunk;
    };
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Chunk> chunk;
    };
    // A voice whose clip is not converted yet.
    struct Waiting {
        VoiceId voice;
        AudioClipPtr clip;
        VoiceGain gain;
        bool loop;
    };
    // The device's format, for converting on a worker thread.
    struct Format {
        int frequency;
        unsigned short format;
        int channels;
    };

    SdlAudioDevice(int frequency, unsigned short format, int channels);
    std::shared_ptr<Chunk> ChunkFor(const AudioClipPtr& clip);
    struct Converted {
        std::shared_ptr<Chunk> chunk;
        std::string failure;  // when there is no chunk
    };
    static Converted Convert(const AudioClip& clip, Format format);
    // Plays the clip's chunk as `voice`; false when it cannot.
    bool Play(VoiceId voice, const AudioClip& clip, std::shared_ptr<Chunk> chunk, VoiceGain gain, bool loop);
    void StartWaiting();
    int FreeChannel();
    // The channel that plays the voice now, or -1 once it has ended.
    int ChannelOf(VoiceId voice) const;

    int frequency_;
    unsigned short format_;
    int outputChannels_;
    std::vector<Channel> channels_;
    std::unordered_map<VoiceId, int> voices_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::unordered_map<const AudioClip*, std::future<Converted>> converting_;
    bool paused_ = false;
    std::vector<Waiting> waiting_;
    VoiceId lastId_ = 0;
};

}  // namespace engine
