/*
 * Turns arbitrary bytes into text that can be shown on one line. Escaped copies well-formed UTF-8
 * and plain ASCII and rewrites control characters and broken bytes as escapes; the public
 * functions differ in how they treat backslashes and quotes.
 */
#include "cabin/Printable.h"

#include <cstdint>

namespace cabin {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xf];
}

// Length of the well-formed UTF-8 sequence starting at text[i] (shortest form, no surrogates), or 0.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  uint32_t code = 0;
  // Leads 0xc0 and 0xc1 are left out because they could only start overlong forms.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return 0;
    // Each continuation byte adds six bits: c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9.
    code = (code << 6) | (next & 0x3f);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  const bool c1Control = code >= 0x80 && code <= 0x9f;  // 8-bit terminal controls, e.g. CSI
  if (overlong || surrogate || c1Control || code > 0x10ffff) return 0;
  return length;
}

std::string Escaped(std::string_view text, size_t maxBytes, bool escapeBackslash) {
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  size_t i = 0;
  // The limit counts output bytes and is checked before each character, so an escape or sequence
  // is never cut in half. The result may therefore run slightly over: with a limit of 4, "abc" and
  // a newline give 5 bytes.
  while (i < text.size() && out.size() < maxBytes) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const size_t length = SequenceLength(text, i);
      if (length == 0) {
        // Only this byte is escaped, and decoding resumes at the next one, so a broken sequence
        // cannot swallow the valid text after it.
        AppendHex(out, byte);
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        // Doubling keeps a backslash typed before an n distinct from an escaped newline.
        out += escapeBackslash ? "\\\\" : "\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f)
          AppendHex(out, byte);
        else
          out += static_cast<char>(byte);
    }
    ++i;
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace

std::string Printable(std::string_view text, size_t maxBytes) { return Escaped(text, maxBytes, true); }

std::string WithoutControls(std::string_view text, size_t maxBytes) { return Escaped(text, maxBytes, false); }

std::string Quoted(std::string_view text, size_t maxBytes) {
  std::string out = "'";
  // Quotes are escaped after the limit was applied, so these extra backslashes do not count
  // towards it.
  for (const char c : Printable(text, maxBytes)) {
    if (c == '\'') out += '\\';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace cabin
