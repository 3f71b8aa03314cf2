/*
 * Supplies the game's random numbers from two separate streams. SceneryRange draws from its own
 * state, so adding or removing scenery does not shift the sequence behind the other functions.
 * InitState seeds both from one number.
 */
#include "cabin/Random.h"

namespace cabin {
namespace {
// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
using State = uint64_t[4];
// Usable before InitState; the state must not be all zeros, since the generator would then stay at
// zero.
State state = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
State sceneryState = {0x2545F4914F6CDD1Dull, 0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull,
                      0x9E3779B97F4A7C15ull};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next(State& s) {
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

uint64_t Next() { return Next(state); }

// Steps a counter and mixes it for each word, so that even neighbouring seeds give unrelated
// states.
void Seed(State& out, uint64_t seed) {
  uint64_t x = seed;
  for (auto& word : out) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

float Unit(uint64_t bits) {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(bits >> 40) / 16777215.0f;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  Seed(state, seed);
  Seed(sceneryState, seed ^ 0x5CE7E4D5C3A1B2F0ull);
}

int Random::Range(int min, int maxExclusive) {
  // An empty range uses up no random number.
  if (maxExclusive <= min) return min;
  // Widened first, because the span from a large negative min to a large positive max does not fit
  // an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::value() { return Unit(Next()); }

float Random::SceneryRange(float min, float maxInclusive) {
  return min + (maxInclusive - min) * Unit(Next(sceneryState));
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

Vec3 Random::insideUnitSphere() {
  // Retries until a point of the cube falls inside the sphere, about 52% of the time, so the
  // number of draws varies.
  for (;;) {
    const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace cabin
