#pragma once
// The audio system of a runtime: a module that owns the device every audio source plays through.
// Without it installed, sources stay silent.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

class Audio final : public Module {
public:
    // The sound card when `useSound` and it opens; the silent device otherwise. A card that cannot
    // be opened is reported in one log line.
    static Audio& Install(Runtime& runtime, bool useSound);
    // The sound card opened on a worker thread, the game silent until it is (see OpeningAudioDevice).
    static Audio& InstallOpeningInBackground(Runtime& runtime);
    // Any device, a test's own for one. Throws std::logic_error when audio is already installed.
    static Audio& Install(Runtime& runtime, std::unique_ptr<AudioDevice> device);
    // The current runtime's audio, or null.
    static Audio* Current();

    explicit Audio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
    AudioDevice& device() const { return *device_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
