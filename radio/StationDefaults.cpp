/*
 * Adds keys and deletes none: a Turkish start leaves numbers 0 to 28 as they were.
 */
#include "radio/StationDefaults.h"

#include "road/ProfileStore.h"

namespace StationDefaults {

void Write(std::string_view language) {
  const int first = language == "Turkish" ? kFirstTurkish : 0;
  for (int n = first; n < kStations; ++n) ProfileStore::SetInt(ProfileStore::RadioKey(n), 1);
}

}  // namespace StationDefaults
