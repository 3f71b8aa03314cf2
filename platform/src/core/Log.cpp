/*
 * Writes whole lines to stderr and, if one is set, to a log file. One mutex guards the file and
 * the quiet flag, so lines from different threads do not mix.
 */
#include "cabin/Log.h"

#include <cstdio>
#include <mutex>

namespace cabin {
namespace {
std::mutex logMutex;
FILE* logFile = nullptr;
bool quietStderr = false;
}  // namespace

void Log(std::string_view line) {
  const std::lock_guard lock(logMutex);
  if (!quietStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (logFile) {
    std::fwrite(line.data(), 1, line.size(), logFile);
    std::fputc('\n', logFile);
    // Flushed per line so the last messages survive a crash.
    std::fflush(logFile);
  }
}

bool SetLogFile(const std::string& path) {
  {
    // Released before the Log call below, which takes the same non-recursive mutex.
    const std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    // An empty path just turns file logging off.
    if (path.empty()) return true;
    logFile = std::fopen(path.c_str(), "a");
  }
  if (!logFile) {
    Log("log: cannot open log file " + path);
    return false;
  }
  return true;
}

void SetLogQuiet(bool quiet) {
  const std::lock_guard lock(logMutex);
  quietStderr = quiet;
}

}  // namespace cabin
