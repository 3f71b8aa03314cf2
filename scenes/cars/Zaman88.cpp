// Car 8: the time machine — an angular brushed-steel coupé with gull-wing doors, louvres over the rear
// glass, a vent stack behind the cabin and coils along its flanks. Earned by reaching the tenth city.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildZaman88(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.25f;
  s.width = 1.86f;
  s.clearance = 0.22f;
  s.shoulder = 0.8f;
  s.roof = 1.16f;
  s.cabinBack = -0.95f;
  s.cabinFront = 0.45f;
  s.bonnetDrop = 0.22f;
  s.frontAxle = 1.3f;
  s.rearAxle = -1.3f;
  s.wheelRadius = 0.32f;
  s.rake = 28.0f;
  kit.Shell(s);
  // Rear louvres over the engine cover and the time circuits' vents and coils.
  for (int i = 0; i < 6; ++i)
    kit.TrimBox(Vec3(1.4f, 0.02f, 0.08f), Vec3(0.0f, 0.86f, -1.05f - 0.13f * static_cast<float>(i)), kBlack,
                -8.0f);
  for (float side : {-1.0f, 1.0f}) {
    kit.TrimCylinder(0.09f, 0.36f, Vec3(side * 0.5f, 1.02f, -1.85f), Vec3(0.0f, 0.0f, 0.0f), kChrome);
    kit.TrimBox(Vec3(0.05f, 0.05f, 2.6f), Vec3(side * (s.width * 0.5f + 0.03f), 0.45f, 0.0f),
                cabin::Vec4(0.3f, 0.55f, 0.9f, 1.0f));
    kit.TrimBox(Vec3(0.05f, 0.04f, s.length * 0.86f), Vec3(side * (s.width * 0.5f + 0.01f), 0.62f, 0.0f),
                kBlack);
  }
  kit.TrimBox(Vec3(1.0f, 0.08f, 0.5f), Vec3(0.0f, 0.95f, -1.9f), kChrome);
  kit.PopUpHeadlights(s, 0.56f, 0.38f, 0.28f);  // pods that rise out of the bonnet
  kit.Flashers(0.8f, 0.54f, s.length * 0.5f + 0.01f, 0.66f, -s.length * 0.5f - 0.02f,
               Vec3(0.1f, 0.06f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
