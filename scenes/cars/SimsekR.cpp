// Car 5: the mid-engined roadster — a wedge with the cabin ahead of the axles, side intakes and a
// folding roof.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildSimsekR(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.4f;
  s.width = 1.96f;
  s.clearance = 0.16f;
  s.shoulder = 0.72f;
  s.roof = 1.14f;
  s.cabinBack = -0.7f;
  s.cabinFront = 0.75f;
  s.bonnetDrop = 0.26f;
  s.frontAxle = 1.45f;
  s.rearAxle = -1.3f;
  s.wheelRadius = 0.34f;
  s.rake = 30.0f;
  s.openTop = true;
  kit.Shell(s);
  // Engine deck behind the seats, with louvres, and the intakes ahead of the rear wheels.
  kit.PaintBox(Vec3(s.width - 0.3f, 0.08f, 1.3f), Vec3(0.0f, 0.86f, -1.35f), -5.0f);
  for (int i = 0; i < 5; ++i)
    kit.TrimBox(Vec3(1.1f, 0.02f, 0.06f), Vec3(0.0f, 0.91f, -0.95f - 0.18f * static_cast<float>(i)), kBlack,
                -5.0f);
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.04f, 0.26f, 0.6f), Vec3(side * (s.width * 0.5f + 0.01f), 0.5f, -0.7f), kBlack);
  kit.TrimBox(Vec3(1.5f, 0.04f, 0.26f), Vec3(0.0f, 0.98f, -2.05f), kBlack);
  kit.Headlights(0.66f, 0.5f, s.length * 0.5f - 0.05f, Vec2(0.36f, 0.07f), false);
  kit.Flashers(0.9f, 0.46f, s.length * 0.5f - 0.08f, 0.6f, -s.length * 0.5f - 0.02f,
               Vec3(0.14f, 0.04f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
