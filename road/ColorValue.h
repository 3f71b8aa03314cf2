#pragma once
// A colour kept under a profile key: the Base64 text (standard alphabet, "=" padding) of a type
// byte 0 (an array of 32-bit floats) followed by red, green, blue and alpha as little-endian IEEE
// singles, 24 characters in all. Values written by earlier versions of the game read back the same,
// so the layout never changes.
#include <string>
#include <string_view>

#include "cabin/Math.h"

class ColorValue {
 public:
  // The stored text of a colour.
  static std::string Encode(const cabin::Vec4& color);
  // The colour in a stored text; (0, 0, 0, 0) when it holds fewer than four floats or cannot be
  // read, with the store's complaint about key in the log.
  static cabin::Vec4 Decode(std::string_view text, std::string_view key);

  // Through the profile: a missing key reads as (0, 0, 0, 0).
  static void Write(std::string_view key, const cabin::Vec4& color);
  static cabin::Vec4 Read(std::string_view key);
};
