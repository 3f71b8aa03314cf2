/*
 * Draws the window as rectangles around a hole instead of one covering triangle.
 * MakeWindowPiecesBuffer reserves the buffer once, and DrawWindowPieces then fills it with the
 * corners from WindowPiecesAround for each draw.
 */
#include "render/gl/GlFullscreen.h"

#include "render/UiOverdraw.h"

namespace cabin {

// A 100x50 window with the hole (20, 10, 60, 40) gives four pieces, hence 24 vertices or 48
// floats. A hole over the whole window gives 0 vertices, and one that misses it gives 6.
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

void MakeWindowPiecesBuffer(GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Room for the largest case is reserved here, since DrawWindowPieces only overwrites the start
  // of the buffer and cannot make it grow.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * 2 * kMaxWindowPieceVertices), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

void DrawWindowPieces(const Vec4& hole, int width, int height, GLint screen, GLuint vao, GLuint vbo) {
  float vertices[kMaxWindowPieceVertices * 2];
  const int n = WindowPiecesAround(hole, width, height, vertices);
  // The uniform goes to the current program, so that must be in use before the call.
  glUniform2f(screen, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * 2 * sizeof(float)), vertices);
  glDrawArrays(GL_TRIANGLES, 0, n);
}

}  // namespace cabin
