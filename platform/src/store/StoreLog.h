#pragma once
// The store's log lines name paths and keys that come from outside (the command line, the file); they
// go out with any control characters escaped, so a line stays one line.
#include <string_view>

#include "cabin/Log.h"
#include "cabin/Printable.h"

namespace cabin {

inline void StoreLog(std::string_view line) { Log(WithoutControls(line)); }

}  // namespace cabin
