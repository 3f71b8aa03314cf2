/*
 * Separates the audio of an ICY stream from the song titles mixed into it. Split walks each buffer
 * with counters that survive between calls, so a run of audio or a metadata block may be cut at
 * any byte; one parser therefore serves one stream, fed in order. A finished block goes to
 * EndBlock, which keeps a title that differs from the last, and TakeTitle hands it out once.
 */
#include "radio/IcyStreamParser.h"

#include <algorithm>
#include <cstring>

namespace cabin {
namespace {

constexpr std::string_view kTitleKey = "StreamTitle='";
// Quote and semicolon together end the value, so the apostrophe in "Don't Stop" does not.
constexpr std::string_view kValueEnd = "';";

// Length of the well-formed UTF-8 sequence at s (shortest form, no surrogates, at most U+10FFFF),
// or 0 when the bytes there are not one.
size_t SequenceLength(const unsigned char* s, size_t left) {
  const unsigned char b = s[0];
  if (b < 0x80) return 1;
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes. The narrowed
  // ranges below likewise refuse overlong forms, surrogates and values past U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // left is tested first, so a sequence cut off by the end of the text is never read past it.
  if (left < length || s[1] < lo || s[1] > hi) return 0;
  for (size_t i = 2; i < length; ++i)
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  return length;
}

void AppendCodePoint(unsigned cp, std::string& out) {
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
    out += ' ';  // control characters would garble a one-line label
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    // Two bytes are enough because callers pass single bytes, at most 0xFF: 0xE9 becomes 0xC3
    // 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

size_t IcyStreamParser::Split(uint8_t* in, size_t size) {
  if (interval_ == 0) return size;
  size_t audio = 0;
  size_t i = 0;
  while (i < size) {
    if (audioLeft_ > 0) {
      const size_t n = std::min(audioLeft_, size - i);
      // Source and target can overlap, hence memmove. audio never passes i, so unread input is not
      // overwritten. With interval 4, the input A B C D 0 E F G becomes ABCDEFG and 7 is returned.
      std::memmove(in + audio, in + i, n);
      audio += n;
      i += n;
      audioLeft_ -= n;
    } else if (blockLeft_ == 0) {
      // A length byte of 3 announces 48 bytes; the largest, 255, gives 4080, exactly the size of
      // block_, so the copy below always fits.
      blockLeft_ = static_cast<size_t>(in[i++]) * 16;
      blockSize_ = 0;
      if (blockLeft_ == 0) audioLeft_ = interval_;  // no news in this block
    } else {
      const size_t n = std::min(blockLeft_, size - i);
      std::memcpy(block_.data() + blockSize_, in + i, n);
      blockSize_ += n;
      blockLeft_ -= n;
      i += n;
      if (blockLeft_ == 0) EndBlock();
    }
  }
  return audio;
}

void IcyStreamParser::EndBlock() {
  // Set before the early returns, so that a block without a usable title still leads back to
  // audio.
  audioLeft_ = interval_;
  std::string title;
  if (!ParseStreamTitle(std::string_view(block_.data(), blockSize_), title) || title.empty()) return;
  if (title == title_) return;  // the same song announced again
  title_ = std::move(title);
  fresh_ = true;
}

bool IcyStreamParser::TakeTitle(std::string& out) {
  if (!fresh_) return false;
  fresh_ = false;
  // If the title changed twice between calls, only the later one is seen.
  out = title_;
  return true;
}

bool IcyStreamParser::ParseStreamTitle(std::string_view block, std::string& title) {
  title.clear();
  block = block.substr(0, block.find('\0'));  // blocks are padded with zeros
  const size_t key = block.find(kTitleKey);
  if (key == std::string_view::npos) return false;
  std::string_view value = block.substr(key + kTitleKey.size());
  const size_t end = value.find(kValueEnd);
  if (end != std::string_view::npos)
    value = value.substr(0, end);
  else if (!value.empty() && value.back() == '\'')
    value.remove_suffix(1);  // closed without the semicolon
  std::string clean;
  AppendCleanUtf8(value, clean);
  const size_t first = clean.find_first_not_of(' ');
  // A blank title still counts as named, but comes back empty; EndBlock ignores it and the
  // previous title stays.
  if (first == std::string::npos) return true;
  title = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
  return true;
}

void IcyStreamParser::AppendCleanUtf8(std::string_view text, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const size_t length = SequenceLength(s + i, text.size() - i);
    if (length == 0) {
      // Only this one byte is consumed, so a valid sequence right after it is still recognised.
      AppendCodePoint(s[i], out);  // a stray byte, most likely Latin-1 text
      ++i;
    } else if (length == 1) {
      AppendCodePoint(s[i], out);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

}  // namespace cabin
