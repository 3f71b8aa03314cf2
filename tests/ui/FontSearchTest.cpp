// The fonts are found on a worker started at launch and their files read into memory once: the
// faces opened from those bytes must draw every glyph exactly as a face opened from the file does.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cabin/ui/Fonts.h"
#include "ui/FontAtlas.h"

using namespace cabin;

namespace {

// The glyph's coverage as SDL_ttf draws it from the file, cut to its inked box as the atlas keeps it.
std::vector<uint8_t> FromTheFile(const std::string& file, uint32_t codepoint, int pixelSize, int& width,
                                 int& height) {
  std::vector<uint8_t> alpha;
  width = height = 0;
  TTF_Font* face = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
  if (!face) return alpha;
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (drawn) SDL_FreeSurface(drawn);
  if (s) {
    SDL_LockSurface(s);
    const auto at = [s](int x, int y) {
      uint32_t px;
      std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x * 4, 4);
      return static_cast<uint8_t>(px >> 24);
    };
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) alpha.push_back(at(x, y));
    width = std::max(x1 - x0 + 1, 0);
    height = std::max(y1 - y0 + 1, 0);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(face);
  return alpha;
}

TEST(FontSearchTest, GlyphsFromTheFontReadIntoMemoryAreTheFilesOwn) {
  StartFindingFonts();  // does nothing if an earlier test already opened the fonts
  StartFindingFonts();
  FontAtlas& atlas = FontAtlas::Instance();
  if (!atlas.available()) GTEST_SKIP() << "no font installed";
  const std::string latin = atlas.fontFiles().front();
  for (const int size : {13, 32, 80})
    for (const uint32_t codepoint : {static_cast<uint32_t>('g'), 0x011Fu, static_cast<uint32_t>('W')}) {
      SCOPED_TRACE("U+" + std::to_string(codepoint) + " at " + std::to_string(size));
      const Glyph g = atlas.GetGlyph(codepoint, size);
      ASSERT_TRUE(g.present);
      ASSERT_EQ(g.font, 0);
      int width = 0, height = 0;
      const std::vector<uint8_t> expected = FromTheFile(latin, codepoint, size, width, height);
      ASSERT_EQ(g.width, width);
      ASSERT_EQ(g.height, height);
      const Texture& t = *atlas.texture();
      std::vector<uint8_t> kept;
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          kept.push_back(t.pixels[(static_cast<size_t>(g.atlasY + y) * t.width + g.atlasX + x) * 4 + 3]);
      EXPECT_TRUE(kept == expected) << "the glyph differs from the one drawn from the file";
    }
}

}  // namespace
