#pragma once
// Reading numbers out of the game's JSON tables without the silent conversions of a plain get<int>()
// (1e20 wrapping to some lane count, 2.5 lanes rounding to 2): a value is either exactly what the
// table needs or reported as unusable, and the loader logs it and uses its built-in value.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The value as a whole number from min to max, or nothing (not a number, fractional, out of range).
inline std::optional<int64_t> WholeNumberIn(const nlohmann::json& value, int64_t min, int64_t max) {
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (max < 0 || u > static_cast<uint64_t>(max)) return std::nullopt;
    const auto i = static_cast<int64_t>(u);
    return i < min ? std::nullopt : std::optional<int64_t>(i);
  }
  if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    return i < min || i > max ? std::nullopt : std::optional<int64_t>(i);
  }
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max))
    return std::nullopt;
  return static_cast<int64_t>(d);
}

// The value as a finite number from min to max, or nothing.
inline std::optional<double> NumberIn(const nlohmann::json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
  return d;
}

// How a bad value looks in a log line: its JSON text, cut short.
inline std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return text;
}
