#pragma once
// Facts about the device the game picks its defaults from.
#include <string>

namespace cabin {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual int ProcessorCount() const = 0;
  virtual int SystemMemoryMB() const = 0;
  virtual int GraphicsMemoryMB() const = 0;
  // Language name as the platform gives it, e.g. "Chinese", "English", "Turkish".
  virtual std::string Language() const = 0;
};

}  // namespace cabin
