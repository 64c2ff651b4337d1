/*
 * Measures the samples of the game's real sound clips instead of listening to them: peak level,
 * edges, length, likeness between effects and the seam of the music loop. The helpers reduce a
 * clip to one number each, and the tests hold those numbers against limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/SoundClips.h"

using engine::AudioClipPtr;

namespace {

// The order has to match the list of names in the first test, which pairs the two by index.
std::vector<AudioClipPtr> Effects() {
    const auto& clips = Scenes::GameSoundClips().effects;
    return {
        clips.ButtonClickSound, clips.CoinsSound,     clips.BonusSound,      clips.LevelWinSound,
        clips.HintSound,        clips.StarsDropSound, clips.StarsMergeSound, clips.CorrectWordSelectedSound};
}

float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    // Uses the absolute value, so a deep trough counts as much as a high crest.
    for (const float x : clip.data()) peak = std::max(peak, std::abs(x));
    return peak;
}

// The largest step between neighbouring samples: a jump much larger than this is a click.
float LargestStep(const std::vector<float>& samples) {
    // Stays 0 for fewer than two samples.
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

// How alike two sounds are over their common length, 1 for the same wave.
double Likeness(const engine::AudioClip& a, const engine::AudioClip& b) {
    // A correlation without any time shift, divided by the energy of both clips so loudness drops
    // out. For {1, 0} and {1, 1}, ab is 1, aa 1 and bb 2, giving 1 / sqrt(2), about 0.71. The
    // absolute value makes an inverted wave count as the same. A silent clip gives 0 / 0, which is
    // not a number and fails the comparison below.
    const std::size_t n = std::min(a.data().size(), b.data().size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a.data()[i] * b.data()[i];
        aa += a.data()[i] * a.data()[i];
        bb += b.data()[i] * b.data()[i];
    }
    return std::abs(ab) / std::sqrt(aa * bb);
}

}  // namespace

TEST(SoundClipsTest, EffectsAreShortMonoNamedAndNormalisedWithoutClipping) {
    const std::vector<std::string> names{
        "ButtonClickSound", "CoinsSound",     "BonusSound",      "LevelWinSound",
        "HintSound",        "StarsDropSound", "StarsMergeSound", "CorrectWordSelectedSound"};
    const auto effects = Effects();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Stops the test on a null clip, because the next line dereferences it.
        ASSERT_TRUE(effects[i]) << names[i];
        const auto& clip = *effects[i];
        EXPECT_EQ(clip.name(), names[i]);
        EXPECT_EQ(clip.channels(), 1) << names[i];
        EXPECT_GT(clip.length(), 0.04f) << names[i];
        EXPECT_LT(clip.length(), 2.5f) << names[i];
        // All at one loudness, below full scale.
        EXPECT_NEAR(Peak(clip), 0.8f, 1e-4f) << names[i];
        // They start and end in silence, so neither edge clicks.
        EXPECT_LT(std::abs(clip.data().front()), 0.01f) << names[i];
        EXPECT_LT(std::abs(clip.data().back()), 0.01f) << names[i];
    }
}

TEST(SoundClipsTest, NoTwoEffectsSoundAlike) {
    const auto effects = Effects();
    // Takes each unordered pair once: eight effects make 28 comparisons.
    for (std::size_t i = 0; i < effects.size(); ++i)
        for (std::size_t j = i + 1; j < effects.size(); ++j)
            EXPECT_LT(Likeness(*effects[i], *effects[j]), 0.5)
                << effects[i]->name() << " and " << effects[j]->name();
}

TEST(SoundClipsTest, MusicIsALongQuietSeamlessLoop) {
    const auto& music = *Scenes::GameSoundClips().Music;
    EXPECT_GE(music.length(), 20.0f);
    EXPECT_LE(music.length(), 40.0f);
    EXPECT_LT(Peak(music), 0.8f) << "the music sits under the effects";
    EXPECT_GT(Peak(music), 0.2f);
    // Going round from the last sample to the first is no larger a step than any inside.
    const auto& samples = music.data();
    // Compared with the clip's own largest step, not a fixed limit, so the test holds whatever the
    // loudness of the music.
    EXPECT_LE(std::abs(samples.front() - samples.back()), LargestStep(samples));
    // Rules out a loop that passes the seam check merely by being silent at both ends.
    EXPECT_GT(std::abs(samples.front()) + std::abs(samples.back()), 0.0f)
        << "the sound carries on across the seam";
}

TEST(SoundClipsTest, ClipsAreMadeOnceAndShared) {
    // Compares addresses: both calls must return the very same object, not two equal ones.
    EXPECT_EQ(&Scenes::GameSoundClips(), &Scenes::GameSoundClips());
    EXPECT_EQ(Scenes::GameSoundClips().Music, Scenes::GameSoundClips().Music);
}
