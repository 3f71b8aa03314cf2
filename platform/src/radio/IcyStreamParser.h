#pragma once
// Takes an ICY stream apart: after every `metaInterval` audio bytes the server puts one length byte
// (n, the block is 16·n bytes) and that many bytes of metadata text such as
// "StreamTitle='Artist - Song';StreamUrl='…';". Everything about the input is untrusted: any byte
// sequence, any interval from 1 to kMaxInterval, blocks of the greatest length, titles without
// quotes or terminator, broken UTF-8. The parser keeps a fixed buffer and never allocates per byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cabin {

class IcyStreamParser {
 public:
  static constexpr size_t kMaxInterval = 1 << 20;
  static constexpr size_t kMaxBlock = 255 * 16;

  // 0: the stream carries no metadata, every byte is audio.
  explicit IcyStreamParser(size_t metaInterval) : interval_(metaInterval), audioLeft_(metaInterval) {}

  // Moves the audio bytes of `in` to the front of `in` (in order) and returns how many there are;
  // metadata blocks are taken out and parsed on the way.
  size_t Split(uint8_t* in, size_t size);

  // A new title since the last call (the text of the latest StreamTitle that differed).
  bool TakeTitle(std::string& out);

  // The StreamTitle value of one metadata block, made safe to show: valid UTF-8 (stray bytes read as
  // Latin-1), control characters as spaces, trimmed. False when the block names no title.
  static bool ParseStreamTitle(std::string_view block, std::string& title);
  // Appends text as valid UTF-8: well-formed sequences as they are, every other byte as Latin-1.
  static void AppendCleanUtf8(std::string_view text, std::string& out);

 private:
  void EndBlock();

  size_t interval_;
  size_t audioLeft_;      // audio bytes before the next length byte
  size_t blockLeft_ = 0;  // metadata bytes still to come in this block
  size_t blockSize_ = 0;
  std::array<char, kMaxBlock> block_{};
  std::string title_;
  bool fresh_ = false;
};

}  // namespace cabin
