#pragma once
// Plain-line diagnostics: every line goes to stderr and, once a log file is set, to that file too.
#include <string>
#include <string_view>

namespace cabin {

// Writes one line (a newline is added). Safe to call before the engine exists.
void Log(std::string_view line);

// Also append every following line to this file; an empty path stops file logging.
// Returns false (and logs why) when the file cannot be opened.
bool SetLogFile(const std::string& path);

// Silences stderr output (tests that provoke errors on purpose); file logging is unaffected.
void SetLogQuiet(bool quiet);

}  // namespace cabin
