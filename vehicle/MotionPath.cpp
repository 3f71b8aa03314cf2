/*
 * Samples a control-point curve into lookup tables that let movers travel it at a steady speed.
 * Rebuild walks the curve in equal parameter steps, adding up chord lengths for uvLUT and storing
 * chord directions in the other three tables. The queries read positions from the curve itself but
 * headings from the tables, then turn both into world space, so changed control points need
 * another Rebuild.
 */
#include "vehicle/MotionPath.h"

#include <cmath>

#include "cabin/Log.h"
#include "cabin/SceneObject.h"
#include "cabin/Transform.h"
#include "road/NodePath.h"

namespace {

cabin::Vec3 SafeNormalise(const cabin::Vec3& v) {
  const float n = glm::length(v);
  return n > 1e-9f ? v / n : cabin::Vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

void MotionPath::Start() {
  // A mover whose Start ran first may have built the tables already.
  if (!built_) Rebuild();
}

float MotionPath::length() const {
  lengthCurve_.Refresh(controlPoints);
  return lengthCurve_.Length();
}

void MotionPath::Rebuild() {
  built_ = true;
  if (controlPoints.size() < 2) {
    cabin::Log("MotionPath " + gameObject().name() + ": fewer than two control points, using a 10 m line");
    controlPoints = {cabin::Vec3(0.0f, 0.0f, -5.0f), cabin::Vec3(0.0f, 0.0f, 5.0f)};
  }
  uvLUT.Clear();
  xLUT.Clear();
  yLUT.Clear();
  zLUT.Clear();
  uvLUT.AddKey(0.0f, 0.0f);
  uvLUT.AddKey(1.0f, 1.0f);

  samples = std::max(samples, 2);
  const float total = length();
  // The negated comparison also catches a NaN length.
  degenerate_ = !(total > 1e-6f) || !std::isfinite(total);
  looping = controlPoints.front() == controlPoints.back();
  if (degenerate_) {
    cabin::Log("MotionPath " + gameObject().name() +
               ": the control points have no length; nothing moves along it");
    return;
  }

  const int sections = static_cast<int>(controlPoints.size()) - 1;
  // With 5 control points and 10 samples there are 4 sections, a step of 0.025 and 39 inner
  // samples.
  const float step = 1.0f / static_cast<float>(sections) / static_cast<float>(samples);
  const size_t keys = static_cast<size_t>(sections * samples) + 2;
  uvLUT.Reserve(keys);
  xLUT.Reserve(keys);
  yLUT.Reserve(keys);
  zLUT.Reserve(keys);
  cabin::Vec3 prev = controlPoints.front();
  float travelled = 0.0f;
  // Counted in whole steps so that rounding never adds or drops a sample near the end.
  for (int i = 1; static_cast<float>(i) * step < 1.0f; ++i) {
    const float t = static_cast<float>(i) * step;
    const cabin::Vec3 p = NodePathPoint(controlPoints, t);
    travelled += glm::distance(prev, p);
    uvLUT.AddKey(travelled / total, t);
    const cabin::Vec3 dir = SafeNormalise(p - prev);
    xLUT.AddKey(t, dir.x);
    yLUT.AddKey(t, dir.y);
    zLUT.AddKey(t, dir.z);
    prev = p;
  }
  // A closed route gets the closing chord's direction at both ends, so the heading does not jump
  // where 1 wraps to 0. An open route has no end keys and holds its first and last sampled
  // directions there.
  if (looping) {
    const cabin::Vec3 dir = SafeNormalise(NodePathPoint(controlPoints, 1.0f) - prev);
    for (float at : {0.0f, 1.0f}) {
      xLUT.AddKey(at, dir.x);
      yLUT.AddKey(at, dir.y);
      zLUT.AddKey(at, dir.z);
    }
  }
}

cabin::Vec3 MotionPath::PointOnPath(float uv) const {
  lengthCurve_.Refresh(controlPoints);
  const cabin::Vec3 local = lengthCurve_.Point(uv);
  return cabin::Vec3(transform().localToWorldMatrix() * cabin::Vec4(local, 1.0f));
}

cabin::Vec3 MotionPath::PointOnNormalizedPath(float uv) const { return PointOnPath(uvLUT.Evaluate(uv)); }

cabin::Vec3 MotionPath::NormalOnPath(float uv) const {
  const cabin::Vec3 local(xLUT.Evaluate(uv), yLUT.Evaluate(uv), zLUT.Evaluate(uv));
  return transform().TransformDirection(local);
}

cabin::Vec3 MotionPath::NormalOnNormalizedPath(float uv) const { return NormalOnPath(uvLUT.Evaluate(uv)); }
