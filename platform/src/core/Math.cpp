/*
 * Rotation and stepping helpers that take and return degrees. EulerToQuat and QuatToEuler share
 * the same y * x * z order, so they must be changed together.
 */
#include "cabin/Math.h"

#include <cmath>

namespace cabin {

Quat EulerToQuat(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative number can round to exactly 360, which must become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vec3 QuatToEuler(const Quat& qIn) {
  // For R = Ry * Rx * Rz: R[2][1] (row 1, col 2 in maths notation) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees the terms used for yaw and roll approach zero and their angles lose
  // meaning.
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: pitch is ±90°, fold roll into yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

float MoveTowards(float current, float target, float maxStep) {
  // Landing on the target when it is within reach prevents overshooting and jitter around it.
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0.0f) return target;
  return current + d / len * maxStep;
}

float DeltaAngle(float a, float b) {
  // Gives the shorter way round, in (-180, 180]: from 350 to 10, fmod yields -340 and the result
  // is 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 20 is 365.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  // Too short to have a direction, so no rotation is returned.
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to forward. The z axis is tried instead, and if
  // forward lies along z as well, the x axis serves as right.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  // Already of unit length, since f and r are unit vectors at right angles.
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;  // local +x
  m[1] = u;  // local +y
  m[2] = f;  // local +z
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace cabin
