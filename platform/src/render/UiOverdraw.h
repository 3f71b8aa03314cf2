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
#include <cstdint>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

struct UiDrawList;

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

  // True for quad i when it covers the whole screen the list was laid out for with one plain colour,
  // unclipped.
  static bool IsVeil(const UiDrawList& list, size_t i);

 private:
  // Leaves out the quads that an opaque plain quad later in the list covers wholly.
  void HideCovered(const UiDrawList& list);

  std::vector<Vec4> colors_;
  std::vector<uint8_t> drawn_;
  std::vector<Vec4> covers_;  // opaque rectangles above the quad being looked at (x0, y0, x1, y1)
  Vec3 sceneScale_{1.0f};
  Vec3 sceneOffset_{0.0f};
  int folded_ = 0;
  int hidden_ = 0;
};

}  // namespace cabin
