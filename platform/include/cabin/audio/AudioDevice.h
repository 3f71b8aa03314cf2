#pragma once
// A sound output that pulls from the mixer on its own thread (the SDL device on desktops). While one
// is attached to the AudioSystem, the headless pull at the end of each frame stops.
namespace cabin {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;  // stops pulling before it returns
  virtual const char* Name() const = 0;
};

}  // namespace cabin
