#include "render/gl/GlFullscreen.h"

#include "render/UiOverdraw.h"

namespace cabin {

int WindowPiecesAround(const Vec4& hole, int width, int height,
                       float (&vertices)[kMaxWindowPieceVertices * 2]) {
  constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};
  Vec4 pieces[4];
  const int count =
      CutAround(Vec4(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), hole, pieces);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Vec4& r = pieces[i];
    const float corners[4][2] = {{r.x, r.y}, {r.z, r.y}, {r.z, r.w}, {r.x, r.w}};
    for (int corner : kCornerOrder) {
      vertices[2 * n] = corners[corner][0];
      vertices[2 * n + 1] = corners[corner][1];
      ++n;
    }
  }
  return n;
}

}  // namespace cabin
