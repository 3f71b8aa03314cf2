#pragma once
// What of the interface need not be drawn over the window pixel by pixel: full-screen veils (the
// dimming a modal panel lays over everything behind it) folded into what they cover, and quads
// hidden beneath an opaque panel drawn after them left out. Blending is what a software rasteriser
// spends most on here, and a garage with two panels open used to blend about five screens a frame.
//
// A plain veil of colour v and opacity a turns every pixel x beneath it into x (1 - a) + v a. That is
// affine in x, and blending a quad over x and then veiling the result equals blending the quad,
// with its colour veiled, over the veiled x. So each veil can move down the list to the bottom: the
// quads beneath it take on its tint, and what is left is one tint (a scale and an offset) on the 3D
// picture, which the stretch onto the window applies for nothing or one full-screen quad applies.
// A textured quad's colour multiplies its texels, so only a veil without offset (a black one) can
// tint it; a veil with colour over a textured quad stays a quad of its own.
//
// The largest opaque panel drawn is also a hole in everything beneath it, the 3D picture included:
// a modal notice over the garage covers two fifths of the screen, and what lies under it there
// (another panel, the stretched picture) would be drawn only to be overwritten.
#include <cstdint>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

struct UiDrawList;

// A colour channel as the interface draws it: eight bits in the vertex colour.
inline uint8_t UiByte(float v) {
  return static_cast<uint8_t>((v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v) * 255.0f + 0.5f);
}

class UiOverdraw {
 public:
  // Works out the fold for this list (allocates only when the list grows past every earlier one).
  void Build(const UiDrawList& list);

  // Whether quad i is drawn (veils that were folded and quads hidden beneath an opaque panel are
  // not) and the colour it is drawn with.
  bool drawn(size_t i) const { return drawn_[i] != 0; }
  const Vec4& color(size_t i) const { return colors_[i]; }
  // What is left for the 3D picture beneath the whole interface: picture x scale + offset.
  const Vec3& sceneScale() const { return sceneScale_; }
  const Vec3& sceneOffset() const { return sceneOffset_; }
  bool tintsScene() const { return folded_ > 0; }
  // How many full-screen veils were folded away, and how many quads were hidden.
  int folded() const { return folded_; }
  int hidden() const { return hidden_; }

  // The quad that makes the hole (the largest opaque plain rectangle that is drawn), or -1.
  int holeQuad() const { return holeQuad_; }
  // The hole in the pixels of a window the list is drawn on scaled by (sx, sy): the whole pixels
  // that quad covers entirely (x0, y0, x1, y1, whole numbers); empty (x1 <= x0) when there is none.
  Vec4 HolePixels(float sx, float sy) const;

  // True for quad i when it covers the whole screen the list was laid out for with one plain colour,
  // unclipped, and shows at all: a veil whose alpha rounds to 0 in eight bits blends nothing, and
  // the scenes' fades from black end that way (each frame takes a share of what is left, so the
  // alpha never quite reaches 0), which must not keep a tint on the picture for the rest of the scene.
  static bool IsVeil(const UiDrawList& list, size_t i);

 private:
  // Moves the full-screen veils down into the colours of what they cover and the picture's tint.
  void FoldVeils(const UiDrawList& list);
  // Leaves out the quads that an opaque plain quad later in the list covers wholly.
  void HideCovered(const UiDrawList& list);

  std::vector<Vec4> colors_;
  std::vector<uint8_t> drawn_;
  std::vector<Vec4> covers_;  // opaque rectangles above the quad being looked at (x0, y0, x1, y1)
  Vec4 hole_{0.0f};           // in the list's pixels
  int holeQuad_ = -1;
  Vec3 sceneScale_{1.0f};
  Vec3 sceneOffset_{0.0f};
  int folded_ = 0;
  int hidden_ = 0;
};

// `rect` (x0, y0, x1, y1) without what `hole` covers, as at most four rectangles that do not overlap:
// the strips below and above the hole across the whole width, then the pieces left and right of it.
// A rect the hole misses comes back whole, one the hole covers as nothing. Returns how many.
int CutAround(const Vec4& rect, const Vec4& hole, Vec4 pieces[4]);

}  // namespace cabin
