/*
 * Paints a city's picture into a new 256 by 128 texture, using only the city's colours, its
 * landmark text and a random stream seeded from its index. DrawCityPicture runs the layers from
 * back to front, and each one paints over what is already there, so their order decides what stays
 * visible. All of them draw through Canvas, which clips at the edges. The backdrop and the skyline
 * share one Dice, so an extra draw in the first changes the houses of the second.
 */
#include "road/CityPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cabin/render/Texture.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr int kHorizon = 88;  // row of the horizon, from the top

using cabin::Vec3;

// The picture's own little random stream, so a city looks the same whatever the game's seed.
class Dice {
 public:
  // The multiplication spreads neighbouring seeds far apart. The added constant keeps seed 0 off
  // state 0, which the shifts in Next could never leave.
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // hi itself is never drawn: Range(0, 3) gives 0, 1 or 2. hi must be above lo, as an equal pair
  // would divide by zero.
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo)); }

 private:
  uint32_t state_;
};

class Canvas {
 public:
  explicit Canvas(cabin::Texture& t) : t_(t) {}
  // Pixels off the texture are dropped, so shapes may run over the edge, as the last house of the
  // skyline can. Colours are clamped and rounded: 0.5 becomes 128.
  void Put(int x, int y, const Vec3& c) {
    if (x < 0 || y < 0 || x >= t_.width || y >= t_.height) return;
    const auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    t_.SetPixel(x, y, to8(c.x), to8(c.y), to8(c.z));
  }
  // x1 and y1 are exclusive, so Rect(0, y, kWidth, y + 1, c) fills exactly one row.
  void Rect(int x0, int y0, int x1, int y1, const Vec3& c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
  void Disc(float cx, float cy, float r, const Vec3& c) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
  }
  // Fills each column from the given height down to the horizon.
  template <typename HeightAt>
  void Silhouette(HeightAt top, int bottom, const Vec3& c) {
    // A top at or below bottom leaves the column empty; the snow in DrawBackdrop relies on this.
    for (int x = 0; x < kWidth; ++x)
      for (int y = std::max(0, top(x)); y < bottom; ++y) Put(x, y, c);
  }

 private:
  cabin::Texture& t_;
};

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

void DrawSky(Canvas& c, const CityEntry& city) {
  const Vec3 top = city.sky * 0.7f;
  const Vec3 low = Mix(city.sky, Vec3(1.0f), 0.35f);
  for (int y = 0; y < kHorizon; ++y)
    c.Rect(0, y, kWidth, y + 1, Mix(top, low, static_cast<float>(y) / kHorizon));
  c.Disc(200.0f, 26.0f, 11.0f, Mix(Vec3(1.0f, 0.95f, 0.75f), city.sky, 0.15f));
}

void DrawGround(Canvas& c, const CityEntry& city) {
  const bool water = city.landmark == "sea" || city.landmark == "lake";
  for (int y = kHorizon; y < kHeight; ++y) {
    const float t = static_cast<float>(y - kHorizon) / (kHeight - kHorizon);
    Vec3 colour = Mix(city.ground, city.ground * 0.6f, t);
    if (water && (y % 5 == 0)) colour = Mix(colour, Vec3(1.0f), 0.25f);
    // Bands of four rows: 88 to 91 are tinted, 92 to 95 stay plain, and so on.
    if (city.landmark == "fields" && ((y / 4) % 2 == 0)) colour = Mix(colour, Vec3(0.9f, 0.8f, 0.3f), 0.4f);
    c.Rect(0, y, kWidth, y + 1, colour);
  }
}

void DrawBackdrop(Canvas& c, const CityEntry& city, Dice& dice) {
  if (city.landmark == "mountains" || city.landmark == "hills") {
    const float height = city.landmark == "mountains" ? 46.0f : 22.0f;
    // Moves the ridge sideways so that cities with the same landmark differ. Only hills and
    // mountains take this draw.
    const float phase = static_cast<float>(dice.Range(0, 100));
    const Vec3 far = Mix(city.sky * 0.55f, city.ground, 0.4f);
    c.Silhouette(
        [&](int x) {
          const float fx = static_cast<float>(x);
          // The two waves add up to at most 1.35 times height: 62 rows for mountains, so the
          // highest peak reaches row 26, and 29 rows for hills.
          const float ridge = std::abs(std::sin((fx + phase) * 0.021f)) * height +
                              std::abs(std::sin((fx + phase) * 0.057f)) * height * 0.35f;
          return kHorizon - static_cast<int>(ridge);
        },
        kHorizon, far);
    if (city.landmark == "mountains")  // snow on the peaks
      c.Silhouette(
          [&](int x) {
            const float fx = static_cast<float>(x);
            // Must stay the same formula as the ridge above, or the snow would come away from the
            // peaks.
            const float ridge = std::abs(std::sin((fx + phase) * 0.021f)) * height +
                                std::abs(std::sin((fx + phase) * 0.057f)) * height * 0.35f;
            // With height 46 only ridges above 41.4 get snow, from their top down to row 48, since
            // bottom is 88 - 39 = 49. Other columns return kHeight, which lies below bottom and
            // paints nothing.
            return ridge > height * 0.9f ? kHorizon - static_cast<int>(ridge) : kHeight;
          },
          kHorizon - static_cast<int>(height * 0.85f), Vec3(0.95f, 0.96f, 1.0f));
  }
}

