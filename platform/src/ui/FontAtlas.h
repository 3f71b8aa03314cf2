#pragma once
// The UI's glyphs: fonts found through fontconfig (a sans-serif face for Latin and Turkish, then one
// that covers Chinese), opened with SDL_ttf at each pixel size in use, and every glyph drawn once into
// one shared atlas texture (white, coverage in alpha). The atlas grows as glyphs arrive and starts
// afresh when it is full at its largest size; generation() changes then, and every cached layout
// must look its glyphs up again.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cabin/render/Texture.h"

namespace cabin {

struct Glyph {
  bool present = false;  // some font has it
  uint8_t font = 0;      // which font drew it (kerning only applies within one font)
  int atlasX = 0;        // bitmap in the atlas, pixels; zero size for blanks
  int atlasY = 0;
  int width = 0;
  int height = 0;
  float left = 0.0f;     // bitmap left edge right of the pen, pixels
  float top = 0.0f;      // bitmap top edge above the baseline, pixels
  float advance = 0.0f;  // pen movement, pixels
};

class FontAtlas {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 160;
  static constexpr int kMaxAtlasSize = 2048;

  static FontAtlas& Instance();

  // Whether any font was found (text measures as zero otherwise).
  bool available();
  const std::vector<std::string>& fontFiles();

  // The glyph at a pixel size (clamped to kMinPixelSize..kMaxPixelSize); drawn into the atlas on
  // first use. A character no font has comes back not present, with no size.
  Glyph GetGlyph(uint32_t codepoint, int pixelSize);
  float Kerning(const Glyph& a, uint32_t first, const Glyph& b, uint32_t second, int pixelSize);
  // Of the first font, pixels.
  float Ascent(int pixelSize);
  float LineHeight(int pixelSize);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  uint32_t generation() const { return generation_; }
  // Moves on whenever the atlas grows or starts afresh, the two changes that make a mesh built from
  // its glyphs stale (a new size moves every uv). Kept with the class, so asking costs one read.
  static uint32_t reshapes() { return reshapes_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  static int ClampPixelSize(int pixelSize);

 private:
  struct Face {
    int font;
    int pixelSize;
    void* handle;  // TTF_Font
  };
  struct Shelf {
    int y;
    int height;
    int x;
  };
  FontAtlas();
  void Open();
  void* FaceFor(int font, int pixelSize);
  bool Pack(int width, int height, int& x, int& y);
  bool Grow();
  void Clear();
  Glyph Render(uint32_t codepoint, int pixelSize);

  bool opened_ = false;
  std::vector<std::string> files_;
  std::vector<int> faceIndex_;  // face inside a collection file
  // Each file's bytes, read once (faces open from memory); empty where it could not be read.
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> fileBytes_;
  std::vector<Face> faces_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, bool> reportedMissing_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::shared_ptr<Texture> texture_;
  uint32_t generation_ = 1;
  static inline uint32_t reshapes_ = 0;
};

}  // namespace cabin
