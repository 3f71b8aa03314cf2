// The paint's stored form: exact bytes, exact round trip, and what a damaged value gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "cabin/PersistentStore.h"
#include "road/ColorValue.h"
#include "road/ProfileStore.h"
#include "store/StoreTestSupport.h"

namespace {

// The colour takes 17 bytes: one type byte, here 0, then four little-endian floats. Base64 turns
// 17 bytes into six groups of four characters, the last padded with one =, so the length is 24
// whatever the channels hold.
TEST(ColorValue, OpaqueBlackIsTheKnownTwentyFourCharacters) {
  // 00 | 00000000 00000000 00000000 0000803F
  EXPECT_EQ(ColorValue::Encode({0, 0, 0, 1}), "AAAAAAAAAAAAAAAAAAAAgD8=");
  EXPECT_EQ(ColorValue::Encode({0.25f, 0.5f, 0.75f, 1}).size(), 24u);
}

TEST(ColorValue, EveryFloatComesBackBitForBit) {
  // The smallest denormal would be lost if any step on the way flushed it to zero or rounded it.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const cabin::Vec4 cases[] = {
      {0.1f, 0.2f, 0.3f, 0.4f}, {1.0f / 3.0f, -0.0f, 1e-30f, 123456.789f}, {tiny, -tiny, 0.999999f, 2.0f}};
  for (const cabin::Vec4& c : cases) {
    const cabin::Vec4 back = ColorValue::Decode(ColorValue::Encode(c), "carcol");
    // Bits are compared, not values: == would accept 0.0 where -0.0 went in.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(std::bit_cast<uint32_t>(back[i]), std::bit_cast<uint32_t>(c[i])) << "channel " << i;
  }
}

TEST(ColorValue, DamagedValuesGiveNothingAndSayWhy) {
  storetest::TempDir dir;
  storetest::LogCapture log(dir.path());
  struct Case {
    const char* text;
    const char* line;  // expected log line, or "" for none
  } cases[] = {
      {"AAAAAAAAAAAA", ""},                                         // 9 bytes: type byte and two floats
      {"AAAAAAAAAAAAAAA=", "Corrupt preference file for carcol"},   // 11 bytes: a float cut short
      {"AQAAAAAAAAAAAAAAAAAAgD8=", "carcol is not a Float array"},  // type byte 1
      {"not base64!!", "Corrupt preference file for carcol"},
      {"", "Corrupt preference file for carcol"},
  };
  for (const Case& c : cases) {
    // The capture still holds the lines of earlier cases, so each case is judged by how many lines
    // it adds.
    const size_t before = log.Lines().size();
    EXPECT_EQ(ColorValue::Decode(c.text, "carcol"), cabin::Vec4(0.0f)) << c.text;
    const auto lines = log.Lines();
    if (*c.line) {
      // Fatal on purpose: back() on an empty list would be undefined.
      ASSERT_EQ(lines.size(), before + 1) << c.text;
      EXPECT_EQ(lines.back(), c.line);
    } else {
      EXPECT_EQ(lines.size(), before) << c.text;
    }
  }
}

TEST(ColorValue, ThroughTheProfileAMissingKeyIsTransparentBlack) {
  storetest::TempDir dir;
  auto store = cabin::PersistentStore::Open((dir.path() / "p.sqlite").string());
  // SetCurrent gets a bare pointer while this test keeps ownership, so it is cleared at the end,
  // before the store goes out of scope.
  cabin::PersistentStore::SetCurrent(store.get());
  // Alpha is 0 as well, which tells a missing colour from a stored opaque black.
  EXPECT_EQ(ColorValue::Read(ProfileKey::carcol), cabin::Vec4(0.0f));
  ColorValue::Write(ProfileKey::carcol, {0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_EQ(ProfileStore::GetString(ProfileKey::carcol).size(), 24u);
  EXPECT_EQ(ColorValue::Read(ProfileKey::carcol), cabin::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  cabin::PersistentStore::SetCurrent(nullptr);
}

}  // namespace
