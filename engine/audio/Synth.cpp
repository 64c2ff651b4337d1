/*
 * Notes are only collected at first, and their sound is made later. Mix and MixLoop fix the length
 * in frames and give the clip a function that does the work. When it runs, MixInto renders each
 * note as an Oscillator shaped by a Contour and adds it in at the note's start frame, then
 * Normalised scales the sum to the wanted peak. Each note's seed is the synth's seed plus the
 * note's index, so noise notes in one mix are seeded differently.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {
namespace {

// The envelope's level through a note held for `hold` seconds. Decay and release ease out, so
// tails fade naturally and end without a click.
class Contour {
public:
    // Render passes the length of one sample as `minimum`, which keeps the divisions finite when a
    // stage of the envelope lasts 0 seconds.
    Contour(const Envelope& e, float hold, float minimum)
        : attack_(e.attack),
          perAttack_(1 / std::max(e.attack, minimum)),
          perDecay_(1 / std::max(e.decay, minimum)),
          perRelease_(1 / std::max(e.release, minimum)),
          sustain_(e.sustain),
          hold_(hold),
          released_(Held(hold)) {}

    // The release falls from the level reached when the hold ended, even in the middle of the
    // attack: with an attack of 0.1 and a hold of 0.05 it starts at 0.5, and halfway through the
    // release the level is 0.5 * 0.25 = 0.125.
    float At(float seconds) const {
        if (seconds < hold_) return Held(seconds);
        const float u = std::min((seconds - hold_) * perRelease_, 1.0f);
        return released_ * (1 - u) * (1 - u);
    }

private:
    // A linear rise to 1, then a squared fall to the sustain level: with a sustain of 0.6, halfway
    // through the decay gives 0.6 + 0.4 * 0.25 = 0.7.
    float Held(float seconds) const {
        if (seconds < attack_) return seconds * perAttack_;
        const float u = std::min((seconds - attack_) * perDecay_, 1.0f);
        return sustain_ + (1 - sustain_) * (1 - u) * (1 - u);
    }

    // Members are initialised in this order, and released_ is computed by Held from the ones
    // before it, so it must stay behind them.
    float attack_, perAttack_, perDecay_, perRelease_, sustain_, hold_, released_;
};

// One cycle of a sine, read with linear interpolation: much cheaper than std::sin per sample, and
// closer than a 16-bit sample can tell.
constexpr std::size_t SineSteps = 4096;
// The entry past the last step closes the cycle, so Sine can read index + 1 without wrapping.
const std::array<float, SineSteps + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineSteps + 1> values{};
        for (std::size_t i = 0; i <= SineSteps; ++i)
            values[i] =
                static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / SineSteps));
        return values;
    }();
    return table;
}

float Sine(float phase) {
    const auto& table = SineTable();
    const float at = phase * SineSteps;
    // A phase of exactly 1 would give index 4096; held at 4095, it reads the last entry with a
    // fraction of 1.
    const auto index = std::min(static_cast<std::size_t>(at), SineSteps - 1);
    const float fraction = at - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Softens the square's jumps so high notes do not alias into a buzz.
float PolyBlep(float phase, float step) {
    // Just after a jump the correction climbs from -1 to 0 within one step, and just before the
    // next it climbs from 0 to 1, so the square passes through 0 at the jump itself.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    // The first draw is the value noise glides towards; it starts from 0, so it does not open with
    // a jump.
    Oscillator(Waveform waveform, std::uint64_t seed) : waveform_(waveform), random_(seed) { next_ = Draw(); }

    // The next sample for a phase step of `step` cycles.
    float Next(float step) {
        const float value = Value(step);
        phase_ += step;
        // Taking off one cycle is enough because Render limits the step to half a cycle. Each
        // completed cycle also moves noise on to a new random target.
        if (phase_ >= 1) {
            phase_ = Wrapped(phase_);
            previous_ = next_;
            next_ = Draw();
        }
        return value;
    }

private:
    float Value(float step) const {
        switch (waveform_) {
            case Waveform::Sine:
                return Sine(phase_);
            case Waveform::Triangle: {
                // Starts at zero and rises, like the sine.
                const float shifted = phase_ + 0.25f;
                // Phase 0 gives 0, phase 0.25 gives 1 and phase 0.75 gives -1.
                return 1 - 4 * std::abs(shifted - std::floor(shifted) - 0.5f);
            }
            case Waveform::Square: {
                const float half = phase_ + 0.5f;
                // The falling jump lies half a cycle after the rising one, so its correction uses
                // the shifted phase and is subtracted.
                return (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, step) -
                       PolyBlep(half - std::floor(half), step);
            }
            case Waveform::Noise:
                return previous_ + (next_ - previous_) * phase_;
        }
        return 0;
    }
    float Draw() { return random_.NextFloat() * 2 - 1; }
    // A phase pushed on by less than a cycle, back into 0..1.
    static float Wrapped(float phase) { return phase >= 1 ? phase - 1 : phase; }

    Waveform waveform_;
    RandomGenerator random_;
    float phase_ = 0;
    float previous_ = 0;
    float next_ = 0;
};

}  // namespace

float Pitch(float midiNote) {
    // Twelve notes up double the frequency: 81 gives 880 Hz.
    return 440.0f * std::exp2((midiNote - 69) / 12);
}

Synth::Synth(int sampleRate, std::uint64_t noiseSeed) : sampleRate_(sampleRate), noiseSeed_(noiseSeed) {}

void Synth::Note(const Tone& tone, float start, float hold) {
    // A negative start is moved to 0 without shortening the hold.
    notes_.push_back(Placed{tone, std::max(start, 0.0f), std::max(hold, 0.0f)});
}

void Synth::Chord(const Tone& tone, std::span<const float> frequencies, float start, float hold) {
    Tone each = tone;
    // Four frequencies at an amplitude of 0.5 get 0.125 each. The lower bound of 1 avoids dividing
    // by zero when the list is empty.
    each.amplitude = tone.amplitude / static_cast<float>(std::max<std::size_t>(frequencies.size(), 1));
    for (const float frequency : frequencies) {
        each.frequency = frequency;
        Note(each, start, hold);
    }
}

void Synth::Arpeggio(const Tone& tone, std::span<const float> frequencies, float start, float step,
                     float hold) {
    Tone each = tone;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        each.frequency = frequencies[i];
        // With a start of 1 and a step of 0.1, the third note starts at 1.2. Notes overlap when
        // the hold and release outlast the step.
        Note(each, start + step * static_cast<float>(i), hold);
    }
}

AudioClipPtr Synth::Mix(std::string name, float peak) const {
    std::size_t frames = 0;
    for (const Placed& note : notes_) {
        // The longest end decides, not the last note added, and with no notes the clip has 0
        // frames.
        const float end = note.start + note.hold + note.tone.envelope.release;
        frames = std::max(frames, static_cast<std::size_t>(FrameOf(end)));
    }
    return Made(std::move(name), frames, false, peak);
}

AudioClipPtr Synth::MixLoop(std::string name, float length, float peak) const {
    // At least one frame, so a length of 0 or less still makes a loop that is not empty.
    const auto frames = static_cast<std::size_t>(std::max(FrameOf(length), 1));
    return Made(std::move(name), frames, true, peak);
}

AudioClipPtr Synth::Made(std::string name, std::size_t frames, bool wrap, float peak) const {
    // The function holds its own copy of the synth, so it can run after this one is gone, and
    // notes added later do not change the clip.
    return std::make_shared<const AudioClip>(
        std::move(name), sampleRate_, 1, static_cast<int>(frames),
        [synth = *this, frames, wrap, peak] { return Normalised(synth.MixInto(frames, wrap), peak); });
}

std::vector<float> Synth::Render(const Placed& note, std::uint64_t seed) const {
    const Tone& tone = note.tone;
    const float rate = static_cast<float>(sampleRate_);
    const float perSample = 1 / rate;
    const float from = std::max(tone.frequency, 0.0f);
    const float to = tone.slideTo > 0 ? tone.slideTo : from;
    // A ratio of 1 means no glide. It is also used for a start frequency of 0, which could not be
    // divided by.
    const float ratio = from > 0 ? to / from : 1;
    // Cycles per sample, gliding evenly in pitch over the hold.
    const auto stepAt = [&](float t) {
        const float glide = note.hold > 0 ? std::min(t / note.hold, 1.0f) : 1.0f;
        // The glide multiplies the frequency: from 440 to 880 Hz, the middle of the hold is at
        // about 622 Hz. The limit of 0.5 is half the sample rate, and Oscillator relies on it to
        // wrap its phase.
        return std::min(from * std::pow(ratio, glide) * perSample, 0.5f);
    };
    const float steady = stepAt(0);
    std::vector<float> samples(static_cast<std::size_t>(FrameOf(note.hold + tone.envelope.release)));
    Oscillator oscillator(tone.waveform, seed);
    const Contour contour(tone.envelope, note.hold, perSample);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) * perSample;
        // A note without a glide reuses one step and saves a power per sample.
        const float step = ratio == 1 ? steady : stepAt(t);
        samples[i] = tone.amplitude * contour.At(t) * oscillator.Next(step);
    }
    return samples;
}

int Synth::FrameOf(float seconds) const {
    // Rounds to the nearest frame, and negative times become 0: 0.1 seconds at 44100 Hz is frame
    // 4410.
    return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate_))));
}

std::vector<float> Synth::MixInto(std::size_t frames, bool wrap) const {
    std::vector<float> mixed(frames, 0.0f);
    if (frames == 0) return mixed;
    for (std::size_t n = 0; n < notes_.size(); ++n) {
        const auto rendered = Render(notes_[n], noiseSeed_ + n);
        const auto offset = static_cast<std::size_t>(FrameOf(notes_[n].start));
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            // A frame past the end is dropped, or in a loop carried round to the start: in 1000
            // frames, sample 250 of a note at frame 900 lands on 150. A tail longer than the loop
            // goes round several times.
            const std::size_t at = offset + i;
            if (at < frames)
                mixed[at] += rendered[i];
            else if (wrap)
                mixed[at % frames] += rendered[i];
        }
    }
    return mixed;
}

std::vector<float> Synth::Normalised(std::vector<float> samples, float peak) {
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0) {
        const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
        for (float& sample : samples) sample *= scale;
    }
    return samples;
}

}  // namespace engine
