/*
 * Plays each voice as a converted chunk on an SDL_mixer channel. A ready clip goes through the
 * chunk cache, is converted on a miss, and then takes an idle channel; one that is not ready gets
 * a worker-thread conversion and a waiting entry. A voice is thus either waiting or mapped to a
 * channel, and the mapping counts only while that channel still plays the same voice. Update must
 * be called regularly, since finished conversions are picked up only there.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_mixer has one output for the whole process.
bool deviceOpen = false;

constexpr int OutputFrequency = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;
constexpr int FirstChannelCount = 16;

// The volume is clamped before scaling, so 0.5 gives 64 of the mixer's 128 and 1.7 gives the full
// 128.
int MixerVolume(VoiceGain gain) {
    if (gain.muted) return 0;
    return static_cast<int>(std::lround(std::clamp(gain.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::nullptr_t CannotPlay(const AudioClip& clip, const char* reason) {
    Log::Warning("Cannot play the sound " + clip.name() + ": " + reason);
    return nullptr;
}

}  // namespace

// The mix header points into pcm without owning it; a copy would free the same header twice.
struct SdlAudioDevice::Chunk {
    std::vector<Uint8> pcm;
    Mix_Chunk* mix = nullptr;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        if (mix) Mix_FreeChunk(mix);
    }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& failure, const char* driver) {
    if (deviceOpen) {
        failure = "the sound device is already open";
        return nullptr;
    }
    // The hint overrides the driver choice for this initialisation only; it is reset before the
    // result is checked, so a failure does not leave it set.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to whatever the card wants, so the mixer's format is
    // the one asked for.
    if (Mix_OpenAudioDevice(OutputFrequency, AUDIO_S16SYS, OutputChannels, BufferFrames, nullptr, 0) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceOpen = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels) {
    // An index in channels_ is the mixer's channel number, so the vector is sized by the count
    // actually allocated.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(FirstChannelCount)));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Conversions still running finish before the mixer goes.
    converting_.clear();
    waiting_.clear();
    Mix_HaltChannel(-1);
    channels_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

VoiceId SdlAudioDevice::Start(const AudioClipPtr& clip, VoiceGain gain, bool loop) {
    if (!clip || clip->samples() == 0) return 0;
    // The id is committed to lastId_ only when the voice waits or plays, so a failed start returns
    // 0 and uses up no id.
    const VoiceId id = lastId_ + 1;
    // Several voices waiting for one clip share a single conversion. The lambda's own pointer
    // keeps the clip alive for the worker even if its voices are stopped.
    if (!clip->ready()) {
        // Made and converted on a worker thread; the voice starts once that is done.
        if (!converting_.count(clip.get()))
            converting_.emplace(
                clip.get(),
                std::async(std::launch::async, [clip, format = Format{frequency_, format_, outputChannels_}] {
                    return Convert(*clip, format);
                }));
        waiting_.push_back(Waiting{id, clip, gain, loop});
        return lastId_ = id;
    }
    auto chunk = ChunkFor(clip);
    if (!chunk || !Play(id, *clip, std::move(chunk), gain, loop)) return 0;
    return lastId_ = id;
}

bool SdlAudioDevice::Play(VoiceId voice, const AudioClip& clip, std::shared_ptr<Chunk> chunk, VoiceGain gain,
                          bool loop) {
    const int channel = FreeChannel();
    if (channel < 0) {
        CannotPlay(clip, "no mixer channel is free");
        return false;
    }
    // The volume goes first so a muted voice is never heard, not even for one buffer.
    Mix_Volume(channel, MixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk->mix, loop ? -1 : 0) < 0) {
        CannotPlay(clip, Mix_GetError());
        return false;
    }
    // Pausing all channels affects only voices already playing, so one started during a pause is
    // paused by itself.
    if (paused_) Mix_Pause(channel);
    channels_[static_cast<std::size_t>(channel)] = Channel{voice, std::move(chunk)};
    voices_[voice] = channel;
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudioDevice::SetGain(VoiceId voice, VoiceGain gain) {
    for (auto& waiting : waiting_)
        if (waiting.voice == voice) waiting.gain = gain;
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(gain));
}

void SdlAudioDevice::Stop(VoiceId voice) {
    // Only the voice is dropped: a running conversion goes on, and StartWaiting discards its
    // result if no voice waits for the clip any more.
    std::erase_if(waiting_, [voice](const Waiting& waiting) { return waiting.voice == voice; });
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    voices_.erase(voice);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0 || std::any_of(waiting_.begin(), waiting_.end(),
                                                [voice](const Waiting& w) { return w.voice == voice; });
}

void SdlAudioDevice::Update(double) {
    StartWaiting();
    std::erase_if(voices_, [this](const auto& entry) { return ChannelOf(entry.first) < 0; });
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.clip.expired(); });
}

void SdlAudioDevice::StartWaiting() {
    for (auto it = converting_.begin(); it != converting_.end();) {
        // A zero wait only polls, so a conversion in progress does not hold up the update.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        auto [chunk, failure] = it->second.get();
        const AudioClip* clip = it->first;
        it = converting_.erase(it);
        // The first waiting voice supplies the pointer for the cache and the name for the log, so
        // a failed conversion is reported once, not per voice.
        for (const auto& waiting : waiting_)
            if (waiting.clip.get() == clip) {
                if (chunk)
                    chunks_[clip] = CachedChunk{waiting.clip, chunk};
                else
                    CannotPlay(*waiting.clip, failure.c_str());
                break;
            }
        // Voices of this clip move to the end in the order they were started, are played if there
        // is a chunk, and are removed either way.
        auto ready = std::stable_partition(waiting_.begin(), waiting_.end(),
                                           [clip](const Waiting& w) { return w.clip.get() != clip; });
        for (auto w = ready; w != waiting_.end(); ++w)
            if (chunk) Play(w->voice, *w->clip, chunk, w->gain, w->loop);
        waiting_.erase(ready, waiting_.end());
    }
}

std::shared_ptr<SdlAudioDevice::Chunk> SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    // A live entry under the same address is this very clip; an expired one was a clip now gone.
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end() && !found->second.clip.expired()) return found->second.chunk;
    auto [chunk, failure] = Convert(*clip, Format{frequency_, format_, outputChannels_});
    if (!chunk) return CannotPlay(*clip, failure.c_str());
    chunks_[clip.get()] = CachedChunk{clip, chunk};
    return chunk;
}

// Runs on worker threads too, so it says what went wrong instead of logging it.
SdlAudioDevice::Converted SdlAudioDevice::Convert(const AudioClip& clip, Format format) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                          format.format, static_cast<Uint8>(format.channels), format.frequency) < 0)
        return {nullptr, SDL_GetError()};
    const std::size_t bytes = clip.data().size() * sizeof(float);
    auto chunk = std::make_shared<Chunk>();
    // SDL converts in place, so the buffer needs len_mult times the input. 1000 mono floats are
    // 4000 bytes going in; as 16-bit stereo at twice the rate they come out as 2000 * 2 * 2 =
    // 8000.
    chunk->pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(chunk->pcm.data(), clip.data().data(), bytes);
    cvt.buf = chunk->pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {nullptr, SDL_GetError()};
    // Shrinking keeps the buffer where it is; the mixer chunk made next points straight into it.
    chunk->pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    chunk->mix = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
    if (!chunk->mix) return {nullptr, Mix_GetError()};
    return {std::move(chunk), {}};
}

// Reuses the lowest idle channel, else doubles the count: with 16 busy channels the mixer is asked
// for 32, and channel 16, the first new one, is returned.
int SdlAudioDevice::FreeChannel() {
    const int count = static_cast<int>(channels_.size());
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;
    const int grown = Mix_AllocateChannels(count * 2);
    if (grown <= count) return -1;
    channels_.resize(static_cast<std::size_t>(grown));
    return count;
}

// An ended voice can stay in voices_ until the next update while its channel is reused: if voice 5
// ended on channel 2 and voice 9 took it over, looking up 5 gives -1. A paused channel still
// counts as playing.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return -1;
    const int channel = found->second;
    if (channels_[static_cast<std::size_t>(channel)].voice != voice || !Mix_Playing(channel)) return -1;
    return channel;
}

}  // namespace engine
