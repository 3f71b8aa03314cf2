// The renderer's warm-up: before the first frame, one small triangle with each program and state a
// first frame uses, drawn on a worker that holds the context while the first scene is built. It
// stops after its current step once the scene is built; whatever it did not reach is made on
// demand in the first frame, as without it.
//
// Why: on the software rasteriser (llvmpipe) the first frame used to spend most of its time
// generating code, even with Mesa's shader cache warm. That code is keyed on state the cache does
// not keep: the blitter's shaders (mipmap making, the stretch and the multisample resolve), and the
// triangle set-up made for each layout of a fragment shader's inputs. Drawing those once here makes
// the same code, and nothing the frame shows depends on it: the warm-up draws into its own stand-in
// targets and clears what it touched of the frame's own.
#include <chrono>
#include <memory>
#include <string>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/UiDrawList.h"
#include "desktop/SdlWindow.h"
#include "render/UiOverdraw.h"
#include "render/gl/GlRenderer.h"

namespace cabin {
namespace {

// The surface programs the first frames of the garage and of the drive draw with at every quality
// level, the garage's first (its scene is built sooner): plain, lit, lit by lamps; baked from static
// light, textured, graded. Others are built when a scene first asks for them, as before.
constexpr unsigned kFirstFrameSurfaces[] = {0, 1, 33, 17, 19, 25, 27, 8, 9, 10, 2};

std::shared_ptr<Mesh> StandInTriangle() {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {Vec3(-0.5f, -0.5f, 0.5f), Vec3(0.0f, 0.5f, 0.5f), Vec3(0.5f, -0.5f, 0.5f)};
  mesh->normals.assign(3, Vec3(0.0f, 0.0f, -1.0f));
  mesh->uvs = {Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f), Vec2(1.0f, 0.0f)};
  mesh->colors.assign(3, Vec4(1.0f));
  mesh->indices = {0, 1, 2};
  mesh->MarkChanged();
  return mesh;
}

// A picture with mipmaps, as every bilinear texture is uploaded.
Texture StandInPicture() {
  Texture picture;
  picture.width = picture.height = 4;
  picture.pixels.assign(4 * 4 * 4, 255);
  picture.name = "warm-up";
  return picture;
}

// Each quad of the interface's two kinds: a plain one and a textured one.
UiDrawList StandInInterface(int width, int height, const Texture& picture) {
  UiDrawList list;
  list.screenWidth = width;
  list.screenHeight = height;
  for (const Texture* texture : {static_cast<const Texture*>(nullptr), &picture}) {
    UiQuad q;
    q.corners[0] = Vec2(0.0f, 0.0f);
    q.corners[1] = Vec2(8.0f, 0.0f);
    q.corners[2] = Vec2(8.0f, 8.0f);
    q.corners[3] = Vec2(0.0f, 8.0f);
    q.uvs[0] = Vec2(0.0f, 0.0f);
    q.uvs[1] = Vec2(1.0f, 0.0f);
    q.uvs[2] = Vec2(1.0f, 1.0f);
    q.uvs[3] = Vec2(0.0f, 1.0f);
    q.color = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
    q.texture = texture;
    list.quads.push_back(q);
  }
  return list;
}

// The bloom's shrinking blit: the frame's picture (`source`, width x height: the scene's target or
// the window) filtered into a small picture.
void WarmUpShrinkingBlit(GLuint source, int width, int height) {
  GlRenderTarget small;
  if (!small.Ensure(8, 8, false)) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small.framebuffer());
  glBlitFramebuffer(0, 0, width, height, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL state a new context starts with, as far as the warm-up changes it; the first frame then
// finds what it would have found without one.
void RestoreDefaultState(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

void GlRenderer::StartWarmUp() {
  if (!ready_ || warmUp_.joinable()) return;
  const int level = Application::qualityLevel();
  warmUpStop_ = false;
  window_->ReleaseCurrent();
  warmUp_ = std::thread([this, level] {
    if (!window_->MakeCurrent()) return;
    const auto start = std::chrono::steady_clock::now();
    WarmUp(level);
    glFinish();
    warmUpMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    window_->ReleaseCurrent();
  });
}

void GlRenderer::FinishWarmUp(bool whole) {
  if (!warmUp_.joinable()) return;
  const auto start = std::chrono::steady_clock::now();
  if (!whole) warmUpStop_ = true;
  warmUp_.join();
  window_->MakeCurrent();
  const double waited =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log("render: warm-up drew for " + std::to_string(static_cast<int>(warmUpMs_)) + " ms (" +
      std::to_string(warmUpSteps_) + " steps); waited " + std::to_string(static_cast<int>(waited)) +
      " ms for it");
}

bool GlRenderer::WarmUpGoesOn() {
  if (warmUpStop_) return false;
  ++warmUpSteps_;
  return true;
}

void GlRenderer::DrawWarmUpSurfaces(GLuint vao, GLuint texture) {
  const Mat4 identity(1.0f);
  const glm::mat3 normalIdentity(1.0f);
  for (const unsigned flags : kFirstFrameSurfaces) {
    if (!WarmUpGoesOn()) return;
    GlSurfaceProgram* program = Surface(flags);
    if (!program) continue;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    program->Use();
    glUniformMatrix4fv(program->model, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, &normalIdentity[0][0]);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Opaque, then blended as the transparent pass blends (adding for additive programs).
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glEnable(GL_BLEND);
    if (flags & GlSurfaceProgram::kAdditive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  }
  if (WarmUpGoesOn()) sky_.DrawStandIn();  // after the opaque surfaces, as in a frame
}

void GlRenderer::WarmUp(int qualityLevel) {
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  // The scene's picture is made here at the size the first frame asks for, so that frame finds it.
  quality_ = RenderQuality::ForLevel(qualityLevel);
  const ScenePath path = ChooseScenePath(width, height);
  const auto bindScenePicture = [&] {
    if (path == ScenePath::kDirect) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
    } else {
      sceneTarget_.Bind();
    }
  };

  {
    GlTextureCache textures;  // its own, so nothing of the warm-up stays in the frame's
    const Texture picture = StandInPicture();
    std::shared_ptr<Mesh> triangle = StandInTriangle();
    // Steps in the order a scene needs them most: mipmaps (almost every textured picture has them),
    // the surfaces and the sky into the scene's own picture (or the window when the scene draws
    // straight into it), the interface, the picture onto the window, a mirror camera's picture
    // (drawn from the first frame when mirrors are on), then the filtered blit. That is the longest
    // piece of generated code and a first frame seldom needs it (under its fade-in veil the stretch
    // is a tinting draw), so it comes last: a scene built meanwhile waits for it only when nothing
    // else was left to do.
    const GLuint pictureId = WarmUpGoesOn() ? textures.Get(&picture) : 0;
    const GlMesh* mesh = pictureId ? meshes_.Get(triangle) : nullptr;
    if (mesh) {
      bindScenePicture();
      DrawWarmUpSurfaces(mesh->vao, pictureId);
    }
    if (pictureId && WarmUpGoesOn()) {
      const UiDrawList ui = StandInInterface(width, height, picture);
      UiOverdraw overdraw;
      overdraw.Build(ui);
      ui_.Draw(ui, overdraw, true, width, height, textures);
    }
    // The picture onto the window: resolved when multisampled (by a blit, or by the draw that tints
    // it, as under a fade-in veil), otherwise stretched by a tinting draw.
    if (WarmUpGoesOn()) {
      if (path == ScenePath::kResolve) {
        sceneTarget_.ResolveTo(0);
        resolve_.Draw(sceneTarget_.multisampledTexture(), sceneTarget_.multisampledSamples(), width, height,
                      Vec3(0.5f), Vec3(0.1f), Vec4(0.0f), emptyVao_);
      } else if (path == ScenePath::kStretch) {
        const int w = sceneTarget_.width(), h = sceneTarget_.height();
        GLint magFilter = GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        stretch_.Draw(sceneTarget_.framebuffer(), sceneTarget_.texture(), w, h, width, height, Vec3(0.5f),
                      Vec3(0.1f), Vec4(0.0f), emptyVao_);
        glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
      }
    }
    GlRenderTarget cameraPicture;
    if (mesh && WarmUpGoesOn() && cameraPicture.Ensure(16, 16, true)) {
      cameraPicture.Bind();
      DrawWarmUpSurfaces(mesh->vao, pictureId);
    }
    // The driver generates one piece of code for the bloom's shrinking blit and the plain stretch
    // (a filtered blit as well); the bloom reads a multisampled picture resolved.
    if (WarmUpGoesOn()) {
      if (sceneTarget_.multisampled()) sceneTarget_.Resolve();
      if (path == ScenePath::kStretch)
        WarmUpShrinkingBlit(sceneTarget_.framebuffer(), sceneTarget_.width(), sceneTarget_.height());
      else
        WarmUpShrinkingBlit(0, width, height);
    }
    triangle.reset();
    meshes_.CollectGarbage();
  }

  // Nothing drawn here may show: the window and the scene's picture are cleared as a new context's are.
  RestoreDefaultState(width, height);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (path != ScenePath::kDirect) {
    sceneTarget_.Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  RestoreDefaultState(width, height);
}

}  // namespace cabin
