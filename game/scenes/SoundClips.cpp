#include "scenes/SoundClips.h"

#include <array>
#include <future>

#include "engine/audio/Synth.h"

namespace Scenes {
namespace {

using engine::Envelope;
using engine::Pitch;
using engine::Synth;
using engine::Tone;
using engine::Waveform;

// The mixer's own rate, so no clip is resampled (which would blur the music's seam).
constexpr int Rate = 44100;
// Effects share one loudness; the music sits well below them.
constexpr float EffectPeak = 0.8f;
constexpr float MusicPeak = 0.4f;

// A tone on a MIDI note, optionally gliding to another.
Tone On(Waveform waveform, float note, float amplitude, Envelope envelope, float slideToNote = 0) {
    return Tone{.waveform = waveform,
                .frequency = Pitch(note),
                .slideTo = slideToNote > 0 ? Pitch(slideToNote) : 0,
                .amplitude = amplitude,
                .envelope = envelope};
}

// A struck sound that dies away on its own.
Envelope Pluck(float decay) {
    return Envelope{.attack = 0.003f, .decay = decay, .sustain = 0, .release = 0.02f};
}

template <std::size_t N>
std::array<float, N> Pitches(const std::array<float, N>& notes) {
    std::array<float, N> hz{};
    for (std::size_t i = 0; i < N; ++i) hz[i] = Pitch(notes[i]);
    return hz;
}

// A soft wooden tick that falls a little in pitch.
engine::AudioClipPtr ButtonClick() {
    Synth synth(Rate);
    synth.Note(On(Waveform::Sine, 84, 0.8f, Pluck(0.045f), 77), 0, 0.045f);
    synth.Note(On(Waveform::Triangle, 96, 0.25f, Pluck(0.015f)), 0, 0.015f);
    return synth.Mix("ButtonClickSound", EffectPeak);
}

// Two bright coin pings, the second a step higher.
engine::AudioClipPtr Coins() {
    Synth synth(Rate);
    const Envelope first{.attack = 0.002f, .decay = 0.05f, .sustain = 0.5f, .release = 0.04f};
    const Envelope ring{.attack = 0.002f, .decay = 0.35f, .sustain = 0, .release = 0.05f};
    for (const auto [start, lift, level] : {std::array{0.0f, 0.0f, 1.0f}, std::array{0.16f, 2.0f, 0.7f}}) {
        synth.Note(On(Waveform::Triangle, 83 + lift, 0.5f * level, first), start, 0.07f);
        synth.Note(On(Waveform::Square, 83 + lift, 0.06f * level, first), start, 0.07f);
        synth.Note(On(Waveform::Triangle, 88 + lift, 0.6f * level, ring), start + 0.07f, 0.35f);
        synth.Note(On(Waveform::Sine, 100 + lift, 0.12f * level, Pluck(0.2f)), start + 0.07f, 0.2f);
    }
    return synth.Mix("CoinsSound", EffectPeak);
}

// A quick rising major arpeggio that blooms into a chord.
engine::AudioClipPtr Bonus() {
    Synth synth(Rate);
    const Envelope note{.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.3f};
    synth.Arpeggio(On(Waveform::Triangle, 0, 0.5f, note),
                   Pitches(std::array<float, 6>{72, 76, 79, 84, 88, 91}), 0, 0.06f, 0.1f);
    const Envelope bloom{.attack = 0.02f, .decay = 0.2f, .sustain = 0.5f, .release = 0.45f};
    synth.Chord(On(Waveform::Sine, 0, 0.9f, bloom), Pitches(std::array<float, 3>{84, 88, 91}), 0.36f, 0.25f);
    return synth.Mix("BonusSound", EffectPeak);
}

// A short fanfare: three pick-up notes, then a full chord over a bass note with a sparkle on top.
engine::AudioClipPtr LevelWin() {
    Synth synth(Rate);
    const Envelope brass{.attack = 0.01f, .decay = 0.08f, .sustain = 0.7f, .release = 0.06f};
    const auto pickUp = Pitches(std::array<float, 3>{67, 72, 76});
    synth.Arpeggio(On(Waveform::Triangle, 0, 0.5f, brass), pickUp, 0, 0.13f, 0.1f);
    synth.Arpeggio(On(Waveform::Square, 0, 0.06f, brass), pickUp, 0, 0.13f, 0.1f);
    const Envelope held{.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.7f};
    const auto chord = Pitches(std::array<float, 4>{72, 76, 79, 84});
    synth.Chord(On(Waveform::Triangle, 0, 1.2f, held), chord, 0.39f, 0.7f);
    synth.Chord(On(Waveform::Square, 0, 0.12f, held), chord, 0.39f, 0.7f);
    synth.Note(On(Waveform::Sine, 48, 0.45f, held), 0.39f, 0.7f);
    synth.Arpeggio(On(Waveform::Sine, 0, 0.15f, Pluck(0.25f)),
                   Pitches(std::array<float, 4>{96, 91, 100, 103}), 0.45f, 0.07f, 0.25f);
    return synth.Mix("LevelWinSound", EffectPeak);
}

// A magic shimmer: a rising glide under a sprinkle of high notes.
engine::AudioClipPtr Hint() {
    Synth synth(Rate);
    const Envelope glide{.attack = 0.04f, .decay = 0.1f, .sustain = 0.7f, .release = 0.2f};
    synth.Note(On(Waveform::Sine, 72, 0.45f, glide, 84), 0, 0.25f);
    const Envelope sparkle{.attack = 0.003f, .decay = 0.15f, .sustain = 0.2f, .release = 0.25f};
    synth.Arpeggio(On(Waveform::Sine, 0, 0.28f, sparkle), Pitches(std::array<float, 5>{88, 92, 95, 100, 104}),
                   0.08f, 0.05f, 0.08f);
    return synth.Mix("HintSound", EffectPeak);
}

// A star landing: a small falling pop, a soft thud of noise and a ting.
engine::AudioClipPtr StarsDrop() {
    Synth synth(Rate, 17);
    synth.Note(On(Waveform::Sine, 79, 0.7f, Pluck(0.1f), 67), 0, 0.08f);
    synth.Note(
        Tone{.waveform = Waveform::Noise, .frequency = 2500, .amplitude = 0.12f, .envelope = Pluck(0.03f)}, 0,
        0.03f);
    synth.Note(On(Waveform::Triangle, 91, 0.3f, Pluck(0.3f)), 0.05f, 0.3f);
    return synth.Mix("StarsDropSound", EffectPeak);
}

// A rising whoosh that ends on a bright ting.
engine::AudioClipPtr StarsMerge() {
    Synth synth(Rate, 29);
    const Envelope swell{.attack = 0.2f, .decay = 0, .sustain = 1, .release = 0.15f};
    synth.Note(Tone{.waveform = Waveform::Noise,
                    .frequency = 2000,
                    .slideTo = 9000,
                    .amplitude = 0.18f,
                    .envelope = swell},
               0, 0.3f);
    const Envelope rise{.attack = 0.05f, .decay = 0, .sustain = 1, .release = 0.1f};
    synth.Note(On(Waveform::Sine, 72, 0.4f, rise, 96), 0, 0.33f);
    synth.Note(On(Waveform::Sine, 96, 0.35f, Pluck(0.3f)), 0.33f, 0.3f);
    return synth.Mix("StarsMergeSound", EffectPeak);
}

// A friendly two-note chime, rising a fourth.
engine::AudioClipPtr CorrectWordSelected() {
    Synth synth(Rate);
    synth.Note(On(Waveform::Sine, 76, 0.6f,
                  Envelope{.attack = 0.003f, .decay = 0.15f, .sustain = 0.3f, .release = 0.12f}),
               0, 0.08f);
    const Envelope ring{.attack = 0.003f, .decay = 0.3f, .sustain = 0.2f, .release = 0.3f};
    synth.Note(On(Waveform::Sine, 81, 0.7f, ring), 0.08f, 0.15f);
    synth.Note(On(Waveform::Triangle, 88, 0.15f, ring), 0.08f, 0.1f);
    return synth.Mix("CorrectWordSelectedSound", EffectPeak);
}

// The music: eight bars at 72 beats a minute over C Am F G | Em Am Dm G, with a pad, a bass, an
// arpeggio and a simple tune. What rings past the last bar is laid over the first.
constexpr float Beat = 60.0f / 72;
constexpr float Bar = 4 * Beat;

struct Harmony {
    std::array<float, 3> chord;
    float bass;
};
constexpr std::array<Harmony, 8> Bars{{
    {{60, 64, 67}, 48},  // C
    {{57, 60, 64}, 45},  // Am
    {{53, 57, 60}, 41},  // F
    {{55, 59, 62}, 43},  // G
    {{52, 55, 59}, 40},  // Em
    {{57, 60, 64}, 45},  // Am
    {{50, 53, 57}, 38},  // Dm
    {{55, 59, 62}, 43},  // G
}};

struct TuneNote {
    int bar;
    float beat, beats, note;
};
// One line a bar: bar, beat, length in beats, note.
constexpr std::array<TuneNote, 20> Tune{{
    {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 1, 76},  //
    {1, 0, 3, 72}, {1, 3, 1, 74},                 //
    {2, 0, 2, 77}, {2, 2, 1, 76}, {2, 3, 1, 74},  //
    {3, 0, 3, 74}, {3, 3, 1, 71},                 //
    {4, 0, 2, 71}, {4, 2, 1, 74}, {4, 3, 1, 79},  //
    {5, 0, 3, 76}, {5, 3, 1, 72},                 //
    {6, 0, 2, 74}, {6, 2, 1, 77}, {6, 3, 1, 76},  //
    {7, 0, 3, 74}, {7, 3, 1, 71},                 //
}};

// Chord tones an octave up, climbing and falling in eighths.
constexpr std::array<int, 8> ArpeggioPattern{0, 1, 2, 3, 2, 1, 2, 1};

void AddBar(Synth& synth, const Harmony& harmony, float start) {
    const Envelope pad{.attack = 0.6f, .decay = 0.5f, .sustain = 0.8f, .release = 1.2f};
    synth.Chord(On(Waveform::Triangle, 0, 0.5f, pad), Pitches(harmony.chord), start, Bar - 0.1f);

    const Envelope bass{.attack = 0.02f, .decay = 0.4f, .sustain = 0.6f, .release = 0.4f};
    for (const float beat : {0.0f, 2.0f})
        synth.Note(On(Waveform::Sine, harmony.bass, 0.35f, bass), start + beat * Beat, 1.2f * Beat);

    const std::array<float, 4> tones{harmony.chord[0] + 12, harmony.chord[1] + 12, harmony.chord[2] + 12,
                                     harmony.chord[0] + 24};
    for (std::size_t i = 0; i < ArpeggioPattern.size(); ++i) {
        const float at = start + static_cast<float>(i) * Beat / 2;
        synth.Note(On(Waveform::Sine, tones[static_cast<std::size_t>(ArpeggioPattern[i])], 0.16f,
                      Envelope{.attack = 0.005f, .decay = 0.35f, .sustain = 0, .release = 0.3f}),
                   at, 0.3f);
    }
}

engine::AudioClipPtr Music() {
    Synth synth(Rate);
    for (std::size_t bar = 0; bar < Bars.size(); ++bar)
        AddBar(synth, Bars[bar], static_cast<float>(bar) * Bar);
    const Envelope sung{.attack = 0.03f, .decay = 0.2f, .sustain = 0.6f, .release = 0.4f};
    for (const TuneNote& n : Tune)
        synth.Note(On(Waveform::Sine, n.note, 0.22f, sung), static_cast<float>(n.bar) * Bar + n.beat * Beat,
                   n.beats * Beat - 0.05f);
    return synth.MixLoop("Music", static_cast<float>(Bars.size()) * Bar, MusicPeak);
}

SoundClips Synthesise() {
    // The music is the long one; it is made beside the effects.
    auto music = std::async(std::launch::async, Music);
    return SoundClips{.effects = {.ButtonClickSound = ButtonClick(),
                                  .CoinsSound = Coins(),
                                  .BonusSound = Bonus(),
                                  .LevelWinSound = LevelWin(),
                                  .HintSound = Hint(),
                                  .StarsDropSound = StarsDrop(),
                                  .StarsMergeSound = StarsMerge(),
                                  .CorrectWordSelectedSound = CorrectWordSelected()},
                      .Music = music.get()};
}

}  // namespace

const SoundClips& GameSoundClips() {
    static const SoundClips clips = Synthesise();
    return clips;
}

}  // namespace Scenes
