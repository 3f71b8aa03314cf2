#pragma once
// The GL state every full-screen pass (bloom, stretch) draws its one covering triangle with.
#include <epoxy/gl.h>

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

}  // namespace cabin
