#pragma once
// A sound as PCM samples: float frames in -1..1, interleaved by channel. The samples of a made
// clip (a synthesised one) are made on a worker thread when a device first needs them, so nothing
// waits for them and a game without sound never makes them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Make = std::function<std::vector<float>()>;

    // Throws std::invalid_argument for a rate or channel count below 1, or samples that do not
    // fill whole frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    // A clip of `frames` frames whose samples `make` gives when they are first needed; it must
    // give exactly frames × channels of them. Throws as above for a bad rate or channel count.
    AudioClip(std::string name, int frequency, int channels, int frames, Make make);
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames, that is samples per channel.
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

    // Whether the samples are there to read without waiting.
    bool ready() const;
    // Starts making the samples on a worker thread, if they are not made or being made.
    void Prepare() const;
    // The samples; waits for them when they are still being made.
    const std::vector<float>& data() const;

private:
    struct Pending;

    std::string name_;
    int frequency_;
    int channels_;
    int frames_;
    std::vector<float> data_;
    std::unique_ptr<Pending> pending_;
};

// Clips are shared, never changed once made.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
