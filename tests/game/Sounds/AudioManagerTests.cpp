/*
 * Checks the audio service through the voices held by a recording device, so a test sees what
 * would be heard as well as what the service stored. The two switches live in the save document,
 * which exists apart from the service: tests change them before building it, through its setters,
 * or directly in the document, then compare the stored field, the source's mute and the voice's
 * gain. Tests that build the service in a loop destroy it and step the runtime at the end of each
 * pass, because the passes share one runtime, device and document.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AudioFixture.h"
#include "Levels/SaveSystem.h"

namespace {

using AudioManagerTest = AudioFixture;

// One of the two switches, with its save field and its source.
struct Switch {
    const char* name;
    // Pointers to members let one test body run over both switches; they are applied later to the
    // document or the service of the current pass.
    bool PlayerSaveData::*field;
    engine::Handle<engine::AudioSource> AudioManager::*source;
    // Not a const member, because reading a switch also brings the mute of its source into line
    // with the document.
    bool (AudioManager::*read)();
};
const Switch Music{"music", &PlayerSaveData::musicState, &AudioManager::musicSource,
                   &AudioManager::MusicSourceState};
const Switch Sound{"sound", &PlayerSaveData::soundState, &AudioManager::soundSource,
                   &AudioManager::SoundSourceState};

}  // namespace

TEST_F(AudioManagerTest, ANewSaveStartsWithBothSourcesHeard) {
    auto& audio = BuildAudioManager();
    EXPECT_TRUE(SaveSystem::IsDataLoaded()) << "creating the service reads the save document";
    ASSERT_EQ(PlayingOf(musicClip).size(), 1u);
    EXPECT_FALSE(PlayingOf(musicClip)[0].gain.muted);
    EXPECT_TRUE(PlayingOf(musicClip)[0].loop);

    audio.PlayOneShot(audio.CoinsSound(), 1);
    ASSERT_EQ(PlayingOf(clips.CoinsSound).size(), 1u);
    // Compares the whole gain: volume 1 and not muted.
    EXPECT_EQ(PlayingOf(clips.CoinsSound)[0].gain, (engine::VoiceGain{1, false}));
}

TEST_F(AudioManagerTest, EachSwitchMutesOnlyItsOwnSource) {
    struct Case {
        bool sound, music;
    };
    // The case with both switches on is left to the test above. The two mixed cases are what would
    // expose a switch wired to the wrong source.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        // The fields must be written before the service is built, since it picks up the switches
        // while being created.
        auto& data = SaveSystem::SaveData();
        data.soundState = c.sound;
        data.musicState = c.music;
        auto& audio = BuildAudioManager();

        audio.PlayOneShot(audio.HintSound(), 1);
        ASSERT_EQ(PlayingOf(clips.HintSound).size(), 1u) << "the effect is played, heard or not";
        EXPECT_EQ(PlayingOf(clips.HintSound)[0].gain.muted, !c.sound);
        ASSERT_EQ(PlayingOf(musicClip).size(), 1u);
        EXPECT_EQ(PlayingOf(musicClip)[0].gain.muted, !c.music);

        // The step lets the destruction finish. A music voice left over from this pass would break
        // the count of exactly one in the next.
        engine::Object::Destroy(audio.gameObject());
        runtime.Step(0.016);
    }
}

TEST_F(AudioManagerTest, WritingASwitchStoresItThenSetsItsSourcesMute) {
    using Write = std::function<void(AudioManager&, bool)>;
    struct Case {
        const Switch& which;
        const char* form;
        Write write;
    };
    for (const Case& c : {
             // Lambdas are used because the property name is overloaded for reading and writing,
             // and both forms then share one signature.
             Case{Music, "property", [](AudioManager&a, bool v) { a.MusicSourceState(v); }},
             Case{Music, "method", [](AudioManager&a, bool v) { a.SetMusicSourceState(v); }},
             Case{Sound, "property", [](AudioManager&a, bool v) { a.SoundSourceState(v); }},
             Case{Sound, "method", [](AudioManager&a, bool v) { a.SetSoundSourceState(v); }},
         }) {
        SCOPED_TRACE(testing::Message() << c.which.name << " " << c.form);
        auto& audio = BuildAudioManager();
        audio.PlayOneShot(audio.ButtonClickSound(), 1);
        auto& source = *(audio.*c.which.source);
        // Asks the device again at each call. PlayingOf returns copies, so a list taken before a
        // write would still show the old gain.
        const auto voices = [&] {
            return PlayingOf(&source == audio.musicSource.get() ? musicClip : clips.ButtonClickSound);
        };

        c.write(audio, false);
        EXPECT_FALSE(SaveSystem::SaveData().*c.which.field);
        EXPECT_TRUE(source.mute());
        // Muting must not stop the voice: at(0) throws if nothing of the clip is playing any more.
        EXPECT_TRUE(voices().at(0).gain.muted) << "what already plays falls silent";

        c.write(audio, true);
        EXPECT_TRUE(SaveSystem::SaveData().*c.which.field);
        EXPECT_FALSE(source.mute());
        EXPECT_FALSE(voices().at(0).gain.muted);

        engine::Object::Destroy(audio.gameObject());
        runtime.Step(0.016);
    }
}

TEST_F(AudioManagerTest, ReadingASwitchAppliesAChangeMadeInTheSaveDocument) {
    for (const Switch* which : {&Music, &Sound}) {
        SCOPED_TRACE(which->name);
        auto& audio = BuildAudioManager();
        auto& source = *(audio.*which->source);

        // Writes past the setters, so the service gets no notice of the change.
        SaveSystem::SaveData().*which->field = false;
        EXPECT_FALSE(source.mute()) << "nothing follows the document until the next read";
        // This call does two things: it returns the stored value and applies it to the source,
        // which the next check relies on.
        EXPECT_FALSE((audio.*which->read)());
        EXPECT_TRUE(source.mute());

        SaveSystem::SaveData().*which->field = true;
        EXPECT_TRUE((audio.*which->read)());
        EXPECT_FALSE(source.mute());

        engine::Object::Destroy(audio.gameObject());
        runtime.Step(0.016);
    }
}

TEST_F(AudioManagerTest, OneShotsOverlapAtTheirOwnVolumes) {
    auto& audio = BuildAudioManager();
    // The same clip twice shows that a second shot neither cuts off nor replaces the first.
    audio.PlayOneShot(audio.StarsMergeSound(), 0.72f);
    audio.PlayOneShot(audio.StarsMergeSound(), 0.72f);
    audio.PlayOneShot(audio.LevelWinSound(), 1);

    const auto stars = PlayingOf(clips.StarsMergeSound);
    ASSERT_EQ(stars.size(), 2u);
    for (const auto& voice : stars) EXPECT_FLOAT_EQ(voice.gain.volume, 0.72f);
    ASSERT_EQ(PlayingOf(clips.LevelWinSound).size(), 1u);
    EXPECT_FLOAT_EQ(PlayingOf(clips.LevelWinSound)[0].gain.volume, 1);
    EXPECT_EQ(PlayingOf(musicClip).size(), 1u) << "effects never touch the music";
}

TEST_F(AudioManagerTest, EachClipIsTheOneTheSceneSet) {
    using Property = const engine::AudioClipPtr& (AudioManager::*)() const;
    struct Case {
        // The alias spells out the const getter signature, so taking the address of each property
        // picks the right member even where a name is overloaded.
        Property property;
        const engine::AudioClipPtr& expected;
    };
    auto& audio = BuildAudioManager();
    for (const Case& c : {
             Case{&AudioManager::ButtonClickSound, clips.ButtonClickSound},
             Case{&AudioManager::CoinsSound, clips.CoinsSound},
             Case{&AudioManager::BonusSound, clips.BonusSound},
             Case{&AudioManager::LevelWinSound, clips.LevelWinSound},
             Case{&AudioManager::HintSound, clips.HintSound},
             Case{&AudioManager::StarsDropSound, clips.StarsDropSound},
             Case{&AudioManager::StarsMergeSound, clips.StarsMergeSound},
             Case{&AudioManager::CorrectWordSelectedSound, clips.CorrectWordSelectedSound},
         })
        EXPECT_EQ((audio.*c.property)(), c.expected) << c.expected->name();
}
