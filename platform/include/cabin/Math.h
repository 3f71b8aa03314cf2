#pragma once
// Vector maths for the whole game: glm types under short names, and the few helpers every subsystem uses.
// Coordinates: x right, y up, z forward (the road runs along +z). Euler angles are degrees applied in
// the order z, x, y (roll, then pitch, then yaw).
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cabin {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Quaternion from Euler degrees, z applied first, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
// Euler degrees in [0, 360) from a quaternion, the inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& q);
inline Quat Euler(float x, float y, float z) { return EulerToQuat(Vec3(x, y, z)); }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
// Moves current towards target by at most maxStep.
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep);
// Interpolates angles in degrees along the shorter way round.
float LerpAngle(float a, float b, float t);
// Signed difference b - a wrapped into (-180, 180].
float DeltaAngle(float a, float b);
// Spherical blend between rotations, t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Rotation that looks along forward with the given up.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

}  // namespace cabin
