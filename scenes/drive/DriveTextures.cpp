/*
 * Paints each picture pixel by pixel from its coordinates, with row 0 at the top. Colours are
 * worked out as floats and pass through Put, which turns them into bytes. MakeDriveTextures runs
 * the painters in turn and then switches off tiling for the signs and icons. Nothing here keeps
 * state between calls, so the same pictures come out each time.
 */
#include "scenes/drive/DriveTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cabin/render/Texture.h"

namespace {

// A tiny hash so the noise is the same in every run and does not touch the game's random stream.
float Noise(int x, int y, uint32_t salt) {
  // Unsigned arithmetic is needed here: the products overflow and must wrap.
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Only the low 16 bits are kept, giving 0 to 1 with both ends possible. The shifts bring high
  // bits down first, as the low bits of a product depend only on the low bits of its factors.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Clamping comes first because casting an out-of-range float to a byte is undefined. Adding a half
// rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 still ends at 255.
uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(cabin::Texture& t, int x, int y, float r, float g, float b, float a = 1.0f) {
  t.SetPixel(x, y, To8(r), To8(g), To8(b), To8(a));
}

std::shared_ptr<cabin::Texture> Speckle(int size, float base, float spread, float r, float g, float b,
                                        uint32_t salt, const char* name) {
  auto t = cabin::Texture::Create(size, size, name);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Fine noise per pixel plus half as much in blocks of 4 by 4. Together they stray at most
      // 0.75 * spread from the base, so asphalt stays within 0.34 ± 0.0525 before its tint.
      const float n =
          base + spread * (Noise(x, y, salt) - 0.5f) + 0.5f * spread * (Noise(x / 4, y / 4, salt + 7) - 0.5f);
      Put(*t, x, y, n * r, n * g, n * b);
    }
  return t;
}

std::shared_ptr<cabin::Texture> Windows() {
  auto t = cabin::Texture::Create(32, 32, "windows");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The tile stands for 3.2 m, so a pixel is 10 cm: the pane is 1.6 m square and the sill 1.8
      // m wide.
      const bool pane = x >= 8 && x < 24 && y >= 8 && y < 24;
      const bool sill = x >= 7 && x < 25 && y >= 24 && y < 26;
      if (pane) {
        // Brightens from about 0.30 at the pane's lower left to 0.40 at its upper right.
        const float sheen = 0.25f + 0.2f * static_cast<float>(x + (32 - y)) / 64.0f;
        Put(*t, x, y, sheen * 0.8f, sheen * 0.95f, sheen * 1.2f);
      } else if (sill) {
        Put(*t, x, y, 0.75f, 0.75f, 0.75f);
      } else {
        Put(*t, x, y, 0.95f, 0.95f, 0.95f);
      }
    }
  return t;
}

std::shared_ptr<cabin::Texture> Glass() {
  auto t = cabin::Texture::Create(32, 32, "glass");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Bars on the left and top only: when the tile repeats, its neighbours close the other two
      // sides.
      const bool mullion = x < 2 || y < 2;
      const float g = 0.55f + 0.35f * static_cast<float>(y) / 32.0f;
      if (mullion)
        Put(*t, x, y, 0.85f, 0.87f, 0.9f);
      else
        Put(*t, x, y, g * 0.55f, g * 0.75f, g * 0.95f);
    }
  return t;
}

// Blue board with a white rim and a camera glyph: the warning that a speed radar follows.
std::shared_ptr<cabin::Texture> RadarSign() {
  auto t = cabin::Texture::Create(64, 64, "radar sign");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool rim = x < 4 || y < 4 || x >= 60 || y >= 60;
      const bool body = x >= 16 && x < 44 && y >= 26 && y < 44;
      const float dx = static_cast<float>(x) - 30.0f, dy = static_cast<float>(y) - 35.0f;
      const bool lens = dx * dx + dy * dy < 36.0f;
      const bool hood = x >= 22 && x < 34 && y >= 20 && y < 26;
      // The lens is cut out of the white body, so it shows the board's blue.
      if (rim || ((body || hood) && !lens))
        Put(*t, x, y, 1, 1, 1);
      else
        Put(*t, x, y, 0.1f, 0.3f, 0.75f);
    }
  return t;
}

