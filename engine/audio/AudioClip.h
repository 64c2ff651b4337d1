#pragma once
// A sound as PCM samples: float frames in -1..1, interleaved by channel.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a rate or channel count below 1, or samples that do not
    // fill whole frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames, that is samples per channel.
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> data_;
};

// Clips are shared, never changed once made.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
