#pragma once
// The main scene's audio service as the designers set it up: a looping music source that starts
// by itself, an effects source, and the game's eight clips.
class AudioManager;

namespace Scenes {

AudioManager* CreateAudioService();

}  // namespace Scenes
