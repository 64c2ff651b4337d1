#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "support/LogCapture.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::SdlAudioDevice;
using engine::VoiceGain;

namespace {

AudioClipPtr Tone(int frequency, int channels, float seconds) {
    const auto frames = static_cast<std::size_t>(static_cast<float>(frequency) * seconds);
    return std::make_shared<const AudioClip>(
        "Tone", frequency, channels, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.25f));
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's dummy driver runs the real mixer path without a sound card.
std::unique_ptr<SdlAudioDevice> OpenDummy() {
    std::string failure;
    auto device = SdlAudioDevice::Open(failure, "dummy");
    EXPECT_TRUE(device) << failure;
    return device;
}

}  // namespace

TEST(SilentAudioDeviceTest, VoicesLastAsLongAsTheirClipsInRealTime) {
    engine::Runtime runtime;
    auto& audio = engine::Audio::Install(runtime, std::make_unique<engine::SilentAudioDevice>());
    auto& device = audio.device();
    const auto once = device.Start(Tone(1000, 1, 0.25f), {}, false);
    const auto looped = device.Start(Tone(1000, 1, 0.25f), {}, true);

    runtime.Step(0.2);
    EXPECT_TRUE(device.IsPlaying(once));
    runtime.Step(0.1);
    EXPECT_FALSE(device.IsPlaying(once));
    for (int i = 0; i < 100; ++i) runtime.Step(0.1);
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
}

TEST(SilentAudioDeviceTest, AnEmptyClipDoesNotPlay) {
    engine::SilentAudioDevice device;
    EXPECT_EQ(device.Start(Tone(1000, 1, 0), {}, true), 0u);
    EXPECT_EQ(device.Start(nullptr, {}, false), 0u);
}

TEST(AudioInstallTest, WithoutSoundTheSilentDeviceIsUsed) {
    engine::Runtime runtime;
    LogCapture log;
    auto& audio = engine::Audio::Install(runtime, false);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&audio.device()), nullptr);
    EXPECT_EQ(engine::Audio::Current(), &audio);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioInstallTest, ACardThatCannotBeOpenedFallsBackToSilenceWithOneLine) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Runtime runtime;
    LogCapture log;
    auto& audio = engine::Audio::Install(runtime, true);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&audio.device()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.levels[0], engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no-such-driver")) << log.lines[0];

    // The game's sources go on working, unheard.
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->PlayOneShot(Tone(1000, 1, 1), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST(SdlAudioDeviceTest, PlaysClipsOfAnyRateAndChannelCountUntilStopped) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    struct Case {
        int frequency, channels;
    };
    for (const Case& c : {Case{44100, 1}, Case{22050, 1}, Case{48000, 2}, Case{8000, 2}}) {
        const auto voice = device->Start(Tone(c.frequency, c.channels, 5), VoiceGain{0.5f, false}, false);
        ASSERT_NE(voice, 0u) << c.frequency << " Hz, " << c.channels << " channels";
        EXPECT_TRUE(device->IsPlaying(voice));
        device->SetGain(voice, VoiceGain{0.5f, true});
        EXPECT_TRUE(device->IsPlaying(voice)) << "a muted voice plays on";
        device->Stop(voice);
        EXPECT_FALSE(device->IsPlaying(voice));
        device->Stop(voice);
    }
    EXPECT_EQ(device->Start(nullptr, {}, false), 0u);
}

TEST(SdlAudioDeviceTest, OverlappingVoicesAreNeverTurnedAway) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    const auto clip = Tone(44100, 1, 5);
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->Start(clip, {}, false));
    for (const auto voice : voices) EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_GE(device->channelCount(), 40);

    // A stopped voice's channel is reused; the old voice stays ended.
    device->Stop(voices[3]);
    const auto next = device->Start(clip, {}, true);
    EXPECT_TRUE(device->IsPlaying(next));
    EXPECT_FALSE(device->IsPlaying(voices[3]));
}

TEST(SdlAudioDeviceTest, AClipDroppedWhileItPlaysSoundsToItsEnd) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    auto clip = Tone(44100, 1, 5);
    const auto voice = device->Start(clip, {}, true);
    clip.reset();
    device->Update(0.016);
    EXPECT_TRUE(device->IsPlaying(voice));
    // A new clip, perhaps at the old one's address, gets its own samples.
    const auto other = device->Start(Tone(22050, 2, 5), {}, false);
    EXPECT_TRUE(device->IsPlaying(other));
}

TEST(SdlAudioDeviceTest, OnlyOneCanBeOpenAtATime) {
    auto first = OpenDummy();
    ASSERT_TRUE(first);
    std::string failure;
    EXPECT_FALSE(SdlAudioDevice::Open(failure, "dummy"));
    EXPECT_FALSE(failure.empty());
    first.reset();
    EXPECT_TRUE(SdlAudioDevice::Open(failure, "dummy")) << failure;
}

TEST(SdlAudioDeviceTest, AnUnknownDriverIsReported) {
    std::string failure;
    EXPECT_FALSE(SdlAudioDevice::Open(failure, "no-such-driver"));
    EXPECT_NE(failure.find("no-such-driver"), std::string::npos) << failure;
}
