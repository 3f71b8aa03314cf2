/*
 * Finds the active camera and converts between world space and pixels. The view matrix, projection
 * and aspect ratio are computed afresh on each call from the transform, the clip planes and the
 * target, so no cache can go stale. Pixels refer to the target texture if there is one, otherwise
 * to the screen.
 */
#include "cabin/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "cabin/Application.h"
#include "cabin/World.h"
#include "cabin/render/Texture.h"

namespace cabin {

// The first match in the world's object order wins, by flag or by tag; null without a world or a
// match.
Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  for (const auto& object : world->objects()) {
    if (object->staged() || object->destroyPending() || !object->activeInHierarchy()) continue;
    Camera* camera = object->GetComponent<Camera>();
    if (camera && camera->enabled() && (camera->isMain || object->CompareTag(kMainTag))) return camera;
  }
  return nullptr;
}

// Falls back to the screen for a texture without a size, and to 1 for a screen without height.
float Camera::aspect() const {
  if (targetTexture && targetTexture->width > 0 && targetTexture->height > 0)
    return static_cast<float>(targetTexture->width) / static_cast<float>(targetTexture->height);
  const int h = Application::screenHeight();
  return h > 0 ? static_cast<float>(Application::screenWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Scale on the camera's object must not squash the view, so only position and rotation count.
  const Mat4 cameraToWorld =
      glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  // The planes are forced apart, since equal ones would divide by zero: near 0 and far 0 become
  // 0.0001 and 0.0011.
  const float nearZ = nearClip > 1e-4f ? nearClip : 1e-4f;
  const float farZ = farClip > nearZ + 1e-3f ? farClip : nearZ + 1e-3f;
  const float fov = glm::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  // Camera space looks along +z with x to the right: a left-handed projection keeps the picture unmirrored.
  return glm::perspectiveLH_NO(fov, aspectRatio > 1e-6f ? aspectRatio : 1.0f, nearZ, farZ);
}

// x and y are pixels counted from the bottom left, z is the depth along the camera's forward axis.
// On a screen 1920 wide, a point straight ahead lands at x = 960. Behind the camera z is negative
// and x and y come out mirrored.
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(aspect()) * view;
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  float width = static_cast<float>(Application::screenWidth());
  float height = static_cast<float>(Application::screenHeight());
  if (targetTexture) {
    width = static_cast<float>(targetTexture->width);
    height = static_cast<float>(targetTexture->height);
  }
  return Vec3((clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, view.z);
}

// The way back from WorldToScreenPoint, as a unit direction in world space. With a 60 degree field
// of view the top centre pixel gives (0, 0.577, 1) before rotation, 30 degrees upwards.
Vec3 Camera::ScreenPointToDirection(const Vec2& pixel) const {
  float width = static_cast<float>(Application::screenWidth());
  float height = static_cast<float>(Application::screenHeight());
  if (targetTexture) {
    width = static_cast<float>(targetTexture->width);
    height = static_cast<float>(targetTexture->height);
  }
  const float nx = width > 0 ? pixel.x / width * 2.0f - 1.0f : 0.0f;
  const float ny = height > 0 ? pixel.y / height * 2.0f - 1.0f : 0.0f;
  // Has to use the same clamp as ProjectionMatrix, or picking would drift from the picture.
  const float tanHalf = std::tan(glm::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  const Vec3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
  return glm::normalize(transform().rotation() * local);
}

}  // namespace cabin
