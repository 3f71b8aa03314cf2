#pragma once
// The desktop sound output. Windowed runs call InstallSdlAudio once after making the Engine; headless
// runs never do and keep mixing at the end of each frame.
namespace cabin {

class Engine;

// Opens the default SDL sound device at 48 kHz float stereo and lets it pull from the engine's mixer.
// Returns false, after one log line, when there is no device or the driver is SDL's "dummy" one: the
// game then runs on with the headless pull, so sounds still start and end on time, unheard.
bool InstallSdlAudio(Engine& engine);

}  // namespace cabin