void DrawSkyline(Canvas& c, const CityEntry& city, Dice& dice) {
  const bool small = city.landmark == "fields" || city.landmark == "saltflat" ||
                     city.landmark == "mountains" || city.landmark == "hills";
  // Exclusive like the bound of any Range: houses are 6 to 15 rows high in small places and 6 to
  // 39 elsewhere.
  const int tallest = small ? 16 : 40;
  const Vec3 wall = Mix(city.sky * 0.35f, Vec3(0.2f, 0.22f, 0.28f), 0.5f);
  const Vec3 lit(1.0f, 0.88f, 0.55f);
  for (int x = dice.Range(0, 6); x < kWidth;) {
    const int w = dice.Range(10, 22);
    const int h = dice.Range(6, tallest);
    const Vec3 shade = wall * (0.8f + 0.05f * static_cast<float>(dice.Range(0, 6)));
    // One column less than w, so even houses with no extra gap stay apart.
    c.Rect(x, kHorizon - h, x + w - 1, kHorizon, shade);
    // Windows are 2 by 2 on a grid of 4, and about two in three are lit. The bounds keep them off
    // the roof, the side walls and the horizon row.
    for (int wy = kHorizon - h + 3; wy < kHorizon - 2; wy += 4)
      for (int wx = x + 2; wx < x + w - 3; wx += 4)
        if (dice.Range(0, 3) != 0) c.Rect(wx, wy, wx + 2, wy + 2, lit);
    x += w + dice.Range(0, small ? 30 : 4);
  }
}

// Hills, mountains, fields and any unknown text match no branch and add nothing here.
void DrawLandmark(Canvas& c, const CityEntry& city) {
  const Vec3 stone = Mix(city.sky * 0.3f, Vec3(0.15f), 0.5f);
  const Vec3 accent(0.95f, 0.95f, 0.92f);
  const std::string& l = city.landmark;
  if (l == "tower") {
    c.Rect(120, 20, 126, kHorizon, stone);
    c.Disc(123.0f, 24.0f, 7.0f, stone);
    c.Rect(122, 8, 124, 20, accent);
  } else if (l == "dome") {
    c.Disc(128.0f, 66.0f, 20.0f, stone);
    // Covers the lower half of the disc, whose columns 108 to 148 it matches, so only the upper
    // half shows as a dome.
    c.Rect(108, 66, 149, kHorizon, stone);
    for (int x : {96, 156}) {
      c.Rect(x, 30, x + 4, kHorizon, stone);
      c.Rect(x + 1, 24, x + 3, 30, accent);
    }
  } else if (l == "bridge") {
    c.Rect(0, 74, kWidth, 77, stone);
    for (int x : {70, 186}) c.Rect(x, 40, x + 5, kHorizon, stone);
    for (int x = 0; x < kWidth; ++x) {
      // Distance to the nearer pylon; the pylons are 5 wide from 70 and 186, hence the centres
      // 72.5 and 188.5.
      const float d = std::min(std::abs(x - 72.5f), std::abs(x - 188.5f));
      // The cable hangs as a parabola from row 40 at the pylons. At x = 102, d is 29.5 and the row
      // 47; the cap of 34 stops it at row 74, the top of the deck.
      const int y = 40 + static_cast<int>(std::min(34.0f, d * d * 0.009f));
      c.Put(x, y, accent);
    }
  } else if (l == "castle") {
    c.Rect(96, 48, 160, kHorizon, stone);
    for (int x = 96; x < 160; x += 8) c.Rect(x, 42, x + 4, 48, stone);
    c.Rect(120, 64, 136, kHorizon, city.sky * 0.3f);
  } else if (l == "factory") {
    for (int x : {60, 80, 170}) {
      c.Rect(x, 36, x + 6, kHorizon, stone);
      c.Disc(x + 8.0f, 30.0f, 6.0f, Mix(accent, city.sky, 0.4f));
    }
  } else if (l == "sea" || l == "lake") {
    for (int y = 0; y < 14; ++y) c.Rect(156, 84 + y, 157 + y * 3 / 4, 85 + y, accent);  // a sail on the water
    c.Rect(150, 98, 170, 101, stone);
  } else if (l == "saltflat") {
    c.Rect(0, kHorizon, kWidth, kHorizon + 2, accent);
  }
}

}  // namespace

std::shared_ptr<cabin::Texture> DrawCityPicture(const CityEntry& city, int index) {
  auto texture = cabin::Texture::Create(kWidth, kHeight, "city:" + city.name);
  texture->repeat = false;
  Canvas canvas(*texture);
  Dice dice(static_cast<uint32_t>(index + 1));
  DrawSky(canvas, city);
  DrawBackdrop(canvas, city, dice);
  DrawGround(canvas, city);
  DrawSkyline(canvas, city, dice);
  DrawLandmark(canvas, city);
  return texture;
}
