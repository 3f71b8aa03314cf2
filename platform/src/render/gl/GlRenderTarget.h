#pragma once
// An offscreen picture to draw into: a colour texture (sampled afterwards) with an optional depth
// buffer, optionally multisampled (drawn into a multisampled texture and resolved into the texture,
// or read sample by sample by a draw that resolves it somewhere else).
#include <epoxy/gl.h>

namespace cabin {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the buffers when the size, sample count or the need for a texture differ. False when
  // the driver refuses. A multisampled picture that is only ever resolved straight into another
  // framebuffer (ResolveTo) needs no texture of its own: `sampled` false leaves it out (texture() and
  // framebuffer() are then 0, and Resolve does nothing). Without multisampling the texture is what is
  // drawn into, so it is always made.
  bool Ensure(int width, int height, bool depth, int samples = 0, bool sampled = true);
  // Binds the framebuffer to draw into and sets the viewport to its size.
  void Bind() const;
  // Copies the multisampled picture into the texture (nothing to do without multisampling or without
  // a texture).
  void Resolve() const;
  // Copies the multisampled picture straight into `framebuffer` (the window's, say) of the same size,
  // skipping the texture. False when the driver refuses (the formats differ, for one).
  bool ResolveTo(GLuint framebuffer) const;
  bool multisampled() const { return msFbo_ != 0; }
  // The multisampled colour as a GL_TEXTURE_2D_MULTISAMPLE (0 without multisampling, or where the
  // driver has no such textures and a renderbuffer holds it) and how many samples it has.
  GLuint multisampledTexture() const { return msColor_; }
  int multisampledSamples() const { return msSamples_; }
  GLuint texture() const { return texture_; }
  // The single-sampled framebuffer holding texture() (to blit into or out of).
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Release();
  // Whether anything was drawn since the buffers were (re)made.
  bool drawnOnce() const { return drawn_; }
  void MarkDrawn() { drawn_ = true; }

 private:
  GLuint fbo_ = 0;    // sampled texture (and depth when single-sampled)
  GLuint msFbo_ = 0;  // multisampled drawing buffer
  GLuint texture_ = 0;
  GLuint depth_ = 0;
  GLuint msColor_ = 0;        // texture, so that a draw can resolve it
  GLuint msColorBuffer_ = 0;  // or a renderbuffer where there are no multisampled textures
  GLuint msDepth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int msSamples_ = 0;
  bool hasDepth_ = false;
  bool sampled_ = false;
  bool drawn_ = false;

  bool MakeTexture(bool depth);       // texture_ and fbo_, with depth_ when asked
  bool MakeMultisampled(bool depth);  // msFbo_ with msColor_, and msDepth_ when asked
};

}  // namespace cabin
