// Car 4: the sports coupé — long low bonnet with pop-up lamps, a fastback cabin set back, a rear wing.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildRuzgarGT(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.5f;
  s.width = 1.88f;
  s.clearance = 0.2f;
  s.shoulder = 0.78f;
  s.roof = 1.26f;
  s.cabinBack = -1.25f;
  s.cabinFront = 0.55f;
  s.bonnetDrop = 0.2f;
  s.frontAxle = 1.4f;
  s.rearAxle = -1.35f;
  s.wheelRadius = 0.33f;
  s.rake = 26.0f;
  kit.Shell(s);
  // Fastback: the roof falls to the tail in one sweep.
  kit.PaintBox(Vec3(s.width - 0.24f, 0.05f, 1.0f), Vec3(0.0f, 1.02f, -1.55f), -24.0f);
  kit.TrimBox(Vec3(1.6f, 0.04f, 0.28f), Vec3(0.0f, 1.0f, -2.1f), kBlack, 4.0f);
  for (float side : {-1.0f, 1.0f})
    kit.TrimBox(Vec3(0.05f, 0.2f, 0.06f), Vec3(side * 0.6f, 0.9f, -2.1f), kBlack);
  kit.TrimBox(Vec3(1.2f, 0.05f, 0.5f), Vec3(0.0f, 0.18f, 2.0f), kBlack);  // splitter
  kit.PopUpHeadlights(s, 0.6f, 0.42f, 0.3f);                              // pods that rise out of the bonnet
  kit.Flashers(0.86f, 0.52f, s.length * 0.5f - 0.03f, 0.66f, -s.length * 0.5f - 0.02f,
               Vec3(0.12f, 0.05f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
