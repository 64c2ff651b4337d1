#pragma once
// An audio device that plays nothing and remembers every voice: what was started, with which
// gain, and whether it still plays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"

class RecordingDevice : public engine::AudioDevice {
public:
    // Installs a new one as the runtime's audio.
    static RecordingDevice& Install(engine::Runtime& runtime) {
        auto device = std::make_unique<RecordingDevice>();
        auto& installed = *device;
        engine::Audio::Install(runtime, std::move(device));
        return installed;
    }
    struct Voice {
        engine::AudioClipPtr clip;
        engine::VoiceGain gain;
        bool loop = false;
        bool playing = true;
    };

    engine::VoiceId Start(const engine::AudioClipPtr& clip, engine::VoiceGain gain, bool loop) override {
        voices[++lastId_] = Voice{clip, gain, loop};
        return lastId_;
    }
    void SetGain(engine::VoiceId voice, engine::VoiceGain gain) override {
        if (IsPlaying(voice)) voices.at(voice).gain = gain;
    }
    void Stop(engine::VoiceId voice) override {
        if (auto found = voices.find(voice); found != voices.end()) found->second.playing = false;
    }
    bool IsPlaying(engine::VoiceId voice) const override {
        const auto found = voices.find(voice);
        return found != voices.end() && found->second.playing;
    }
    void Update(double) override {}
    void SetPaused(bool isPaused) override { paused = isPaused; }

    // The voices still playing, in the order they started.
    std::vector<Voice> Playing() const {
        std::vector<Voice> playing;
        for (const auto& [id, voice] : voices)
            if (voice.playing) playing.push_back(voice);
        return playing;
    }
    const Voice& Last() const { return voices.rbegin()->second; }
    engine::VoiceId LastId() const { return lastId_; }

    // Every voice ever started, by id.
    std::map<engine::VoiceId, Voice> voices;
    // The application is paused, and every voice with it.
    bool paused = false;

private:
    engine::VoiceId lastId_ = 0;
};

// A quiet clip of 1000 frames a second.
inline engine::AudioClipPtr TestClip(const std::string& name, float seconds = 0.1f) {
    return std::make_shared<const engine::AudioClip>(
        name, 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}
