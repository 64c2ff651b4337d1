/*
 * Renders short clips with the synth and measures the samples instead of comparing them with
 * stored ones. Sign changes give the pitch, Strength tells whether one frequency is present, and
 * Peak gives the level, mostly over a Window that leaves out the attack and release. Notes are
 * first collected with Note, Chord or Arpeggio and then become a clip through Mix or MixLoop. The
 * last tests cover the clip itself: its length, the input it refuses and samples that are made on
 * demand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

namespace {

// Also the number of samples in one second of a mono clip.
constexpr int Rate = 44100;

// A steady tone: almost no attack, full sustain, a short release.
Tone Steady(Waveform waveform, float frequency) {
    // A full sustain keeps the level flat, so pitch and peak can be read anywhere between the
    // attack and the release.
    return Tone{.waveform = waveform,
                .frequency = frequency,
                .amplitude = 1,
                .envelope = Envelope{.attack = 0.001f, .decay = 0, .sustain = 1, .release = 0.01f}};
}

// The seconds are turned into sample positions, which is right for mono clips only. The end is cut
// to the clip but the start is not, so it must lie inside the clip. The result is a view, valid
// only while the clip lives.
std::span<const float> Window(const engine::AudioClip& clip, float from, float to) {
    const auto begin = static_cast<std::size_t>(from * static_cast<float>(clip.frequency()));
    const auto end =
        std::min(static_cast<std::size_t>(to * static_cast<float>(clip.frequency())), clip.data().size());
    return std::span<const float>(clip.data()).subspan(begin, end - begin);
}

// Zero counts as positive, so a wave that touches zero exactly is not counted twice.
int SignChanges(std::span<const float> samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return changes;
}

// How strongly the samples carry one frequency (Goertzel), per sample.
float Strength(std::span<const float> samples, float frequency) {
    // The phase step per sample: 441 Hz at 44100 Hz is a hundredth of a turn, about 0.063.
    const float w = 2 * std::numbers::pi_v<float> * frequency / Rate;
    const float k = 2 * std::cos(w);
    float s1 = 0, s2 = 0;
    for (const float x : samples) {
        const float s = x + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Rounding can push the squared magnitude slightly below zero, and the max keeps the root from
    // giving NaN. Dividing by the count makes windows of different lengths comparable: a sine of
    // amplitude 1 gives about 0.5.
    return std::sqrt(std::max(s1 * s1 + s2 * s2 - k * s1 * s2, 0.0f)) / static_cast<float>(samples.size());
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

}  // namespace

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 is 880 and 57 is 220. Note 60 is
// nine below: 440 x 2^(-9/12) = 261.626.
TEST(SynthTest, PitchFollowsMidiNotes) {
    struct Case {
        float note, hz;
    };
    for (const Case& c :
         {Case{69, 440}, Case{81, 880}, Case{57, 220}, Case{60, 261.626f}, Case{76, 659.255f}})
        EXPECT_NEAR(engine::Pitch(c.note), c.hz, 0.01f) << c.note;
}

TEST(SynthTest, OscillatorsSoundAtTheirFrequency) {
    for (const Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square}) {
        Synth synth(Rate);
        synth.Note(Steady(waveform, 441), 0, 1);
        const auto clip = synth.Mix("Tone", 1);
        // Two sign changes a cycle.
        EXPECT_NEAR(SignChanges(Window(*clip, 0, 1)), 882, 3) << static_cast<int>(waveform);
        // 700 Hz is no multiple of 441, so not even the overtones of the square and triangle waves
        // fall on it.
        EXPECT_GT(Strength(Window(*clip, 0.1f, 0.9f), 441), 10 * Strength(Window(*clip, 0.1f, 0.9f), 700));
    }
}

// The same seed must give exactly the same samples and another seed different ones, so the clips
// are compared whole and without tolerance.
TEST(SynthTest, NoiseIsBoundedCentredAndRepeatableBySeed) {
    const auto noise = [](std::uint64_t seed) {
        Synth synth(Rate, seed);
        synth.Note(Steady(Waveform::Noise, 8000), 0, 1);
        return synth.Mix("Noise", 0.9f);
    };
    const auto clip = noise(7);
    double sum = 0;
    for (const float x : clip->data()) sum += x;
    EXPECT_NEAR(sum / static_cast<double>(clip->data().size()), 0, 0.05);
    EXPECT_FLOAT_EQ(Peak(clip->data()), 0.9f);
    EXPECT_GT(SignChanges(clip->data()), 2000) << "noise is not a tone";
    EXPECT_EQ(noise(7)->data(), clip->data());
    EXPECT_NE(noise(8)->data(), clip->data());
}

TEST(SynthTest, EnvelopeRisesDecaysSustainsAndReleasesToSilence) {
    Synth synth(Rate);
    // At 2000 Hz a cycle lasts 0.5 ms, so even a window of 10 ms holds twenty of them and its peak
    // follows the envelope closely.
    Tone tone = Steady(Waveform::Sine, 2000);
    tone.envelope = Envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    // Starts at 0.05 s: the attack runs to 0.15, the decay to 0.25, the sustain to 0.55 where the
    // 0.5 s hold ends, and the release to 0.75.
    synth.Note(tone, 0.05f, 0.5f);
    const auto clip = synth.Mix("Shaped", 1);

    EXPECT_NEAR(clip->length(), 0.75f, 0.001f) << "start, hold and release";
    struct Case {
        float from, to, low, high;
    };
    for (const Case& c : {
             Case{0.0f, 0.05f, 0, 0},         // before the note
             Case{0.09f, 0.1f, 0.35f, 0.5f},  // half way up the attack
             Case{0.14f, 0.16f, 0.97f, 1},    // the peak
             Case{0.3f, 0.5f, 0.49f, 0.51f},  // sustain
             Case{0.72f, 0.75f, 0, 0.015f},   // the end of the release
         }) {
        // The last row also fixes the shape of the release. A straight line would still be at 0.5
        // x 0.03 / 0.2 = 0.075 at 0.72 s, far above the 0.015 allowed, so the level must fall
        // faster at first.
        const float peak = Peak(Window(*clip, c.from, c.to));
        EXPECT_TRUE(peak >= c.low && peak <= c.high) << c.from << ".." << c.to << " peaks at " << peak;
    }
    EXPECT_LT(std::abs(clip->data().back()), 1e-4f) << "no click at the end";
}

TEST(SynthTest, SlidesGlideFromTheStartFrequencyToTheEnd) {
    Synth synth(Rate);
    Tone tone = Steady(Waveform::Sine, 220);
    tone.slideTo = 880;
    synth.Note(tone, 0, 1);
    const auto clip = synth.Mix("Slide", 1);
    // Within the first and last tenth, the pitch has barely moved from its ends.
    EXPECT_NEAR(SignChanges(Window(*clip, 0, 0.1f)) / 0.2f, 228, 12);
    // Changes divided by 0.2 are hertz: two changes a cycle over a window of 0.1 s.
    EXPECT_NEAR(SignChanges(Window(*clip, 0.9f, 1.0f)) / 0.2f, 850, 25);
    // Half way, the pitch is 440 Hz, one octave from either end. A glide even in hertz would be at
    // 550 there.
    EXPECT_NEAR(SignChanges(Window(*clip, 0.45f, 0.55f)) / 0.2f, 440, 20);
}

TEST(SynthTest, ChordsSoundTogetherAndArpeggiosInTurn) {
    const std::array<float, 3> triad{engine::Pitch(60), engine::Pitch(64), engine::Pitch(67)};
    Synth chord(Rate);
    // The tone's own frequency is 0 because each note of the chord brings its own.
    chord.Chord(Steady(Waveform::Sine, 0), triad, 0, 0.5f);
    const auto together = chord.Mix("Chord", 1);
    const auto all = Window(*together, 0.05f, 0.45f);
    // Note 62 lies between two notes of the chord without being one, so it shows how much a
    // neighbour leaks in.
    for (const float hz : triad) EXPECT_GT(Strength(all, hz), 10 * Strength(all, engine::Pitch(62))) << hz;

    Synth arpeggio(Rate);
    arpeggio.Arpeggio(Steady(Waveform::Sine, 0), triad, 0.1f, 0.2f, 0.15f);
    const auto inTurn = arpeggio.Mix("Arpeggio", 1);
    // The third note starts at 0.1 + 2 x 0.2 = 0.5 s, is held for 0.15 and released for 0.01,
    // which makes 0.66 s.
    EXPECT_NEAR(inTurn->length(), 0.1f + 0.4f + 0.15f + 0.01f, 0.001f);
    for (std::size_t i = 0; i < triad.size(); ++i) {
        const float start = 0.1f + 0.2f * static_cast<float>(i);
        // Stays inside the hold of 0.15 s. The note before ended 0.16 s after its own start, well
        // within the step of 0.2 s, so just one note sounds in each window.
        const auto window = Window(*inTurn, start + 0.02f, start + 0.14f);
        for (std::size_t j = 0; j < triad.size(); ++j) {
            if (j == i) continue;
            EXPECT_GT(Strength(window, triad[i]), 10 * Strength(window, triad[j])) << i << " over " << j;
        }
    }
}

// Both quiet and full peaks are asked for, so the mix has to be scaled to the given value and not
// merely kept below 1.
TEST(SynthTest, MixNormalisesToThePeakAsked) {
    for (const float peak : {0.3f, 0.9f, 1.0f}) {
        Synth synth(Rate);
        synth.Note(Steady(Waveform::Square, 300), 0, 0.2f);
        synth.Note(Steady(Waveform::Square, 450), 0, 0.2f);
        const auto clip = synth.Mix("Loud", peak);
        EXPECT_NEAR(Peak(clip->data()), peak, 1e-6f);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), Rate);
        EXPECT_EQ(clip->name(), "Loud");
    }
    // A mix without notes is an empty clip, not an error.
    EXPECT_EQ(Synth(Rate).Mix("Nothing", 1)->samples(), 0);
}

TEST(SynthTest, LoopsLayWhatRingsPastTheEndOverTheStart) {
    Synth synth(Rate);
    Tone tone = Steady(Waveform::Sine, 500);
    tone.envelope.release = 0.3f;
    // Held until 1.2 s and then released, so in a loop of 1 s its tail covers the start up to 0.5
    // s.
    synth.Note(tone, 0.8f, 0.4f);  // rings on until 1.5 s
    Tone late = tone;
    late.amplitude = 0.5f;
    late.envelope.release = 0.1f;
    // Folded back by one second it sounds from 0.55 to 0.7 s. That leaves 0.7 to 0.8 s silent,
    // until the first note begins.
    synth.Note(late, 1.55f, 0.05f);  // starts past the end, over by 1.7 s
    const auto clip = synth.MixLoop("Loop", 1, 0.8f);

    EXPECT_EQ(clip->samples(), Rate);
    EXPECT_GT(Peak(Window(*clip, 0, 0.15f)), 0.75f);
    EXPECT_GT(Peak(Window(*clip, 0.56f, 0.62f)), 0.3f) << "the late note sounds from 0.55 s";
    EXPECT_LT(Peak(Window(*clip, 0.71f, 0.8f)), 1e-6f);
    // The seam is as smooth as any step of a 500 Hz wave.
    const float seam = std::abs(clip->data().front() - clip->data().back());
    // The steepest step of a sine between two samples is its amplitude times 2 pi f / rate, here
    // 0.8 x 0.071 = 0.057, with a tenth added for slack. A larger jump from the last sample to the
    // first would be heard as a click on every repeat.
    EXPECT_LT(seam, 0.8f * 2 * std::numbers::pi_v<float> * 500 / Rate * 1.1f);
}

// 3000 values on 2 channels are 1500 frames, and at 1000 frames a second that is 1.5 s.
TEST(AudioClipTest, FramesAndLengthCountPerChannel) {
    const engine::AudioClip stereo("Stereo", 1000, 2, std::vector<float>(3000, 0));
    EXPECT_EQ(stereo.samples(), 1500);
    EXPECT_FLOAT_EQ(stereo.length(), 1.5f);
}

// The last case has 11 values, which cannot be shared out evenly between two channels.
TEST(AudioClipTest, MalformedClipsAreRefused) {
    struct Case {
        int frequency, channels;
        std::size_t samples;
    };
    for (const Case& c : {Case{0, 1, 10}, Case{-44100, 1, 10}, Case{44100, 0, 10}, Case{44100, 2, 11}})
        EXPECT_THROW(engine::AudioClip("Bad", c.frequency, c.channels, std::vector<float>(c.samples)),
                     std::invalid_argument)
            << c.frequency << " Hz, " << c.channels << " channels, " << c.samples << " samples";
}

// The length is known from the stated 1500 frames alone. The first data call runs the maker, and
// neither Prepare nor another data call may run it again.
TEST(AudioClipTest, AMadeClipKnowsItsLengthAndMakesItsSamplesOnceWhenFirstNeeded) {
    std::atomic<int> made = 0;
    const engine::AudioClip clip("Made", 1000, 2, 1500, [&] {
        ++made;
        return std::vector<float>(3000, 0.5f);
    });
    EXPECT_EQ(clip.samples(), 1500);
    EXPECT_FLOAT_EQ(clip.length(), 1.5f);
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    EXPECT_EQ(clip.data().size(), 3000u);
    EXPECT_TRUE(clip.ready());
    clip.Prepare();
    EXPECT_EQ(clip.data()[2999], 0.5f);
    EXPECT_EQ(made, 1);
}

// The stated 100 frames win: 10 given samples are filled up with silence, so the last one is 0,
// and 500 are cut off, so it is 1. Voices can therefore rely on the length before the samples
// exist.
TEST(AudioClipTest, AMadeClipIsAsLongAsItSaidWhateverWasMade) {
    for (const std::size_t given : {std::size_t(10), std::size_t(500)}) {
        const engine::AudioClip clip("Made", 1000, 1, 100,
                                     [given] { return std::vector<float>(given, 1.0f); });
        ASSERT_EQ(clip.data().size(), 100u) << given;
        EXPECT_EQ(clip.data().back(), given >= 100 ? 1.0f : 0.0f) << given;
    }
}

TEST(SynthTest, ASynthesisedClipIsMixedOnlyWhenItsSamplesAreAskedFor) {
    Synth synth(Rate);
    synth.Note({.waveform = Waveform::Sine, .frequency = 440}, 0, 0.5f);
    const auto clip = synth.Mix("Later", 0.8f);
    // The hold plus the default envelope's release, rounded to whole samples; the count is there
    // before anything is mixed.
    EXPECT_EQ(clip->samples(), int(std::lround((0.5f + Envelope{}.release) * Rate)));
    EXPECT_NEAR(*std::max_element(clip->data().begin(), clip->data().end()), 0.8f, 1e-4f);
}
