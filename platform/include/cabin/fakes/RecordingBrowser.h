#pragma once
// Test double of the browser: remembers the links it was asked to open.
#include <string>
#include <vector>

#include "cabin/services/Browser.h"

namespace cabin {

class RecordingBrowser : public Browser {
 public:
  std::vector<std::string> opened;
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace cabin
