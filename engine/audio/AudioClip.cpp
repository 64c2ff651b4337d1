#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), data_(std::move(samples)) {
    if (frequency_ < 1)
        throw std::invalid_argument("Audio clip " + name_ + ": the sample rate must be positive");
    if (channels_ < 1) throw std::invalid_argument("Audio clip " + name_ + ": it needs at least one channel");
    if (data_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("Audio clip " + name_ + ": the samples do not fill whole frames");
}

}  // namespace engine