std::shared_ptr<cabin::Texture> DistanceBoard() {
  auto t = cabin::Texture::Create(64, 32, "distance board");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool rim = x < 2 || y < 2 || x >= 62 || y >= 30;
      if (rim)
        Put(*t, x, y, 1, 1, 1);
      else
        Put(*t, x, y, 0.05f, 0.42f, 0.25f);
    }
  return t;
}

// A red warning triangle on transparent ground for the HUD's accident-ahead icon.
std::shared_ptr<cabin::Texture> HazardIcon() {
  auto t = cabin::Texture::Create(64, 64, "hazard icon");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float fy = static_cast<float>(y) - 6.0f;  // apex at the top row 6
      // 0.58 is close to tan 30°, which makes the triangle nearly equilateral. In the last row,
      // 57, half is 51 * 0.58 = 29.58, so columns 2 to 61 are filled.
      const float half = fy * 0.58f;
      const float dx = std::abs(static_cast<float>(x) - 31.5f);
      const bool inside = fy >= 0.0f && y < 58 && dx <= half;
      // Nine pixels sideways is about 7.8 across the slanted edge, which matches the 8 red rows
      // left at the bottom.
      const bool inner = fy >= 12.0f && y < 50 && dx <= half - 9.0f;
      const bool mark = (x >= 29 && x < 35 && ((y >= 24 && y < 40) || (y >= 43 && y < 47)));
      if (!inside)
        Put(*t, x, y, 0, 0, 0, 0);
      else if (inner && !mark)
        Put(*t, x, y, 1, 1, 1);
      else if (inner && mark)
        Put(*t, x, y, 0.1f, 0.1f, 0.1f);
      else
        Put(*t, x, y, 0.9f, 0.1f, 0.1f);
    }
  return t;
}

std::shared_ptr<cabin::Texture> RadarIcon() {
  auto t = cabin::Texture::Create(64, 64, "radar icon");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const bool ring = r < 31.0f && r > 25.0f;
      const bool disc = r <= 25.0f;
      const bool body = x >= 14 && x < 44 && y >= 24 && y < 42;
      const float lx = static_cast<float>(x) - 28.0f, ly = static_cast<float>(y) - 33.0f;
      const bool lens = lx * lx + ly * ly < 30.0f;
      // Both the flash and the body lie wholly within radius 25, so the red ring never cuts into
      // the glyph.
      const bool flash = x >= 46 && x < 52 && y >= 26 && y < 32;
      if (r >= 31.0f)
        Put(*t, x, y, 0, 0, 0, 0);
      else if (ring)
        Put(*t, x, y, 0.9f, 0.1f, 0.1f);
      else if (disc && ((body && !lens) || flash))
        Put(*t, x, y, 0.1f, 0.1f, 0.1f);
      else
        Put(*t, x, y, 1, 1, 1);
    }
  return t;
}

}  // namespace

DriveTextures MakeDriveTextures() {
  DriveTextures t;
  // The salts keep the three patterns apart. Speckle also uses salt + 7, so 1 to 3 and 8 to 10 are
  // taken.
  t.asphalt = Speckle(128, 0.34f, 0.07f, 1.0f, 1.0f, 1.05f, 1, "asphalt");
  t.grass = Speckle(64, 0.8f, 0.3f, 0.45f, 0.7f, 0.3f, 2, "grass");
  t.paving = Speckle(64, 0.85f, 0.15f, 0.9f, 0.88f, 0.84f, 3, "paving");
  t.windows = Windows();
  t.glass = Glass();
  t.radarSign = RadarSign();
  t.distanceBoard = DistanceBoard();
  t.hazardIcon = HazardIcon();
  t.radarIcon = RadarIcon();
  // If these wrapped, filtering at the border would blend in the opposite edge.
  t.radarSign->repeat = t.distanceBoard->repeat = t.hazardIcon->repeat = t.radarIcon->repeat = false;
  return t;
}
