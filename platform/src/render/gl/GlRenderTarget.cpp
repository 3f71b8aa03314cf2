/*
 * Owns an offscreen picture as a plain texture, as multisampled buffers, or as both. Ensure makes
 * or keeps the buffers for the wanted shape, Bind directs drawing into them, and Resolve or
 * ResolveTo averages the samples into the texture or into another framebuffer. Without
 * multisampling, drawing goes straight into the texture and there is nothing to resolve.
 */
#include "render/gl/GlRenderTarget.h"

#include <string>

#include "cabin/Log.h"

namespace cabin {

GlRenderTarget::~GlRenderTarget() { Release(); }

// Zeroing the names makes a second call harmless and makes the next Ensure build anew, since its
// comparison first asks for a framebuffer.
void GlRenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (msColor_) glDeleteTextures(1, &msColor_);
  if (msColorBuffer_) glDeleteRenderbuffers(1, &msColorBuffer_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  fbo_ = msFbo_ = texture_ = depth_ = msColor_ = msColorBuffer_ = msDepth_ = 0;
  width_ = height_ = samples_ = msSamples_ = 0;
  sampled_ = false;
  drawn_ = false;
}

// Calling this again with the same shape is cheap and keeps the picture. A change of size, samples
// or depth, or giving up the texture, frees the old buffers and their contents.
bool GlRenderTarget::Ensure(int width, int height, bool depth, int samples, bool sampled) {
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  // One sample is no multisampling, so 1 becomes 0, and then the texture is needed as the one
  // place to draw into.
  if (samples < 2) samples = 0;
  if (samples == 0) sampled = true;
  const bool same =
      (fbo_ || msFbo_) && width == width_ && height == height_ && samples == samples_ && depth == hasDepth_;
  if (same && sampled == sampled_) return true;
  if (same && sampled) {
    // A texture wanted after all (the window refused the direct resolve): the picture already drawn
    // into the multisampled buffers stays.
    sampled_ = MakeTexture(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sampled_) Log("render: cannot make the texture of a multisampled render target");
    return sampled_;
  }
  Release();
  // MakeTexture and MakeMultisampled read the size and sample count from these fields, so they are
  // set before the calls.
  width_ = width;
  height_ = height;
  samples_ = samples;
  hasDepth_ = depth;
  sampled_ = sampled;
  // The texture's framebuffer gets depth only when it is drawn into directly; with samples the
  // depth belongs to the multisampled one.
  const bool ok =
      (!sampled || MakeTexture(depth && samples == 0)) && (samples == 0 || MakeMultisampled(depth));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log("render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
        " render target with " + std::to_string(samples) + " samples");
    // Dropping the half-made objects means the next Ensure tries again instead of taking them for
    // a match.
    Release();
  }
  return ok;
}

// Leaves the new framebuffer bound, so the caller has to bind another.
bool GlRenderTarget::MakeTexture(bool depth) {
  const int width = width_, height = height_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with just one level here the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (depth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Float depth: the software rasteriser compares and stores it as it stands, with no packing into
    // 24 bits, and it is at least as fine as those everywhere in [0, 1] (the drive's pictures come out
    // the same bytes).
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderTarget::MakeMultisampled(bool depth) {
  const int width = width_, height = height_, samples = samples_;
  glGenFramebuffers(1, &msFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  // A texture, so that one draw can resolve it and tint it on the way; a driver without
  // multisampled textures (GLES 3.0) gets a renderbuffer, resolved by blits only.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &msColor_);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msColor_);
  // The last argument asks for fixed sample positions, which GL requires of a multisampled texture
  // that shares a framebuffer with a renderbuffer, as the depth below does.
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
  glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &msSamples_);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  // A driver may give more samples than asked, so 8 for a wish of 4 passes. An error or a smaller
  // count leads to the renderbuffer.
  if (glGetError() == GL_NO_ERROR && msSamples_ >= samples) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, msColor_, 0);
  } else {
    // The failed texture's name and count go back to 0, so msColor_ is nonzero only when it is the
    // colour attachment.
    glDeleteTextures(1, &msColor_);
    msColor_ = 0;
    msSamples_ = 0;
    glGenRenderbuffers(1, &msColorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorBuffer_);
  }
  if (depth) {
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Drawing goes to the multisampled framebuffer when there is one, so the texture does not show it
// until Resolve. The viewport is set to the target's size, and callers must set their own again
// afterwards.
void GlRenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
  glViewport(0, 0, width_, height_);
}

// Does nothing unless both framebuffers exist. Otherwise it leaves framebuffer 0 bound, not this
// target.
void GlRenderTarget::Resolve() const {
  if (!msFbo_ || !fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // Both rectangles are the same size because GL refuses to scale while resolving samples.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// False means the blit was refused or there are no samples to resolve. After a refusal, Ensure
// with `sampled` set adds the texture and keeps the picture, so Resolve can be used instead.
bool GlRenderTarget::ResolveTo(GLuint framebuffer) const {
  if (!msFbo_) return false;
  // Older errors are cleared first, or the check after the blit would blame it for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  const bool ok = glGetError() == GL_NO_ERROR;
  // The target framebuffer is bound for reading and drawing even when the blit failed.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return ok;
}

}  // namespace cabin
