#pragma once
// What the user interface draws this frame: textured, tinted quads in screen pixels, back to front.
// The UI rebuilds the list from the active canvases whenever the renderer asks for it; the renderer
// draws it over the 3D image with straight-alpha blending (src_alpha, one_minus_src_alpha), no depth.
#include <vector>

#include "cabin/Math.h"

namespace cabin {

struct Texture;

// One quad. Corners are in pixels, origin bottom-left, y up, in the order bottom-left, bottom-right,
// top-right, top-left of the element (already rotated, so they need not be axis-aligned). Draw it as
// the triangles (0,1,2) and (0,2,3); fills and glyph runs may pass a triangle as a quad whose corners
// 2 and 3 coincide.
struct UiQuad {
  Vec2 corners[4];
  // Texture coordinates per corner in the texture's stored order: (0,0) is the first pixel of row 0
  // (the top of a loaded picture), v grows down the rows, (1,1) the last pixel of the last row. So a
  // texture uploaded row 0 first takes these as GL texcoords unchanged.
  Vec2 uvs[4];
  Vec4 color{1.0f};                  // RGBA 0..1, straight alpha; multiplies the texel
  const Texture* texture = nullptr;  // null: plain white; valid until the next build
  int clip = -1;                     // index into UiDrawList::clips; -1 draws on the whole screen
};

struct UiDrawList {
  int screenWidth = 0;  // pixels the list was laid out for
  int screenHeight = 0;
  std::vector<UiQuad> quads;  // drawing order: first drawn first (at the back)
  std::vector<Vec4> clips;    // scissor rects x0, y0, x1, y1 in pixels, same origin as the corners

  // Keeps the capacity, so rebuilding a list of the same size allocates nothing.
  void Clear() {
    quads.clear();
    clips.clear();
  }
};

// Lays out every active canvas of the current world for a screen of this size and returns what to
// draw. Call it once per frame after LateUpdate (the renderer does, in OnRender). The list belongs to
// the UI and stays valid until the next call; with no world or no canvas it is empty.
const UiDrawList& BuildUiDrawList(int screenWidth, int screenHeight);

}  // namespace cabin
