/*
 * Exercises the silent, the SDL and the opening audio device through one pattern: start a clip,
 * pass time, and ask whether its voice still plays. The silent device only counts seconds, so its
 * tests step exact amounts. The SDL device mixes through SDL's dummy driver, and its tests also
 * read SDL_mixer's own channel counts. The opening device begins without a card and takes one
 * later, so its tests poll for the outcome. Mixer state and SDL_AUDIODRIVER belong to the whole
 * process, so an SDL device has to be gone before the next one opens.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpeningAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "support/LogCapture.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::SdlAudioDevice;
using engine::VoiceGain;

namespace {

// Samples are interleaved: 22050 Hz stereo for 5 s gives 110250 frames and 220500 samples. A
// length of 0 gives a clip without samples.
AudioClipPtr Tone(int frequency, int channels, float seconds) {
    const auto frames = static_cast<std::size_t>(static_cast<float>(frequency) * seconds);
    return std::make_shared<const AudioClip>(
        "Tone", frequency, channels, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.25f));
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied because the setenv that follows may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was unset before is removed again rather than left empty, since a reader can
    // tell the two apart.
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's dummy driver runs the real mixer path without a sound card.
std::unique_ptr<SdlAudioDevice> OpenDummy() {
    std::string failure;
    auto device = SdlAudioDevice::Open(failure, "dummy");
    // ASSERT_TRUE needs a function returning void, so a failure here is only recorded and a null
    // device may be returned. Callers therefore assert on the result before using it.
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

    // The clips last 250 frames / 1000 Hz = 0.25 s: after 0.2 s the first still plays, after 0.3 s
    // it has ended.
    runtime.Step(0.2);
    EXPECT_TRUE(device.IsPlaying(once));
    runtime.Step(0.1);
    EXPECT_FALSE(device.IsPlaying(once));
    // Ten more seconds are forty lengths of the clip, so the looped voice has no end of its own
    // and needs Stop.
    for (int i = 0; i < 100; ++i) runtime.Step(0.1);
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
}

// A paused application holds its sounds where they are, also one started meanwhile, until it
// resumes.
TEST(SilentAudioDeviceTest, APausedApplicationHoldsEveryVoice) {
    engine::Runtime runtime;
    auto& device = engine::Audio::Install(runtime, std::make_unique<engine::SilentAudioDevice>()).device();
    const auto before = device.Start(Tone(1000, 1, 0.25f), {}, false);
    // Leaves 0.05 s of the first clip to play when the pause begins.
    runtime.Step(0.2);
    runtime.SetCovered(true);
    const auto during = device.Start(Tone(1000, 1, 0.25f), {}, false);
    // One second passes under the cover, four times the length of either clip; a voice still
    // counting would end here.
    for (int i = 0; i < 10; ++i) runtime.Step(0.1);
    EXPECT_TRUE(device.IsPlaying(before));
    EXPECT_TRUE(device.IsPlaying(during));
    runtime.SetCovered(false);
    // This 0.1 s uses up the 0.05 s left of the first voice, but only 0.1 s of the second one's
    // 0.25 s.
    runtime.Step(0.1);
    EXPECT_FALSE(device.IsPlaying(before)) << "its last 0.05 s played after the pause";
    EXPECT_TRUE(device.IsPlaying(during));
    runtime.Step(0.2);
    EXPECT_FALSE(device.IsPlaying(during));
}

// Id 0 means that no voice was started. The empty clip is asked to loop, so a voice made for it
// could never run out by itself.
TEST(SilentAudioDeviceTest, AnEmptyClipDoesNotPlay) {
    engine::SilentAudioDevice device;
    EXPECT_EQ(device.Start(Tone(1000, 1, 0), {}, true), 0u);
    EXPECT_EQ(device.Start(nullptr, {}, false), 0u);
}

TEST(AudioInstallTest, WithoutSoundTheSilentDeviceIsUsed) {
    engine::Runtime runtime;
    // The capture must exist before Install, which is where the line is logged.
    LogCapture log;
    auto& audio = engine::Audio::Install(runtime, false);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&audio.device()), nullptr);
    EXPECT_EQ(engine::Audio::Current(), &audio);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioInstallTest, ACardThatCannotBeOpenedFallsBackToSilenceWithOneLine) {
    // SDL takes its driver from this variable when audio is initialised, so it has to be set
    // before Install tries to open the card.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Runtime runtime;
    LogCapture log;
    auto& audio = engine::Audio::Install(runtime, true);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&audio.device()), nullptr);
    // Asserted rather than expected, because the next lines index the first entry.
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
    // The four rates differ, so whichever one the mixer runs at, at least three of the clips need
    // converting. Five seconds is long enough that no voice ends by itself during the checks.
    for (const Case& c : {Case{44100, 1}, Case{22050, 1}, Case{48000, 2}, Case{8000, 2}}) {
        const auto voice = device->Start(Tone(c.frequency, c.channels, 5), VoiceGain{0.5f, false}, false);
        ASSERT_NE(voice, 0u) << c.frequency << " Hz, " << c.channels << " channels";
        EXPECT_TRUE(device->IsPlaying(voice));
        device->SetGain(voice, VoiceGain{0.5f, true});
        EXPECT_TRUE(device->IsPlaying(voice)) << "a muted voice plays on";
        device->Stop(voice);
        EXPECT_FALSE(device->IsPlaying(voice));
        // Stopping a voice that has already ended must be allowed.
        device->Stop(voice);
    }
    EXPECT_EQ(device->Start(nullptr, {}, false), 0u);
}

TEST(SdlAudioDeviceTest, APauseHoldsEveryChannelAlsoOneStartedDuringIt) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    const auto clip = Tone(44100, 1, 5);
    const auto first = device->Start(clip, {}, false);
    device->SetPaused(true);
    // With -1, SDL_mixer returns the number of paused channels, not a yes or no.
    EXPECT_EQ(Mix_Paused(-1), 1);
    const auto second = device->Start(clip, {}, true);
    EXPECT_EQ(Mix_Paused(-1), 2) << "a sound played during the pause waits for its end";
    // A held voice still counts as playing; otherwise its owner would take a pause for the end of
    // the sound.
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(device->IsPlaying(first));
}

TEST(SdlAudioDeviceTest, OverlappingVoicesAreNeverTurnedAway) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    const auto clip = Tone(44100, 1, 5);
    std::vector<engine::VoiceId> voices;
    // SDL_mixer starts with 8 channels by default, so forty voices at once make the device
    // allocate more.
    for (int i = 0; i < 40; ++i) voices.push_back(device->Start(clip, {}, false));
    for (const auto voice : voices) EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_GE(device->channelCount(), 40);

    // A stopped voice's channel is reused; the old voice stays ended.
    device->Stop(voices[3]);
    const auto next = device->Start(clip, {}, true);
    EXPECT_TRUE(device->IsPlaying(next));
    // A voice id must not be a bare channel number: with the channel reused, the old id would
    // otherwise report the new voice as its own.
    EXPECT_FALSE(device->IsPlaying(voices[3]));
}

TEST(SdlAudioDeviceTest, AClipDroppedWhileItPlaysSoundsToItsEnd) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    auto clip = Tone(44100, 1, 5);
    const auto voice = device->Start(clip, {}, true);
    // Drops the test's only reference, so the device itself has to keep the samples alive while
    // the mixer reads them. The voice loops, so it is still reading them at the update.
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
    // Closing the first device frees the mixer for the next Open, which shows that the refusal was
    // not permanent.
    first.reset();
    EXPECT_TRUE(SdlAudioDevice::Open(failure, "dummy")) << failure;
}

TEST(SdlAudioDeviceTest, AnUnknownDriverIsReported) {
    std::string failure;
    EXPECT_FALSE(SdlAudioDevice::Open(failure, "no-such-driver"));
    EXPECT_NE(failure.find("no-such-driver"), std::string::npos) << failure;
}

// A clip still being made does not hold up the frame that starts it: its voice counts as playing
// and sounds from the first update after it was made; one stopped before that never sounds.
TEST(SdlAudioDeviceTest, AClipStillBeingMadeStartsOnceItIsReady) {
    auto device = OpenDummy();
    ASSERT_TRUE(device);
    // Holds the clip's maker back until the test releases it, so "still being made" is a certain
    // state and not a matter of timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The frame count is given up front, so the length is known before any sample exists: 44100
    // frames at 44100 Hz, one second.
    const auto made = std::make_shared<const AudioClip>("Music", 44100, 1, 44100, [released] {
        released.wait();
        return std::vector<float>(44100, 0.25f);
    });
    // Start must not wait for the samples: the release comes later on this same thread, so waiting
    // here would hang the test.
    const auto voice = device->Start(made, VoiceGain{0.5f, false}, true);
    const auto stopped = device->Start(made, {}, false);
    ASSERT_NE(voice, 0u);
    EXPECT_NE(voice, stopped);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(stopped);
    device->Update(0.016);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing plays yet";

    release.set_value();
    // Has to follow the release, because the samples cannot be had while their maker still waits.
    made->data();
    // The voice gets its channel in an Update, so the loop keeps updating, for 200 rounds of 5 ms
    // or about a second at most.
    for (int frame = 0; frame < 200 && !Mix_Playing(-1); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device->Update(0.005);
    }
    EXPECT_EQ(Mix_Playing(-1), 1) << "the looping voice plays, the stopped one does not";
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(stopped));
}

TEST(SilentAudioDeviceTest, MakesNoSamples) {
    // Counts runs of the clip's maker. The silent device needs only the declared length, 500
    // frames / 1000 Hz = 0.5 s, which the update of 0.6 s passes.
    int made = 0;
    engine::SilentAudioDevice device;
    const auto clip = std::make_shared<const AudioClip>("Music", 1000, 1, 500, [&] {
        ++made;
        return std::vector<float>(500);
    });
    const auto voice = device.Start(clip, {}, false);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.6);
    EXPECT_FALSE(device.IsPlaying(voice)) << "it lasts as long as the clip";
    EXPECT_EQ(made, 0);
}

namespace {

// Updates the device until the card is taken (or given up on), a few seconds at most.
void UpdateUntilOpened(engine::OpeningAudioDevice& device, const LogCapture& log) {
    // Gives up after 400 rounds of 5 ms, about two seconds. A captured log line is taken as the
    // sign that opening failed, so the log must be listening before the device exists, and callers
    // check open() themselves afterwards.
    for (int i = 0; i < 400 && !device.open() && log.lines.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.Update(0.005);
    }
}

}  // namespace

TEST(OpeningAudioDeviceTest, TheMusicStartedBeforeTheCardOpensMovesToIt) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    engine::OpeningAudioDevice device;
    // Both clips outlast the polling, so only looping decides which of the two moves to the card.
    const auto music = device.Start(Tone(44100, 1, 5), {}, true);
    const auto click = device.Start(Tone(44100, 1, 5), {}, false);
    ASSERT_TRUE(device.IsPlaying(music));
    ASSERT_TRUE(device.IsPlaying(click));
    UpdateUntilOpened(device, log);
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_TRUE(device.IsPlaying(click)) << "it ends unheard when its clip would";
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the music plays on the card";
    // Once the card is open, a one-shot goes straight to it and raises the channel count from 1 to
    // 2.
    const auto later = device.Start(Tone(44100, 1, 5), {}, false);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // The id handed out before the card opened must still reach the voice now playing on it, or
    // the music could no longer be stopped.
    device.Stop(music);
    device.Stop(later);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(OpeningAudioDeviceTest, ACardThatCannotBeOpenedLeavesTheGameSilentWithOneLine) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    engine::OpeningAudioDevice device;
    const auto music = device.Start(Tone(1000, 1, 1), {}, true);
    UpdateUntilOpened(device, log);
    EXPECT_FALSE(device.open());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.levels[0], engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no-such-driver")) << log.lines[0];
    EXPECT_TRUE(device.IsPlaying(music));
    // Five times the clip's length, so a voice that did not loop would have ended by now.
    device.Update(5);
    EXPECT_TRUE(device.IsPlaying(music)) << "a looping voice plays on unheard";
}
