#pragma once
// UTF-8 decoding for text layout. Malformed bytes come out as U+FFFD, one per bad byte, so a broken
// string still lays out and never reads past its end.
#include <cstdint>
#include <string_view>
#include <vector>

namespace cabin {

// Replaces out with the code points of text (keeps out's capacity).
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

// Chinese, Japanese and Korean characters and their punctuation: lines may break before and after them.
bool IsCjk(uint32_t codepoint);

}  // namespace cabin
