/*
 * Turns a colour into text and back, and keeps that text in the profile. Write goes through
 * Encode, which lays out the bytes and hands them to ToBase64; Read goes through Decode, which
 * undoes this with FromBase64 and checks the length and the type byte before taking any float.
 * Both directions must agree on the layout, a type byte and then four bytes per float. Unusable
 * text ends as (0, 0, 0, 0), not as an error for the caller.
 */
#include "road/ColorValue.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "cabin/Log.h"
#include "road/ProfileStore.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kFloatArray = 0;

std::string ToBase64(const uint8_t* bytes, size_t count) {
  std::string out;
  // Rounds up to whole groups: 17 bytes give 19 / 3 = 6 groups, 24 characters.
  out.reserve((count + 2) / 3 * 4);
  for (size_t i = 0; i < count; i += 3) {
    const uint32_t b0 = bytes[i];
    // Bytes past the end count as 0 here, and their characters become "=" below.
    const uint32_t b1 = i + 1 < count ? bytes[i + 1] : 0u;
    const uint32_t b2 = i + 2 < count ? bytes[i + 2] : 0u;
    const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    out += i + 1 < count ? kAlphabet[(triple >> 6) & 63] : '=';
    out += i + 2 < count ? kAlphabet[triple & 63] : '=';
  }
  return out;
}

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict decoding: whole groups of four, padding only at the end. Anything else is not a value this
// game wrote, and gives nothing.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t triple = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding is allowed only as the third or fourth character of the last group; elsewhere
      // SextetOf returns -1 for it and the text is refused.
      if (c == '=' && last && k >= 2) {
        ++pad;
        triple <<= 6;
        continue;
      }
      const int v = SextetOf(c);
      // The pad test refuses a character after padding, as in "AB=C".
      if (v < 0 || pad > 0) return std::nullopt;
      triple = (triple << 6) | static_cast<uint32_t>(v);
    }
    // Each "=" takes one byte off the group: 24 characters with one "=" give 18 - 1 = 17 bytes.
    out.push_back(static_cast<uint8_t>(triple >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(triple >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(triple));
  }
  return out;
}

void PutFloat(uint8_t* at, float value) {
  // Shifting the bits out, rather than copying memory, gives the lowest byte first on any machine.
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

float TakeFloat(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

void LogCorrupt(std::string_view key) {
  std::string line = "Corrupt preference file for ";
  line += key;
  cabin::Log(line);
}

}  // namespace

std::string ColorValue::Encode(const cabin::Vec4& color) {
  std::array<uint8_t, 17> bytes{};
  bytes[0] = kFloatArray;
  // Byte 0 is the type, so the channels start at 1, 5, 9 and 13.
  for (int c = 0; c < 4; ++c) PutFloat(&bytes[1 + 4 * c], color[c]);
  return ToBase64(bytes.data(), bytes.size());
}

cabin::Vec4 ColorValue::Decode(std::string_view text, std::string_view key) {
  const cabin::Vec4 none(0.0f);
  const std::optional<std::vector<uint8_t>> bytes = FromBase64(text);
  // The empty test must come first, because size() - 1 would wrap round on an empty vector. Empty
  // text decodes to no bytes and so is logged as corrupt.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    LogCorrupt(key);
    return none;
  }
  if ((*bytes)[0] != kFloatArray) {
    std::string line(key);
    line += " is not a Float array";
    cabin::Log(line);
    return none;
  }
  // A well-formed array of fewer than four floats gives zeros without a log line; from a longer
  // one the first four are used.
  if (bytes->size() < 17) return none;
  cabin::Vec4 color;
  for (int c = 0; c < 4; ++c) color[c] = TakeFloat(bytes->data() + 1 + 4 * c);
  return color;
}

void ColorValue::Write(std::string_view key, const cabin::Vec4& color) {
  ProfileStore::SetString(key, Encode(color));
}

cabin::Vec4 ColorValue::Read(std::string_view key) {
  // Answered before Decode, so a key that was never written is not logged as corrupt.
  if (!ProfileStore::HasKey(key)) return cabin::Vec4(0.0f);
  return Decode(ProfileStore::GetString(key), key);
}
