#pragma once
// A small synthesiser for the game's sounds: oscillators with ADSR envelopes and pitch slides,
// chords and arpeggios, mixed into a mono clip.
//
//   engine::Synth synth;
//   synth.Note({.waveform = engine::Waveform::Sine, .frequency = engine::Pitch(76)}, 0, 0.1f);
//   auto clip = synth.Mix("Ping", 0.8f);
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Noise };

// Seconds, and the sustain level as a share of the peak.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.12f;
};

struct Tone {
    Waveform waveform = Waveform::Sine;
    // Hz at the note's start. For noise, how often a new random value is drawn.
    float frequency = 440;
    // Hz reached at the end of the hold, gliding evenly in pitch; 0 keeps the frequency.
    float slideTo = 0;
    float amplitude = 0.5f;
    Envelope envelope;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float Pitch(float midiNote);

class Synth {
public:
    explicit Synth(int sampleRate = 44100, std::uint64_t noiseSeed = 1);

    int sampleRate() const { return sampleRate_; }

    // A note that starts at `start` seconds, is held for `hold` seconds and then released.
    void Note(const Tone& tone, float start, float hold);
    // The tone at every frequency at once, their amplitudes sharing the tone's.
    void Chord(const Tone& tone, std::span<const float> frequencies, float start, float hold);
    // The tone at each frequency in turn, one every `step` seconds, each held for `hold`.
    void Arpeggio(const Tone& tone, std::span<const float> frequencies, float start, float step, float hold);

    // Everything mixed into a clip that lasts until the last release ends, scaled so its loudest
    // sample is `peak` (0..1). The clip's samples are mixed when a device first needs them.
    AudioClipPtr Mix(std::string name, float peak) const;
    // The same, exactly `length` seconds long: what rings on past the end is laid over the start,
    // so the clip loops without a seam.
    AudioClipPtr MixLoop(std::string name, float length, float peak) const;

private:
    struct Placed {
        Tone tone;
        float start;
        float hold;
    };

    // The note's samples from its start to the end of its release.
    std::vector<float> Render(const Placed& note, std::uint64_t seed) const;
    int FrameOf(float seconds) const;
    std::vector<float> MixInto(std::size_t frames, bool wrap) const;
    AudioClipPtr Made(std::string name, std::size_t frames, bool wrap, float peak) const;
    static std::vector<float> Normalised(std::vector<float> samples, float peak);

    int sampleRate_;
    std::uint64_t noiseSeed_;
    std::vector<Placed> notes_;
};

}  // namespace engine
