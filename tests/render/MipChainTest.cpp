// The mipmap levels made on the CPU: their rounding (across each row first, then down, each halving
// rounded up), sides of one, and, on the software rasteriser, texel for texel the levels its own
// mipmap making gives, both made directly and through the renderer's texture cache.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cabin/render/Texture.h"
#include "render/MipChain.h"
#include "render/OffscreenWindow.h"
#include "render/gl/GlTextureCache.h"

using namespace cabin;

namespace {

std::vector<uint8_t> Noise(int width, int height, unsigned seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::mt19937 random(seed);
  for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() & 255u);
  return pixels;
}

TEST(MipChainTest, EachTexelHalvesAcrossThenDownRoundingUp) {
  struct Case {
    int width, height;
    std::vector<uint8_t> level;  // one channel shown; the four channels are the same
    std::vector<uint8_t> below;
  };
  const Case cases[] = {
      // 0 1 / 0 3: across 1 and 2, down 2. Down first would give 1, the rounded mean 1.
      {2, 2, {0, 1, 0, 3}, {2}},
      {2, 2, {255, 255, 255, 255}, {255}},
      {2, 2, {0, 0, 0, 1}, {1}},
      // A side of one stays one: the row is halved, then halved with itself.
      {4, 1, {10, 11, 200, 0}, {11, 100}},
      {1, 4, {10, 11, 200, 0}, {11, 100}},
      {1, 1, {77}, {77}},
      {4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::vector<uint8_t> rgba;
    for (uint8_t v : c.level) rgba.insert(rgba.end(), {v, v, v, v});
    std::vector<uint8_t> out;
    mip::Halve(rgba, c.width, c.height, out);
    ASSERT_EQ(out.size(), c.below.size() * 4);
    for (size_t i = 0; i < c.below.size(); ++i)
      for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ(out[i * 4 + ch], c.below[i]) << "texel " << i << " channel " << ch;
  }
  EXPECT_TRUE(mip::Halvable(64, 32));
  EXPECT_TRUE(mip::Halvable(1, 1));
  EXPECT_FALSE(mip::Halvable(96, 160));
  EXPECT_FALSE(mip::Halvable(0, 8));
}

// Each channel on its own, over every value a byte can take, with neighbours that differ in every
// channel: no channel's rounding may reach into the next.
TEST(MipChainTest, ChannelsHalveApartFromEachOther) {
  for (const auto& [width, height] : {std::pair{8, 4}, std::pair{64, 64}, std::pair{2, 32}}) {
    const std::vector<uint8_t> level = Noise(width, height, static_cast<unsigned>(width * 131 + height));
    std::vector<uint8_t> out;
    mip::Halve(level, width, height, out);
    const int w = width / 2;
    ASSERT_EQ(out.size(), static_cast<size_t>(w * (height / 2) * 4));
    const auto at = [&](int x, int y, int ch) {
      return int{level[static_cast<size_t>((y * width + x) * 4 + ch)]};
    };
    for (int y = 0; y < height / 2; ++y)
      for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          const int top = (at(2 * x, 2 * y, ch) + at(2 * x + 1, 2 * y, ch) + 1) >> 1;
          const int bottom = (at(2 * x, 2 * y + 1, ch) + at(2 * x + 1, 2 * y + 1, ch) + 1) >> 1;
          ASSERT_EQ(out[static_cast<size_t>((y * w + x) * 4 + ch)], (top + bottom + 1) >> 1)
              << width << "x" << height << " texel " << x << "," << y << " channel " << ch;
        }
  }
}

bool SoftwareRasteriser() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer && std::string(renderer).find("llvmpipe") != std::string::npos;
}

// Every level of the bound texture, read back.
std::vector<std::vector<uint8_t>> Levels(int width, int height) {
  std::vector<std::vector<uint8_t>> levels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    levels.push_back(std::move(pixels));
    if (width == 1 && height == 1) return levels;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
}

TEST(MipChainTest, LevelsAreTheSoftwareRasterisersOwn) {
  if (!rendertest::OffscreenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
  if (!SoftwareRasteriser()) GTEST_SKIP() << "another driver makes its mipmaps its own way";
  GlTextureCache cache;
  for (const auto& [width, height] : {std::pair{64, 64}, {128, 32}, {8, 64}, {1024, 16}, {1, 8}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const std::vector<uint8_t> pixels = Noise(width, height, static_cast<unsigned>(width * 7 + height));
    GLuint driverMade = 0;
    glGenTextures(1, &driverMade);
    glBindTexture(GL_TEXTURE_2D, driverMade);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const auto expected = Levels(width, height);
    glDeleteTextures(1, &driverMade);

    // Halved here level by level...
    std::vector<uint8_t> level = pixels, below;
    int w = width, h = height;
    for (size_t i = 1; i < expected.size(); ++i) {
      mip::Halve(level, w, h, below);
      w = std::max(w / 2, 1);
      h = std::max(h / 2, 1);
      EXPECT_TRUE(below == expected[i]) << "level " << i << " differs";
      level.swap(below);
    }
    // ... and as the texture cache uploads a bilinear picture.
    auto texture = Texture::Create(width, height, "noise");
    texture->pixels = pixels;
    glBindTexture(GL_TEXTURE_2D, cache.Get(texture));
    EXPECT_TRUE(Levels(width, height) == expected) << "the cache's levels differ";
  }
}

}  // namespace
