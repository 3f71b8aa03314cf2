// The garage clears its picture to a flat colour instead of drawing a sky: that holds only while no
// sky can be seen. From every place the orbiting camera can reach, each ray through the picture must
// meet the showroom's walls or floor before the far clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/MeshRenderer.h"
#include "menu/OrbitCamera.h"
#include "road/ProfileStore.h"
#include "support/DriveSession.h"

namespace {

struct Triangle {
  cabin::Vec3 a, b, c;
};

// The triangles of an object's mesh in world space.
void AddTriangles(const char* object, std::vector<Triangle>& out) {
  cabin::SceneObject* o = cabin::Find(object);
  ASSERT_NE(o, nullptr) << object;
  auto* renderer = o->GetComponent<cabin::MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->mesh) << object;
  const cabin::Mat4 m = o->transform().localToWorldMatrix();
  const cabin::Mesh& mesh = *renderer->mesh;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto at = [&](size_t k) {
      return cabin::Vec3(m * cabin::Vec4(mesh.positions[mesh.indices[k]], 1.0f));
    };
    out.push_back({at(i), at(i + 1), at(i + 2)});
  }
}

// Distance along the ray to the nearest triangle, either side facing (Moller-Trumbore).
std::optional<float> Hit(const std::vector<Triangle>& triangles, const cabin::Vec3& from,
                         const cabin::Vec3& dir) {
  std::optional<float> nearest;
  for (const Triangle& t : triangles) {
    const cabin::Vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) continue;
    const cabin::Vec3 s = from - t.a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) continue;
    const cabin::Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float d = glm::dot(e2, q) / det;
    if (d > 0.0f && (!nearest || d < *nearest)) nearest = d;
  }
  return nearest;
}

}  // namespace

TEST(GarageViewTest, WallsAndFloorFillEveryViewTheOrbitCanTake) {
  DriveSession session;
  cabin::Engine engine;
  ProfileStore::SetInt(ProfileKey::priv, 1);
  ProfileStore::SetInt(ProfileKey::showedtarko, 1);
  ASSERT_TRUE(engine.world().LoadNow(0));
  engine.RunFrames(3);
  cabin::Camera* camera = cabin::Camera::main();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->clearFlags, cabin::Camera::Clear::SolidColor);
  auto* orbit = camera->gameObject().GetComponent<OrbitCamera>();
  ASSERT_NE(orbit, nullptr);
  std::vector<Triangle> room;
  AddTriangles("Walls", room);
  AddTriangles("Floor", room);
  ASSERT_FALSE(room.empty());

  const int oldWidth = cabin::Application::screenWidth(), oldHeight = cabin::Application::screenHeight();
  // Pitches below the orbit's own limit too: the headlight and roof views set 6 degrees, and a
  // pinch moves the camera before the limit is applied again.
  for (const cabin::Vec2 screen : {cabin::Vec2(1280, 720), cabin::Vec2(2560, 720), cabin::Vec2(720, 1280)}) {
    cabin::Application::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (const float pitch : {0.0f, 6.0f, orbit->Y_MinLimit, 40.0f, orbit->Y_MaxLimit})
      for (const float distance : {orbit->DistanceMin, orbit->DistanceMax})
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 15.0f) {
          SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " pitch " << pitch
                                            << " distance " << distance << " yaw " << yaw);
          // Stand the camera where the orbit puts it for these angles, with no glide left.
          orbit->Zooming = true;  // keeps the pitch as set
          orbit->mouseX = yaw;
          orbit->mouseY = pitch;
          orbit->Distance = orbit->desiredDistance = distance;
          orbit->LateUpdate();
          orbit->position = orbit->desiredPosition;
          orbit->LateUpdate();
          const cabin::Vec3 eye = camera->transform().position();
          for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 8; ++j) {
              const cabin::Vec2 pixel(screen.x * static_cast<float>(i) / 16.0f,
                                      screen.y * static_cast<float>(j) / 8.0f);
              const std::optional<float> d = Hit(room, eye, camera->ScreenPointToDirection(pixel));
              ASSERT_TRUE(d && *d < camera->farClip)
                  << "open sky through pixel " << pixel.x << "," << pixel.y;
            }
        }
  }
  cabin::Application::SetScreenSize(oldWidth, oldHeight);
}
