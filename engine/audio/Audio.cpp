/*
 * Picks the device a runtime's sounds go to and passes the frame and pause events on to it. The
 * installers that choose a device themselves end in the one that takes a device, so a second
 * installation is refused in a single place.
 */
#include "engine/audio/Audio.h"

#include <stdexcept>

#include "engine/audio/OpeningAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Audio& Audio::Install(Runtime& runtime, bool useSound) {
    if (!useSound) {
        Log::Info("Sound is off: the game plays silently");
        return Install(runtime, std::make_unique<SilentAudioDevice>());
    }
    std::string failure;
    if (auto card = SdlAudioDevice::Open(failure)) return Install(runtime, std::move(card));
    Log::Warning("No sound: the audio device cannot be opened (" + failure + "); the game plays silently");
    return Install(runtime, std::make_unique<SilentAudioDevice>());
}

Audio& Audio::InstallOpeningInBackground(Runtime& runtime) {
    return Install(runtime, std::make_unique<OpeningAudioDevice>());
}

Audio& Audio::Install(Runtime& runtime, std::unique_ptr<AudioDevice> device) {
    // The device is already built when this check runs; on a refusal it is destroyed as the
    // exception leaves.
    if (runtime.GetModule<Audio>()) throw std::logic_error("Audio is already installed in this runtime");
    return *runtime.AddModule<Audio>(std::move(device));
}

Audio* Audio::Current() {
    return Runtime::Exists() ? Runtime::Current().GetModule<Audio>() : nullptr;
}

void Audio::Update() {
    // Unscaled, because devices count real seconds whatever the game's time scale.
    device_->Update(Time::unscaledDeltaTime());
}

void Audio::OnApplicationPause(bool paused) {
    device_->SetPaused(paused);
}

}  // namespace engine
