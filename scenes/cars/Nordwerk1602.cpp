// Car 6: the German classic — a slim two-door saloon of the late sixties with round lamps, thin
// pillars, chrome bumpers and a kidney grille. Earned with a thousand dangerous passes.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildNordwerk1602(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.25f;
  s.width = 1.6f;
  s.clearance = 0.26f;
  s.shoulder = 0.86f;
  s.roof = 1.38f;
  s.cabinBack = -1.05f;
  s.cabinFront = 0.75f;
  s.frontAxle = 1.25f;
  s.rearAxle = -1.25f;
  s.wheelRadius = 0.3f;
  s.rake = 10.0f;
  s.openTop = spec.roof == CarSpec::Roof::Folding;
  kit.Shell(s);
  // Chrome bumpers over the black ones, a twin grille between the lamps, a shark-nose crease.
  for (float z : {s.length * 0.5f + 0.1f, -s.length * 0.5f - 0.1f})
    kit.TrimBox(Vec3(s.width + 0.06f, 0.08f, 0.06f), Vec3(0.0f, s.clearance + 0.16f, z), kChrome);
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.12f, 0.2f, 0.03f), Vec3(side * 0.08f, 0.64f, s.length * 0.5f + 0.02f), kChrome);
  kit.PaintBox(Vec3(s.width, 0.05f, 0.1f), Vec3(0.0f, 0.86f, s.length * 0.5f - 0.02f), -30.0f);
  kit.Headlights(0.5f, 0.66f, s.length * 0.5f + 0.02f, Vec2(0.2f, 0.2f), true);
  kit.Flashers(0.72f, 0.44f, s.length * 0.5f + 0.02f, 0.66f, -s.length * 0.5f - 0.02f,
               Vec3(0.1f, 0.06f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
