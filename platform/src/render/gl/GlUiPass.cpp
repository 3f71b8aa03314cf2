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
constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};

// The corners as a rectangle (x0, y0, x1, y1) when they run bottom-left, bottom-right, top-right,
// top-left around one: pieces cut from it are then wound, and so rasterised, like the quad.
bool UprightRect(const Vec2 c[4], Vec4& rect) {
  if (c[0].x != c[3].x || c[1].x != c[2].x || c[0].y != c[1].y || c[2].y != c[3].y) return false;
  if (c[1].x <= c[0].x || c[3].y <= c[0].y) return false;
  rect = Vec4(c[0].x, c[0].y, c[2].x, c[2].y);
  return true;
}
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
    if (overdraw.drawn(i) && UiByte(overdraw.color(i).w) > 0) ++n;
  return n;
}

void GlUiPass::PutQuad(const Vec2 corners[4], const Vec2 uvs[4], const uint8_t color[4]) {
  for (int corner : kCornerOrder) {
    Vertex& v = vertices_[vertexCount_++];
    v.x = corners[corner].x;
    v.y = corners[corner].y;
    v.u = uvs[corner].x;
    v.v = uvs[corner].y;
    std::copy(color, color + 4, v.color);
  }
}

void GlUiPass::PutPlainAround(const Vec4& rect, const Vec4& hole, const uint8_t color[4]) {
  Vec4 pieces[4];
  const int count = CutAround(rect, hole, pieces);
  const Vec2 uvs[4] = {};
  for (int i = 0; i < count; ++i) {
    const Vec4& r = pieces[i];
    const Vec2 corners[4] = {{r.x, r.y}, {r.z, r.y}, {r.z, r.w}, {r.x, r.w}};
    PutQuad(corners, uvs, color);
  }
}

int GlUiPass::Draw(const UiDrawList& list, const UiOverdraw& overdraw, bool sceneTinted, int width,
                   int height, GlTextureCache& textures) {
  if (list.quads.empty() || width <= 0 || height <= 0) return 0;
  // A list laid out for another size (a resize this frame) is stretched to the screen.
  const float sx =
      list.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(list.screenWidth) : 1.0f;
  const float sy =
      list.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(list.screenHeight) : 1.0f;
  // Beneath the largest opaque panel, plain fills are drawn only around it: it paints over the rest.
  const Vec4 hole = overdraw.HolePixels(sx, sy);
  const size_t holeQuad = overdraw.holeQuad() < 0 ? 0 : static_cast<size_t>(overdraw.holeQuad());

  // At most four pieces a quad, and the veils' tint quad.
  const size_t most = (list.quads.size() + 1) * 6 * 4;
  if (vertices_.size() < most) vertices_.resize(most);
  vertexCount_ = 0;
  batches_.clear();

  // The veils' tint on the picture as one quad: x (1 - a) + c a = x scale + offset.
  if (!sceneTinted && overdraw.tintsScene()) {
    const float a = 1.0f - overdraw.sceneScale().x;
    const Vec3 c = a > 0.0f ? overdraw.sceneOffset() / a : Vec3(0.0f);
    const uint8_t rgba[4] = {UiByte(c.x), UiByte(c.y), UiByte(c.z), UiByte(a)};
    PutPlainAround(Vec4(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), hole, rgba);
    batches_.push_back({0, static_cast<GLsizei>(vertexCount_), nullptr, -1, rgba[3] < 255});
  }
  // Each quad as drawn: not at all (-1), blended (0), or a plain fill that covers what lies beneath
  // (1), drawn without blending: a software rasteriser then need not read what lies beneath.
  const auto kind = [&](size_t i) {
    const uint8_t alpha = UiByte(overdraw.color(i).w);
    if (!overdraw.drawn(i) || alpha == 0) return -1;
    return !list.quads[i].texture && alpha == 255 ? 1 : 0;
  };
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
    const size_t firstVertex = vertexCount_;
    for (size_t i = start; i < end; ++i) {
      // A quad faded out entirely (a finished fade over the whole screen, say) or a veil folded away
      // would blend nothing into every pixel it covers.
      if (kind(i) < 0) continue;
      const UiQuad& q = list.quads[i];
      const Vec4& color = overdraw.color(i);
      const uint8_t c[4] = {UiByte(color.x), UiByte(color.y), UiByte(color.z), UiByte(color.w)};
      Vec2 corners[4];
      for (int k = 0; k < 4; ++k) corners[k] = Vec2(q.corners[k].x * sx, q.corners[k].y * sy);
      Vec4 rect;
      if (i < holeQuad && !q.texture && UprightRect(corners, rect))
        PutPlainAround(rect, hole, c);
      else
        PutQuad(corners, q.uvs, c);
    }
    if (vertexCount_ > firstVertex)
      batches_.push_back({static_cast<GLint>(firstVertex), static_cast<GLsizei>(vertexCount_ - firstVertex),
                          first.texture, first.clip, batchKind == 0});
    start = end;
  }
  if (batches_.empty()) return 0;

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
  const size_t bytes = vertexCount_ * sizeof(Vertex);
  if (bytes > vboCapacity_) {
    vboCapacity_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices_.data(), GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  }

  bool blending = true;
  for (const Batch& b : batches_) {
    if (b.blend != blending) {
      blending = b.blend;
      blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    if (b.clip >= 0 && b.clip < static_cast<int>(list.clips.size())) {
      const Vec4& r = list.clips[static_cast<size_t>(b.clip)];
      const int x0 = static_cast<int>(std::floor(r.x * sx)), y0 = static_cast<int>(std::floor(r.y * sy));
      const int x1 = static_cast<int>(std::ceil(r.z * sx)), y1 = static_cast<int>(std::ceil(r.w * sy));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.texture) {
      if (!texturedBound) textured_.Use();
      texturedBound = true;
      glBindTexture(GL_TEXTURE_2D, textures.Get(b.texture));
    } else if (texturedBound) {
      plain_.Use();
      texturedBound = false;
    }
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return static_cast<int>(batches_.size());
}

}  // namespace cabin
