#pragma once
// Test double of the publisher host: remembers every call in order.
#include <string>
#include <vector>

#include "cabin/services/PublisherHost.h"

namespace cabin {

class RecordingPublisherHost : public PublisherHost {
 public:
  struct Call_ {
    std::string method;
    std::vector<std::string> args;
  };
  std::vector<Call_> calls;

  void Call(std::string_view method, const std::vector<std::string>& args) override {
    calls.push_back({std::string(method), args});
  }
  int CountOf(std::string_view method) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.method == method) ++n;
    return n;
  }
};

}  // namespace cabin
