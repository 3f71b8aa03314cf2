// Car 1: the everyday three-box saloon — a boot behind the cabin and a chrome strip along the waist.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildKentli(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.55f;
  s.width = 1.8f;
  s.shoulder = 0.9f;
  s.roof = 1.44f;
  s.cabinBack = -1.15f;
  s.cabinFront = 0.9f;
  s.bonnetDrop = 0.1f;
  s.frontAxle = 1.4f;
  s.rearAxle = -1.4f;
  s.wheelRadius = 0.31f;
  // The shell is built from s as it stands here, so the dimensions must be set first.
  kit.Shell(s);
  // Centred 0.01 outside the half width, the 0.02 thick strip spans x 0.90 to 0.92 and so stands
  // proud of the side.
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.02f, 0.03f, s.length * 0.8f), Vec3(side * (s.width * 0.5f + 0.01f), 0.78f, 0.0f),
                kChrome);
  // The nose top is 0.9 - 0.1 = 0.8; lamps centred at 0.72 reach 0.785, just below it.
  kit.Headlights(0.6f, 0.72f, s.length * 0.5f + 0.01f, Vec2(0.36f, 0.13f), false);
  kit.Flashers(0.84f, 0.7f, s.length * 0.5f - 0.02f, 0.76f, -s.length * 0.5f - 0.02f,
               Vec3(0.08f, 0.08f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
