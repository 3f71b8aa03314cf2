#pragma once
// The one JSON line that --summary prints on exit. Subsystems add their own fields; keys keep the
// order in which they were added.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SummaryLine {
 public:
  void Add(std::string_view key, double value);
  void Add(std::string_view key, long long value);
  void Add(std::string_view key, int value) { Add(key, static_cast<long long>(value)); }
  void Add(std::string_view key, bool value);
  void Add(std::string_view key, std::string_view value);
  void Add(std::string_view key, const char* value) { Add(key, std::string_view(value)); }
  // Looks up a field's raw JSON text (tests); empty when absent.
  std::string Raw(std::string_view key) const;
  std::string ToJson() const;

 private:
  void Set(std::string_view key, std::string json);
  std::vector<std::pair<std::string, std::string>> fields_;
};
