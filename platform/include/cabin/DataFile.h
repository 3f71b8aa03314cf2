#pragma once
// Reading the game's data files (JSON tables, settings). Whatever sits at the path — nothing, a
// folder, a pipe, a file the player may not read, a disk that fails half-way, something huge — the
// caller gets either the whole text or one short reason to put in its log line before falling back
// to its built-in values. Never throws and never blocks on a pipe.
#include <cstddef>
#include <string>

namespace cabin {

inline constexpr size_t kMaxDataFileBytes = 8u << 20;

// True with the file's bytes in text; false with reason, e.g. "is a folder, not a file" or
// "cannot be read (Permission denied)".
bool ReadDataFile(const std::string& path, std::string& text, std::string& reason);

}  // namespace cabin
