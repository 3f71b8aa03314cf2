#pragma once
// The draw the stretch and the multisampled resolve share: one picture put over the window as
// picture x scale + offset (the interface's folded veils), either as one covering triangle or as the
// rectangles around a hole that a big opaque panel will paint over. The two passes differ only in
// the fragment program that reads their picture and in the kind of texture it is.
#include <string_view>

#include "cabin/Math.h"
#include "render/gl/GlShader.h"

namespace cabin {

class GlTintedWindowDraw {
 public:
  GlTintedWindowDraw() = default;
  ~GlTintedWindowDraw();
  GlTintedWindowDraw(const GlTintedWindowDraw&) = delete;
  GlTintedWindowDraw& operator=(const GlTintedWindowDraw&) = delete;

  // Whether scale and offset change the picture at all.
  static bool Tinted(const Vec3& scale, const Vec3& offset) {
    return scale != Vec3(1.0f) || offset != Vec3(0.0f);
  }

  // Builds (or builds again, for other `defines`) the whole-window and the around-a-hole programs
  // from `fragment`, which reads uSource and applies uScale and uOffset.
  bool Build(const char* wholeName, const char* piecesName, std::string_view fragment,
             std::string_view defines = {});
  // Draws `texture` (bound to `target` on unit 0; `magFilter` set on it unless 0) into the window
  // (width x height), around `hole` when `cut`, and leaves the texture unbound.
  void Draw(GLenum target, GLuint texture, GLint magFilter, int width, int height, const Vec3& scale,
            const Vec3& offset, const Vec4& hole, bool cut, GLuint emptyVao) const;

 private:
  struct Program {
    GlShader shader;
    GLint source = -1, scale = -1, offset = -1, screen = -1;
    bool Build(const char* name, const char* vertex, std::string_view fragment, std::string_view defines);
  };
  Program whole_;   // one triangle over the window
  Program pieces_;  // the rectangles around a hole
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace cabin
