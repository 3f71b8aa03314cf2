#pragma once
// The first start's look at the machine: from its memory (system plus graphics) and processor count
// it picks a quality tier and writes that tier's quality, bloom, mirrors and hands, sets the engine's
// quality level and frame-rate target, and offers the radio stations of the system's language (the
// six Turkish ones on a Turkish system, all 35 otherwise). The garage runs it once, when "Car0" is
// absent.
#include <array>

class QualityOptimizer {
 public:
  struct Tier {
    int minMemoryMB;    // at least this much memory, system plus graphics
    int minProcessors;  // and at least this many processors
    int qual;           // "Qual" and the engine level
    int bloom, mirror, hands;
    bool sixtyFps;    // raise the frame-rate target to 60
    const char* log;  // the line that says which tier was taken
  };
  // First match wins; the last row takes everything.
  static constexpr std::array<Tier, 5> kTiers{{
      {3001, 0, 2, 1, 1, 1, true, "1"},
      {2001, 4, 1, 0, 1, 1, true, "2"},
      {2001, 0, 1, 0, 0, 1, false, "3"},
      {1001, 3, 1, 0, 0, 1, false, "4"},
      {0, 0, 0, 0, 0, 0, false, "5"},
  }};

  // The row of kTiers a machine falls in.
  static const Tier& TierFor(int memoryMB, int processors);
  // Runs the detection on the installed system information; returns the memory total in MB
  // (the garage keeps it as MenuEngine.Value).
  static float Run();
};
