#pragma once
// Test double of the system information, with values a test sets.
#include <string>

#include "cabin/services/SystemInfo.h"

namespace cabin {

class FakeSystemInfo : public SystemInfo {
 public:
  int processors = 4;
  int memoryMB = 4096;
  int graphicsMB = 1024;
  std::string language = "Chinese";
  int ProcessorCount() const override { return processors; }
  int SystemMemoryMB() const override { return memoryMB; }
  int GraphicsMemoryMB() const override { return graphicsMB; }
  std::string Language() const override { return language; }
};

}  // namespace cabin
