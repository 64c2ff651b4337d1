/*
 * Keeps a clip's samples, either given up front or made later by a function on a worker thread. A
 * null pending_ tells the two apart: data_ then holds the samples already. For a made clip, ready
 * and data both go through Prepare, which launches the work once, and the shared future hands out
 * the result.
 */
#include "engine/audio/AudioClip.h"

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>

namespace engine {

struct AudioClip::Pending {
    Make make;
    std::once_flag started;
    std::shared_future<std::vector<float>> samples;
};

namespace {

void CheckFormat(const std::string& name, int frequency, int channels) {
    if (frequency < 1)
        throw std::invalid_argument("Audio clip " + name + ": the sample rate must be positive");
    if (channels < 1) throw std::invalid_argument("Audio clip " + name + ": it needs at least one channel");
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), data_(std::move(samples)) {
    // Comes before the division below, which a channel count of 0 would break.
    CheckFormat(name_, frequency_, channels_);
    // With 2 channels, 7 samples are refused and 8 make 4 frames.
    if (data_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("Audio clip " + name_ + ": the samples do not fill whole frames");
    frames_ = static_cast<int>(data_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, int frames, Make make)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(std::max(frames, 0)),
      pending_(std::make_unique<Pending>()) {
    CheckFormat(name_, frequency_, channels_);
    pending_->make = std::move(make);
}

// Letting go of the last future from std::async waits for its task, so destroying a clip while its
// samples are being made blocks until they are done.
AudioClip::~AudioClip() = default;

void AudioClip::Prepare() const {
    if (!pending_) return;
    std::call_once(pending_->started, [this] {
        const std::size_t expected = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
        // The task has its own copy of make and the count, so it never touches the clip.
        pending_->samples = std::async(std::launch::async, [make = pending_->make, expected] {
                                auto samples = make();
                                // A clip is as long as it said it would be, whatever was made.
                                samples.resize(expected, 0.0f);
                                return samples;
                            }).share();
    });
}

bool AudioClip::ready() const {
    if (!pending_) return true;
    Prepare();
    return pending_->samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<float>& AudioClip::data() const {
    if (!pending_) return data_;
    Prepare();
    // Rethrows here whatever make threw on the worker.
    return pending_->samples.get();
}

}  // namespace engine
