#pragma once
// What every garage car is built from. A car is one object tagged "Player" whose children are the
// parts others move or light, each under its own name:
//   "Body" (painted panels, the paint material), "Trim" (glass, tyres, grille, lamps' housings, in
//   vertex colours), "Headlights" with "HeadlightL"/"HeadlightR" (each a lens with its own material
//   and an inactive spot light "HeadBeamL"/"HeadBeamR"; on pop-up cars the lamps sit in the pods
//   "PodL"/"PodR", hinged about x), "Flashers" with the four indicator segments
//   "FlasherFL", "FlasherFR", "FlasherRL", "FlasherRR" (own materials), "DoorL"/"DoorR" (pivots on
//   the hinge line, the painted panel below), the roof ("SunRoof" with a sliding "SunRoofPanel", or
//   "FoldingRoof" with pivots "RoofPanel0..2"), and the marker points the garage's floating icons
//   follow: "HazarIconPoint", "LightsIcon", "SunRoofPoint".
// Coordinates: origin on the floor under the middle of the car, +z forward, +x right, +y up.
#include <memory>
#include <string>

#include "cabin/Math.h"

namespace cabin {
class Material;
class Mesh;
class SceneObject;
}  // namespace cabin

// The main volumes of a car: a lower body and a cabin on it.
struct CarShell {
  float length = 4.3f;
  float width = 1.78f;
  float clearance = 0.28f;  // underside of the body above the floor
  float shoulder = 0.92f;   // top of the lower body (the waist line)
  float roof = 1.45f;
  float cabinBack = -1.3f;  // z of the cabin's back and front (windscreen base)
  float cabinFront = 0.8f;
  float bonnetDrop = 0.0f;  // how much lower the nose sits than the waist at the front
  float wheelRadius = 0.31f;
  float frontAxle = 1.35f;  // z of the axles
  float rearAxle = -1.35f;
  float rake = 14.0f;    // windscreen lean in degrees
  bool openTop = false;  // no painted roof: a folding roof closes it
};

namespace CarColours {
// kScenePaint: the body colour every car wears until the player paints it.
extern const cabin::Vec4 kScenePaint, kGlass, kTyre, kHub, kChrome, kBlack, kLens, kTail, kAmber, kPlate,
    kSeat;
}  // namespace CarColours

class CarKit {
 public:
  CarKit(cabin::SceneObject& root, std::shared_ptr<cabin::Material> paint);
  ~CarKit();
  CarKit(const CarKit&) = delete;
  CarKit& operator=(const CarKit&) = delete;

  cabin::SceneObject& root() { return root_; }

  void PaintBox(const cabin::Vec3& size, const cabin::Vec3& centre, float pitch = 0.0f, float roll = 0.0f);
  void TrimBox(const cabin::Vec3& size, const cabin::Vec3& centre, const cabin::Vec4& colour,
               float pitch = 0.0f, float roll = 0.0f);
  void TrimCylinder(float radius, float length, const cabin::Vec3& centre, const cabin::Vec3& euler,
                    const cabin::Vec4& colour);

  // Lower body, cabin, glasshouse, bumpers, wheels, plates and tail lamps of the shell.
  void Shell(const CarShell& s);
  void Wheels(const CarShell& s, const cabin::Vec4& hub);
  // Lenses at (±x, y, front face); round lenses are cylinders, otherwise boxes of the given size.
  void Headlights(float x, float y, float z, const cabin::Vec2& size, bool round);
  // Pop-up lamps: pods "PodL"/"PodR" hinged across the bonnet behind the nose, lids flush with it,
  // each holding its lamp "HeadlightL"/"HeadlightR" (with beam) on the pod's underside.
  void PopUpHeadlights(const CarShell& s, float x, float width, float depth);
  static float BonnetSlope(const CarShell& s);
  // Indicator segments at the four corners: front pair at zFront, rear pair at zRear.
  void Flashers(float x, float yFront, float zFront, float yRear, float zRear, const cabin::Vec3& size);
  // Door panels hinged at their front edge (or, gull-wing, along the roof's centre line).
  void Doors(const CarShell& s, bool gullwing);
  void SunRoof(const CarShell& s);
  void FoldingRoof(const CarShell& s);
  void Anchors(const cabin::Vec3& hazard, const cabin::Vec3& lights, const cabin::Vec3& sunroof);
  // Doors, the roof the table gives the car, and the icon markers in their usual places.
  void Features(const CarShell& s, bool sunRoof, bool foldingRoof, bool gullwing);

 private:
  cabin::SceneObject& Lens(const std::string& name, cabin::SceneObject& parent, const cabin::Vec3& at,
                           const cabin::Vec2& size, bool round, const cabin::Vec4& colour);

  cabin::SceneObject& root_;
  std::shared_ptr<cabin::Material> paint_;
  std::shared_ptr<cabin::Material> trimMaterial_;
  std::shared_ptr<cabin::Mesh> body_;
  std::shared_ptr<cabin::Mesh> trim_;
};
