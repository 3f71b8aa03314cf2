#include "render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cabin/ui/UiDrawList.h"
#include "render/UiOverdraw.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/ShaderSources.h"

namespace cabin {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

GlUiPass::~GlUiPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::Build() {
  if (!textured_.Build("ui-textured", shaders::kUiVertex, shaders::kUiFragment, "#define TEXTURED 1\n"))
    return false;
  if (!plain_.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
  texturedScreen_ = textured_.Uniform("uScreen");
  plainScreen_ = plain_.Uniform("uScreen");
  textured_.Use();
  glUniform1i(textured_.Uniform("uTexture"), 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

int GlUiPass::QuadsDrawn(const UiDrawList& list, const UiOverdraw& overdraw, bool sceneTinted) {
  int n = !sceneTinted && overdraw.tintsScene() ? 1 : 0;
  for (size_t i = 0; i < list.quads.size(); ++i)
    if (overdraw.drawn(i) && ToByte(overdraw.color(i).w) > 0) ++n;
  return n;
}

int GlUiPass::Draw(const UiDrawList& list, const UiOverdraw& overdraw, bool sceneTinted, int width,
                   int height, GlTextureCache& textures) {
  if (list.quads.empty() || width <= 0 || height <= 0) return 0;
  // A list laid out for another size (a resize this frame) is stretched to the screen.
  const float sx =
      list.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(list.screenWidth) : 1.0f;
  const float sy =
      list.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(list.screenHeight) : 1.0f;

  // The veils' tint on the picture as one quad: x (1 - a) + c a = x scale + offset.
  const bool tintQuad = !sceneTinted && overdraw.tintsScene();
  const size_t lead = tintQuad ? 1 : 0;
  vertices_.resize((list.quads.size() + lead) * 6);
  size_t n = 0;
  if (tintQuad) {
    const float a = 1.0f - overdraw.sceneScale().x;
    const Vec3 c = a > 0.0f ? overdraw.sceneOffset() / a : Vec3(0.0f);
    const uint8_t rgba[4] = {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(a)};
    const Vec2 corners[4] = {{0.0f, 0.0f},
                             {static_cast<float>(width), 0.0f},
                             {static_cast<float>(width), static_cast<float>(height)},
                             {0.0f, static_cast<float>(height)}};
    for (int corner : kCornerOrder) {
      Vertex& v = vertices_[n++];
      v.x = corners[corner].x;
      v.y = corners[corner].y;
      v.u = v.v = 0.0f;
      std::copy(rgba, rgba + 4, v.color);
    }
  }
  for (size_t i = 0; i < list.quads.size(); ++i) {
    const UiQuad& q = list.quads[i];
    const Vec4& color = overdraw.color(i);
    const uint8_t c[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
    // A quad faded out entirely (a finished fade over the whole screen, say) or a veil folded away
    // would blend nothing into every pixel it covers: it shrinks to a point and keeps its place in
    // the batches.
    const bool unseen = c[3] == 0 || !overdraw.drawn(i);
    for (int corner : kCornerOrder) {
      Vertex& v = vertices_[n++];
      const Vec2& at = q.corners[unseen ? 0 : corner];
      v.x = at.x * sx;
      v.y = at.y * sy;
      v.u = q.uvs[corner].x;
      v.v = q.uvs[corner].y;
      std::copy(c, c + 4, v.color);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  textured_.Use();
  glUniform2f(texturedScreen_, static_cast<float>(width), static_cast<float>(height));
  plain_.Use();
  glUniform2f(plainScreen_, static_cast<float>(width), static_cast<float>(height));
  bool texturedBound = false;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = n * sizeof(Vertex);
  if (bytes > vboCapacity_) {
    vboCapacity_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices_.data(), GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  }

  int draws = 0;
  if (tintQuad) {
    glDrawArrays(GL_TRIANGLES, 0, 6);  // the plain program is in use
    ++draws;
  }
  // Each quad as drawn: not at all (-1), blended (0), or a plain fill that covers what lies beneath
  // (1), drawn without blending: a software rasteriser then need not read what lies beneath.
  const auto kind = [&](size_t i) {
    const uint8_t alpha = ToByte(overdraw.color(i).w);
    if (!overdraw.drawn(i) || alpha == 0) return -1;
    return !list.quads[i].texture && alpha == 255 ? 1 : 0;
  };
  bool blending = true;
  size_t start = 0;
  while (start < list.quads.size()) {
    const UiQuad& first = list.quads[start];
    int batchKind = kind(start);
    size_t end = start + 1;
    for (; end < list.quads.size(); ++end) {
      const UiQuad& q = list.quads[end];
      if (q.texture != first.texture || q.clip != first.clip) break;
      const int k = kind(end);
      if (k >= 0 && batchKind >= 0 && k != batchKind) break;
      if (batchKind < 0) batchKind = k;
    }
    if (batchKind < 0) {  // nothing in it shows
      start = end;
      continue;
    }
    if ((batchKind == 0) != blending) {
      blending = batchKind == 0;
      blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    if (first.clip >= 0 && first.clip < static_cast<int>(list.clips.size())) {
      const Vec4& r = list.clips[static_cast<size_t>(first.clip)];
      const int x0 = static_cast<int>(std::floor(r.x * sx)), y0 = static_cast<int>(std::floor(r.y * sy));
      const int x1 = static_cast<int>(std::ceil(r.z * sx)), y1 = static_cast<int>(std::ceil(r.w * sy));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (first.texture) {
      if (!texturedBound) textured_.Use();
      texturedBound = true;
      glBindTexture(GL_TEXTURE_2D, textures.Get(first.texture));
    } else if (texturedBound) {
      plain_.Use();
      texturedBound = false;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>((start + lead) * 6),
                 static_cast<GLsizei>((end - start) * 6));
    ++draws;
    start = end;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return draws;
}

}  // namespace cabin
