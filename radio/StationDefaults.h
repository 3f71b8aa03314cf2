#pragma once
// The station choice of a first start: every station of the built-in numbering 0 … 34, or only the
// Turkish-language ones 29 … 34 when the device speaks Turkish.
#include <string_view>

namespace StationDefaults {

inline constexpr int kStations = 35;
inline constexpr int kFirstTurkish = 29;

// language as SystemInfo::Language() gives it ("Turkish", "English", …).
void Write(std::string_view language);

}  // namespace StationDefaults
