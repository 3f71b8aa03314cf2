// The draw that resolves the highest level's multisampled picture onto the window must show what
// the driver's own resolve (a blit) shows, with the interface's tint applied on the way and the
// hole under an opaque panel left as the window had it. The picture is a slanted edge, so most of
// the pixels along it are mixes of their samples. Skips when no OpenGL context can be had at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlResolvePass.h"
#include "render/gl/GlShader.h"

using namespace cabin;

namespace {

constexpr int kW = rendertest::kWindowWidth, kH = rendertest::kWindowHeight;

const char* kEdgeVertex = R"(
void main() {
  // A triangle whose long side runs at a slant across the picture.
  vec2 p = gl_VertexID == 0 ? vec2(-1.0, -1.0) : gl_VertexID == 1 ? vec2(1.0, -0.8) : vec2(-0.7, 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
})";
const char* kEdgeFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.9, 0.6, 0.2, 1.0); })";

std::vector<uint8_t> Window() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

void ClearWindow(float grey) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, kW, kH);
  glClearColor(grey, grey, grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

TEST(ResolvePassTest, TheDrawShowsWhatTheBlitShowsTintedAndAroundTheHole) {
  if (!rendertest::OffscreenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
  GlRenderTarget target;
  ASSERT_TRUE(target.Ensure(kW, kH, true, 4, false));
  ASSERT_NE(target.multisampledTexture(), 0u) << "a multisampled picture no draw can read";
  ASSERT_GE(target.multisampledSamples(), 4);
  GlShader edge;
  ASSERT_TRUE(edge.Build("edge", kEdgeVertex, kEdgeFragment));
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  target.Bind();
  glClearColor(0.1f, 0.2f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  edge.Use();
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  ClearWindow(0.0f);
  ASSERT_TRUE(target.ResolveTo(0));
  const std::vector<uint8_t> blit = Window();
  int mixed = 0;  // pixels along the edge, neither colour
  for (size_t i = 0; i < blit.size(); i += 4)
    if (blit[i] != 26 && blit[i] != 230) ++mixed;
  ASSERT_GT(mixed, kH / 2) << "the edge is not anti-aliased: nothing here tests the averaging";

  struct Case {
    const char* name;
    Vec3 scale, offset;
    Vec4 hole;
  };
  const Vec4 none(0.0f);
  const Vec4 hole(100.0f, 40.0f, 260.0f, 150.0f);  // half the window, across the edge
  for (const Case& c : {Case{"untinted", Vec3(1.0f), Vec3(0.0f), none},
                        Case{"veiled", Vec3(0.5f, 0.5f, 0.5f), Vec3(0.25f, 0.1f, 0.0f), none},
                        Case{"veiled around a hole", Vec3(0.6f), Vec3(0.2f), hole}}) {
    SCOPED_TRACE(c.name);
    ClearWindow(1.0f);  // what the hole must keep
    GlResolvePass pass;
    ASSERT_TRUE(pass.Draw(target.multisampledTexture(), target.multisampledSamples(), kW, kH, c.scale,
                          c.offset, c.hole, vao));
    const std::vector<uint8_t> drawn = Window();
    int off = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inHole = x >= c.hole.x && x < c.hole.z && y >= c.hole.y && y < c.hole.w;
        for (int k = 0; k < 3; ++k) {
          const size_t i =
              (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k);
          const float want =
              inHole ? 255.0f : static_cast<float>(blit[i]) * c.scale[k] + c.offset[k] * 255.0f;
          if (std::abs(static_cast<float>(drawn[i]) - want) > 1.01f) ++off;
        }
      }
    EXPECT_EQ(off, 0) << "channels more than one level from the blit's picture tinted";
  }

  glDeleteVertexArrays(1, &vao);
  glBindVertexArray(0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
