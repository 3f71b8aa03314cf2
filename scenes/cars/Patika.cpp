// Car 3: the high-riding SUV — tall wheels, black cladding round the arches, a spare on the tail.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildPatika(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.6f;
  s.width = 1.92f;
  s.clearance = 0.42f;
  s.shoulder = 1.15f;
  s.roof = 1.8f;
  s.cabinBack = -2.0f;
  s.cabinFront = 0.75f;
  s.bonnetDrop = 0.05f;
  s.frontAxle = 1.45f;
  s.rearAxle = -1.4f;
  s.wheelRadius = 0.4f;
  s.rake = 10.0f;
  kit.Shell(s);
  // Raised by half its 0.14 height, the cladding starts level with the underside at 0.42 and ends
  // at 0.56.
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.04f, 0.14f, s.length * 0.9f),
                Vec3(side * (s.width * 0.5f + 0.01f), s.clearance + 0.07f, 0.0f), kBlack);
  // The centre lies 0.14 behind the tail, more than half the tyre's 0.22 thickness, so the spare
  // stays clear of the tail face.
  kit.TrimCylinder(0.34f, 0.22f, Vec3(0.0f, 0.95f, -s.length * 0.5f - 0.14f), Vec3(90.0f, 0.0f, 0.0f), kTyre);
  // This height follows the clearance, 0.42 + 0.55 = 0.97, while the lamps' 0.98 is fixed; change
  // the clearance and the two no longer line up.
  kit.TrimBox(Vec3(s.width * 0.6f, 0.05f, 0.05f), Vec3(0.0f, s.clearance + 0.55f, s.length * 0.5f + 0.03f),
              kChrome);
  kit.Headlights(0.66f, 0.98f, s.length * 0.5f + 0.01f, Vec2(0.34f, 0.14f), false);
  kit.Flashers(0.88f, 0.86f, s.length * 0.5f - 0.02f, 1.0f, -s.length * 0.5f - 0.02f,
               Vec3(0.08f, 0.1f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
