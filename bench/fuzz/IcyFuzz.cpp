// Fuzzes the radio's ICY stream parser with random and mutated streams: every input is split in
// random pieces, and the audio that comes out must be exactly what a plain byte-by-byte reading of
// the ICY layout gives, and every title must be clean UTF-8 of bounded length. Exits 1 on the first
// input that breaks a rule (printing its seed), 0 after all of them.
//
//   cabin_icy_fuzz [--inputs N] [--seed S]      (default 1000000 inputs)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "radio/IcyStreamParser.h"

namespace {

using cabin::IcyStreamParser;

const char* const kSeeds[] = {
    "StreamTitle='Artist - Song';StreamUrl='http://x/';",
    "StreamTitle='';",
    "StreamTitle='Rock 'n' Roll';",
    "StreamTitle='\xc3\xa7\xc4\x9f\xc4\xb1\xc5\x9f \xe4\xb8\xad\xe6\x96\x87';",
    "StreamTitle='no end",
    "StreamTitle=",
    "StreamUrl='x';StreamTitle='second';",
};

// The audio bytes of an ICY stream, read one byte at a time with nothing clever.
std::vector<uint8_t> ReferenceAudio(const std::vector<uint8_t>& stream, size_t interval) {
  if (interval == 0) return stream;
  std::vector<uint8_t> audio;
  size_t i = 0;
  while (i < stream.size()) {
    for (size_t k = 0; k < interval && i < stream.size(); ++k) audio.push_back(stream[i++]);
    if (i >= stream.size()) break;
    const size_t block = static_cast<size_t>(stream[i++]) * 16;
    i += block;
  }
  return audio;
}

void AddBlock(std::mt19937& random, std::vector<uint8_t>& stream) {
  std::string text;
  const unsigned kind = random() % 4;
  if (kind == 0) {
    text.resize(random() % (IcyStreamParser::kMaxBlock + 1));
    for (char& c : text) c = static_cast<char>(random());
  } else {
    text = kSeeds[random() % (sizeof kSeeds / sizeof kSeeds[0])];
    if (kind == 2)
      text.insert(13 % (text.size() + 1), std::string(random() % 4000, static_cast<char>(random())));
    const size_t flips = random() % 6;
    for (size_t f = 0; f < flips && !text.empty(); ++f)
      text[random() % text.size()] = static_cast<char>(random());
  }
  text.resize(std::min<size_t>(IcyStreamParser::kMaxBlock, (text.size() + 15) / 16 * 16), '\0');
  stream.push_back(static_cast<uint8_t>(text.size() / 16));
  stream.insert(stream.end(), text.begin(), text.end());
}

bool CheckTitle(const std::string& title, unsigned long long seed) {
  std::string clean;
  IcyStreamParser::AppendCleanUtf8(title, clean);
  if (clean != title || title.size() > 2 * IcyStreamParser::kMaxBlock) {
    std::fprintf(stderr, "icy fuzz: input %llu gave a title that is not clean UTF-8\n", seed);
    return false;
  }
  return true;
}

bool RunOne(unsigned long long seed) {
  std::mt19937 random(static_cast<unsigned>(seed));
  const size_t intervals[] = {0, 1, 2, 16, 255, 8192, 16000};
  const size_t interval = random() % 3 == 0 ? 1 + random() % 64 : intervals[random() % 7];
  std::vector<uint8_t> stream;
  const size_t blocks = random() % 6;
  for (size_t b = 0; b <= blocks; ++b) {
    const size_t audio = interval == 0 ? random() % 512 : interval;
    for (size_t k = 0; k < audio; ++k) stream.push_back(static_cast<uint8_t>(random()));
    if (interval != 0 && random() % 8 != 0) AddBlock(random, stream);
  }
  if (random() % 4 == 0 && !stream.empty()) stream.resize(random() % stream.size());  // cut off anywhere

  IcyStreamParser parser(interval);
  std::vector<uint8_t> audio;
  std::vector<uint8_t> piece;
  std::string title;
  for (size_t at = 0; at < stream.size();) {
    const size_t n = std::min(stream.size() - at, 1 + static_cast<size_t>(random() % 700));
    piece.assign(stream.begin() + static_cast<std::ptrdiff_t>(at),
                 stream.begin() + static_cast<std::ptrdiff_t>(at + n));
    const size_t kept = parser.Split(piece.data(), piece.size());
    if (kept > n) return false;
    audio.insert(audio.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(kept));
    at += n;
    if (parser.TakeTitle(title) && !CheckTitle(title, seed)) return false;
  }
  if (audio != ReferenceAudio(stream, interval)) {
    std::fprintf(stderr, "icy fuzz: input %llu lost or kept the wrong audio bytes\n", seed);
    return false;
  }
  // The block parser on its own, straight from random bytes.
  std::string block(random() % (IcyStreamParser::kMaxBlock + 1), '\0');
  for (char& c : block) c = static_cast<char>(random());
  if (random() % 2)
    block.replace(0, std::min<size_t>(13, block.size()), "StreamTitle='", 0,
                  std::min<size_t>(13, block.size()));
  IcyStreamParser::ParseStreamTitle(block, title);
  return CheckTitle(title, seed);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long inputs = 1000000, seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--inputs") == 0) inputs = std::strtoull(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  for (unsigned long long n = 0; n < inputs; ++n)
    if (!RunOne(seed * 1000003ULL + n)) return 1;
  std::printf("icy fuzz: %llu inputs, no fault\n", inputs);
  return 0;
}
