#pragma once
// The registered scene builders, by name and build index.
#include <functional>
#include <string>
#include <string_view>

namespace cabin {

class SceneRegistry {
 public:
  struct Entry {
    std::string name;
    int buildIndex = -1;
    std::function<void()> builder;
  };
  static void Register(std::string name, int buildIndex, std::function<void()> builder);
  static bool Has(int buildIndex) { return Get(buildIndex) != nullptr; }
  static const Entry* Get(int buildIndex);
  static const Entry* Get(std::string_view name);
};

}  // namespace cabin
