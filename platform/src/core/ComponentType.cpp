#include "cabin/ComponentType.h"

namespace cabin {

// Gives out consecutive indices from 0, a new one per call.
uint32_t ComponentType::NextQueryIndex() {
  static uint32_t next = 0;
  return next++;
}

}  // namespace cabin
