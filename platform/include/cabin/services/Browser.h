#pragma once
// Opens a link (web page or store page) in the user's browser.
#include <string>

namespace cabin {

class Browser {
 public:
  virtual ~Browser() = default;
  // Returns false (and logs) when the link is not an http(s) or market link or could not be handed over.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace cabin
