#pragma once
// The GL state every full-screen pass (bloom, stretch, resolve) draws its one covering triangle
// with, and the rectangles such a pass draws instead when it leaves a hole out.
#include <epoxy/gl.h>

#include "cabin/Math.h"

namespace cabin {

// No depth, no culling, no blending, the empty vertex array bound and texture unit 0 active.
inline void BeginFullscreenPass(GLuint emptyVao) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao);
  glActiveTexture(GL_TEXTURE0);
}

// The window (width x height) without `hole` (whole pixels x0, y0, x1, y1) as up to four rectangles
// of two triangles each, corners in window pixels (x, y) written to `vertices`; returns how many
// vertices. The rectangles have whole-pixel edges, so every pixel centre outside the hole lies in
// exactly one of them.
constexpr int kMaxWindowPieceVertices = 4 * 6;
int WindowPiecesAround(const Vec4& hole, int width, int height,
                       float (&vertices)[kMaxWindowPieceVertices * 2]);
// The vertex array and buffer such pieces are drawn from (attribute 0: window pixels).
void MakeWindowPiecesBuffer(GLuint& vao, GLuint& vbo);
// Draws the window without `hole` from that buffer with the program in use, whose `screen` uniform
// takes the window's size.
void DrawWindowPieces(const Vec4& hole, int width, int height, GLint screen, GLuint vao, GLuint vbo);

}  // namespace cabin
