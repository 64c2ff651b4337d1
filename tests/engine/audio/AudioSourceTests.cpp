/*
 * Checks how an audio source turns its clip, volume, mute and enabled state into voices on a
 * device. The fixture installs a recording device that plays nothing and keeps every voice ever
 * started, so a test acts on the source and then reads the clip, gain and loop flag that arrived.
 * Voices never run out there by themselves; a test that needs one to end stops it on the device.
 * Ids count up from 1 in the order of starting, which is also the order of Playing().
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingDevice.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;
using engine::Runtime;
using engine::VoiceGain;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are initialised from top to bottom, and the order matters: the runtime must exist
    // before the device is installed in it, and the device before the source is created.
    Runtime runtime;
    // Ownership passes to the installed audio, so this pointer is for looking only and must not be
    // deleted.
    RecordingDevice* device = &RecordingDevice::Install(runtime);
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    AudioClipPtr click = TestClip("Click");
    AudioClipPtr music = TestClip("Music", 2);
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsOverlapOnTheSameSource) {
    source->PlayOneShot(click, 1);
    source->PlayOneShot(click, 1);
    const auto playing = device->Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, click);
    EXPECT_EQ(playing[1].clip, click);
    EXPECT_FALSE(playing[0].loop);

    // The voice ends on the device without the source being told, so isPlaying has to ask the
    // device about each voice it started.
    device->Stop(1);  // the first plays out
    EXPECT_TRUE(source->isPlaying());
    device->Stop(2);
    EXPECT_FALSE(source->isPlaying());
}

// Muting must not overwrite volumes: after unmuting, the three voices are back at 1, 0.5 and 1,
// and the last of them was started while the source was muted.
TEST_F(AudioSourceTest, MuteSilencesEverythingTheSourcePlaysAndWhatItStartsNext) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(click, 0.5f);

    source->SetMute(true);
    for (const auto& voice : device->Playing()) EXPECT_TRUE(voice.gain.muted) << voice.clip->name();
    source->PlayOneShot(click, 1);
    EXPECT_TRUE(device->Last().gain.muted);
    EXPECT_EQ(device->Playing().size(), 3u) << "muted voices go on playing";

    source->SetMute(false);
    const auto playing = device->Playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[0].gain, (VoiceGain{1, false}));
    EXPECT_EQ(playing[1].gain, (VoiceGain{0.5f, false}));
    EXPECT_EQ(playing[2].gain, (VoiceGain{1, false}));
}

// The product is clamped, not the scale: 0.5 x 3 gives 1.5 and is heard as 1, while a scale of -1
// gives 0.
TEST_F(AudioSourceTest, OneShotVolumeIsTheSourceVolumeTimesItsScale) {
    struct Case {
        float sourceVolume, scale, expected;
    };
    for (const Case& c : {
             Case{1, 1, 1},
             Case{1, 0.72f, 0.72f},
             Case{0.5f, 0.72f, 0.36f},
             Case{0.5f, 3, 1},  // never past full volume
             Case{1, -1, 0},    // nor below silence
             Case{0, 1, 0},
         }) {
        source->SetVolume(c.sourceVolume);
        source->PlayOneShot(click, c.scale);
        // The voices of earlier rows are still playing, so the newest one is read.
        EXPECT_FLOAT_EQ(device->Last().gain.volume, c.expected) << c.sourceVolume << " x " << c.scale;
    }
}

// One voice with scale 0.5 goes through all the rows. At volume 0 it is silent, and at 1.5, kept
// as 1, it is heard at 0.5 again, so the scale must be stored apart from the resulting gain.
TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatAlreadyPlays) {
    source->PlayOneShot(click, 0.5f);
    struct Case {
        float set, kept, heard;
    };
    for (const Case& c : {Case{0.25f, 0.25f, 0.125f}, Case{-0.5f, 0, 0}, Case{1.5f, 1, 0.5f}}) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(device->Last().gain.volume, c.heard) << c.set;
    }
}

// The second Play ends the first music voice and starts a new one. That one has the highest id,
// which is why the click now comes before the music.
TEST_F(AudioSourceTest, PlayRestartsTheSourcesClipAndLeavesOneShotsAlone) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    const auto first = device->LastId();
    source->PlayOneShot(click, 1);
    source->Play();

    EXPECT_FALSE(device->IsPlaying(first));
    const auto playing = device->Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, click);
    EXPECT_EQ(playing[1].clip, music);
    EXPECT_TRUE(playing[1].loop);
}

TEST_F(AudioSourceTest, StopEndsThePlayedClipAndEveryOneShot) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(click, 1);
    source->PlayOneShot(click, 1);
    ASSERT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_TRUE(device->Playing().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnceTheTemplateIsBuilt) {
    for (const bool playOnAwake : {true, false}) {
        // Ended voices stay in the map, so its size counts every start and a difference in size
        // shows a new one.
        const auto before = device->voices.size();
        // Waking is put off until the builder returns; otherwise the source would wake inside
        // AddComponent, before its clip, loop and play-on-awake settings were made.
        engine::Instantiate([&] {
            auto* built = GameObject::Create("Music")->AddComponent<AudioSource>();
            built->SetClip(music);
            built->SetLoop(true);
            built->SetPlayOnAwake(playOnAwake);
            EXPECT_EQ(device->voices.size(), before) << "nothing plays before the object wakes";
        });
        if (playOnAwake) {
            ASSERT_EQ(device->voices.size(), before + 1);
            EXPECT_EQ(device->Last().clip, music);
            EXPECT_TRUE(device->Last().loop);
        } else {
            EXPECT_EQ(device->voices.size(), before);
        }
    }
}

TEST_F(AudioSourceTest, ADisabledSourceStopsAndPlaysNothing) {
    // With play on awake off, enabling the source again cannot start the music set below, so the
    // one voice counted at the end is the click.
    source->SetPlayOnAwake(false);
    source->PlayOneShot(click, 1);
    source->SetEnabled(false);
    EXPECT_TRUE(device->Playing().empty());

    source->PlayOneShot(click, 1);
    source->SetClip(music);
    source->Play();
    // Still only the first click: neither the one-shot nor Play reached the device while the
    // source was disabled.
    EXPECT_EQ(device->voices.size(), 1u);

    source->SetEnabled(true);
    source->PlayOneShot(click, 1);
    EXPECT_EQ(device->Playing().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    source->PlayOneShot(click, 1);
    engine::Object::Destroy(source->gameObject());
    // The destruction is given a step to be carried out before the voices are counted.
    runtime.Step(0.016);
    EXPECT_TRUE(device->Playing().empty());
}

// The recording device would store even a null clip, so an empty map proves that the source itself
// held the calls back.
TEST_F(AudioSourceTest, WithoutAClipNothingStarts) {
    source->Play();
    source->PlayOneShot(nullptr, 1);
    EXPECT_TRUE(device->voices.empty());
    EXPECT_FALSE(source->isPlaying());
}

// The fixture has already installed audio in this runtime, so a second install must throw instead
// of replacing a device that sources may be using.
TEST_F(AudioSourceTest, AudioIsInstalledOncePerRuntime) {
    EXPECT_THROW(engine::Audio::Install(runtime, std::make_unique<RecordingDevice>()), std::logic_error);
}

// No fixture here, so no audio is installed. Each call must be harmless, and settings such as mute
// are still kept on the source.
TEST(AudioSourceWithoutAudioTest, SourcesStaySilent) {
    Runtime runtime;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(TestClip("Music"));
    source->Play();
    source->PlayOneShot(TestClip("Click"), 1);
    source->SetMute(true);
    source->SetVolume(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->mute());
    source->Stop();
}
