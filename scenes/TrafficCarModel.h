#pragma once
// The body shapes of the traffic, built from boxes and cylinders. Each model is one mesh of three
// submeshes: 0 the paint (white vertex colour, tinted by the car's own paint material), 1 the trim
// (glass, tyres, bumpers, plate backing, cargo boxes, in their vertex colours) and 2 the head and
// tail lights (emissive). Models are shared by every car of a kind; the paint material is per car.
//
// Coordinates: origin on the road under the middle of the vehicle, +z forward, +x right, +y up.
#include <memory>

#include "cabin/Math.h"

namespace cabin {
class Mesh;
}

class TrafficCarModel {
 public:
  enum class Kind { Hatchback, Saloon, Suv, Van, Lorry, Bus };
  static constexpr int kKindCount = 6;

  Kind kind = Kind::Saloon;
  std::shared_ptr<cabin::Mesh> mesh;
  float length = 4.5f;
  float width = 1.8f;
  float height = 1.4f;
  float bodyRadius = 1.4f;   // the solid sphere around the body
  float bodyCentreZ = 0.0f;  // long vehicles keep it at the back, where followers meet them
  float bodyCentreY = 0.8f;
  cabin::Vec3 plateCentre{0.0f};  // rear plate, on the back face
  float frontLampY = 0.8f;        // indicator heights at the front and rear corners
  float rearLampY = 0.9f;
  float lowSpeed = 12.0f;  // cruising range, m/s
  float highSpeed = 20.0f;

  static TrafficCarModel Build(Kind kind);
  static const char* Name(Kind kind);
};
