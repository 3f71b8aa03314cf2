#pragma once
// A view into the scene from its object's transform: looking along transform.forward(), x to the right
// of the picture, y up. Cameras with a targetTexture (mirrors) render first, into that texture; the
// others render to the screen in order of depth, later ones on top.
#include <memory>
#include <string_view>

#include "cabin/Component.h"
#include "cabin/Math.h"

namespace cabin {

struct Texture;

class Camera : public Component {
 public:
  enum class Clear : uint8_t {
    Sky,         // RenderSettings::skybox, or backgroundColor when there is none
    SolidColor,  // backgroundColor
    DepthOnly,   // keep the colour of earlier cameras (overlays)
    Nothing,     // keep colour and depth
  };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // metres
  float farClip = 1000.0f;    // metres (lower quality levels may draw less far)
  float depth = 0.0f;         // drawing order among screen cameras
  Clear clearFlags = Clear::Sky;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Render into this texture instead of the screen; its width and height are the resolution. Any
  // material showing the same Texture shows the camera's picture.
  std::shared_ptr<Texture> targetTexture;
  // Marks the main camera; a camera on an object tagged kMainTag is main as well.
  bool isMain = false;
  static constexpr std::string_view kMainTag = "MainCamera";

  // The first enabled, active camera flagged isMain or tagged kMainTag; null when none.
  static Camera* main();

  // Width / height of what the camera renders into (the target texture or the screen).
  float aspect() const;
  // World to camera space: x right, y up, z forward (the distance in front of the camera).
  Mat4 worldToCameraMatrix() const;
  // Camera space to clip space for this aspect; depth maps near..far to -1..1.
  Mat4 ProjectionMatrix(float aspectRatio) const;
  // Screen pixels (origin bottom-left) of a world point, z = its distance in front of the camera
  // (negative: behind it, where x and y mean nothing).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The world-space direction through a screen pixel (origin bottom-left), unit length.
  Vec3 ScreenPointToDirection(const Vec2& pixel) const;
};

}  // namespace cabin
