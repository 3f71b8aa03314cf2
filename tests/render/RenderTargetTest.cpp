// Offscreen pictures: a multisampled one resolved straight into the window keeps no texture of its
// own, and one that needs a texture after all (the window refused the direct resolve) gets it
// without losing what was already drawn. Skips when no OpenGL context can be had at all.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderTarget.h"

using namespace cabin;

namespace {

constexpr int kW = 64, kH = 36;

std::array<uint8_t, 4> PixelOf(GLuint framebuffer, int x, int y) {
  std::array<uint8_t, 4> rgba{};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  if (framebuffer == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return rgba;
}

void Fill(const GlRenderTarget& target, float r, float g, float b) {
  target.Bind();
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST(RenderTargetTest, AResolvedPictureHasATextureOnlyWhenOneIsWanted) {
  if (!rendertest::OffscreenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
  GlRenderTarget target;
  ASSERT_TRUE(target.Ensure(kW, kH, true, 4, false));
  EXPECT_TRUE(target.multisampled());
  EXPECT_EQ(target.texture(), 0u) << "a picture resolved straight out keeps a texture nobody reads";
  EXPECT_EQ(target.framebuffer(), 0u);
  Fill(target, 1.0f, 0.0f, 0.0f);
  target.Resolve();  // nothing to resolve into: must not touch the window
  ASSERT_TRUE(target.ResolveTo(0));
  EXPECT_EQ(PixelOf(0, 5, 5)[0], 255) << "the direct resolve did not reach the window";

  // The same size asked again with a texture: it is made, and the picture drawn before stays.
  Fill(target, 0.0f, 1.0f, 0.0f);
  ASSERT_TRUE(target.Ensure(kW, kH, true, 4, true));
  ASSERT_NE(target.texture(), 0u);
  ASSERT_NE(target.framebuffer(), 0u);
  target.Resolve();
  const auto green = PixelOf(target.framebuffer(), kW / 2, kH / 2);
  EXPECT_EQ(green[0], 0);
  EXPECT_EQ(green[1], 255) << "adding the texture lost the picture already drawn";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Without multisampling the texture is what is drawn into, whatever is asked.
  GlRenderTarget plain;
  ASSERT_TRUE(plain.Ensure(kW, kH, true, 0, false));
  EXPECT_NE(plain.texture(), 0u);
  Fill(plain, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(PixelOf(plain.framebuffer(), 1, 1)[2], 255);
}

}  // namespace
