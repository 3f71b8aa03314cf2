// Car 2: the estate — the roof runs all the way back, with rails on it and a square tail.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildYayla(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.7f;
  s.width = 1.82f;
  s.shoulder = 0.92f;
  s.roof = 1.5f;
  s.cabinBack = -2.15f;
  s.cabinFront = 0.85f;
  s.bonnetDrop = 0.1f;
  s.frontAxle = 1.45f;
  s.rearAxle = -1.45f;
  s.wheelRadius = 0.32f;
  s.rake = 8.0f;
  kit.Shell(s);
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.05f, 0.05f, 2.2f), Vec3(side * 0.7f, s.roof + 0.04f, -0.7f), kChrome);
  // Rear quarter glass behind the doors.
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.03f, 0.4f, 0.6f), Vec3(side * 0.82f, 1.2f, -1.75f), kGlass);
  kit.Headlights(0.6f, 0.74f, s.length * 0.5f + 0.01f, Vec2(0.34f, 0.16f), false);
  kit.Flashers(0.84f, 0.72f, s.length * 0.5f - 0.02f, 1.0f, -s.length * 0.5f - 0.02f,
               Vec3(0.08f, 0.1f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
