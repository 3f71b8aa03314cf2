// Car 0: the small city hatchback every player starts with — short, tall, upright.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildMinik(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 3.75f;
  s.width = 1.7f;
  s.shoulder = 0.9f;
  s.roof = 1.5f;
  s.cabinBack = -1.6f;
  s.cabinFront = 0.55f;
  s.bonnetDrop = 0.12f;
  s.frontAxle = 1.25f;
  s.rearAxle = -1.28f;
  s.wheelRadius = 0.29f;
  s.rake = 18.0f;
  kit.Shell(s);
  // Hatch: the tailgate glass stands almost upright; a small spoiler over it.
  kit.PaintBox(Vec3(1.4f, 0.05f, 0.22f), Vec3(0.0f, 1.48f, -1.68f), 10.0f);
  kit.Headlights(0.55f, 0.72f, s.length * 0.5f + 0.01f, Vec2(0.3f, 0.14f), false);
  kit.Flashers(0.78f, 0.6f, s.length * 0.5f + 0.02f, 0.74f, -s.length * 0.5f - 0.02f,
               Vec3(0.1f, 0.07f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
