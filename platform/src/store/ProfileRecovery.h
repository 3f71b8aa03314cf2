#pragma once
// Makes the file at a profile's path a sound profile before the store opens it: finishes a recovery
// that a stopped game left half-done, restores a missing, empty, damaged or foreign file from the
// backup (with the rows a damaged file still gives up laid over it), or starts a new profile.
//
// Every step is ordered so that a game killed at any instant leaves the damaged file, the backup or
// the complete restored copy where the next start finds it: the restored copy is built and put on the
// disk under its own name first; the damaged file and its journal are moved aside only then; the
// copy takes the profile's name last. A start that finds the complete copy finishes the job.
#include <string>

#include "store/ProfileCheck.h"
#include "store/ProfileFiles.h"

namespace cabin {

class ProfileRecovery {
 public:
  // Tests stop a recovery at a named step (for example by killing the process there).
  using StepHook = void (*)(const char* step);
  static void SetStepHook(StepHook hook);

  explicit ProfileRecovery(const ProfileFiles& files) : files_(files) {}

  // True when the profile's path now holds a sound profile (logging one line when anything was done
  // that the player should know of). False when the file cannot be read for another reason than
  // damage, or the new profile cannot be written; why says so.
  bool Prepare(std::string& why);

 private:
  enum class Cause { Missing, Blank, Damaged, Foreign };

  bool FinishInterrupted();
  bool Rebuild(Cause cause, const std::string& reason, std::string& why);
  bool Build(bool fromBackup, const RawRows& salvaged, std::string& why) const;
  bool Swap(std::string& aside, std::string& why) const;

  const ProfileFiles& files_;
};

}  // namespace cabin
