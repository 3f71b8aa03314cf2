#include "tools/SummaryLine.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

void SummaryLine::Set(std::string_view key, std::string json) {
  for (auto& f : fields_)
    if (f.first == key) {
      f.second = std::move(json);
      return;
    }
  fields_.emplace_back(std::string(key), std::move(json));
}

void SummaryLine::Add(std::string_view key, double value) {
  // JSON has no NaN or infinity, and a reader that sums the figures must not meet a null: NaN prints
  // as 0, an infinity as the largest double of its sign.
  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  // Shortest text that reads back as the same double: 2.0 prints as 2.0, 0.1 as 0.1.
  Set(key, nlohmann::json(value).dump());
}

void SummaryLine::Add(std::string_view key, long long value) { Set(key, std::to_string(value)); }
void SummaryLine::Add(std::string_view key, bool value) { Set(key, value ? "true" : "false"); }
void SummaryLine::Add(std::string_view key, std::string_view value) {
  Set(key, nlohmann::json(std::string(value)).dump());
}

std::string SummaryLine::Raw(std::string_view key) const {
  for (const auto& f : fields_)
    if (f.first == key) return f.second;
  return {};
}

std::string SummaryLine::ToJson() const {
  std::string out = "{";
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ", ";
    out += nlohmann::json(fields_[i].first).dump();
    out += ": ";
    out += fields_[i].second;
  }
  out += "}";
  return out;
}
