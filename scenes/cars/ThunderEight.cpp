// Car 7: the American classic muscle car — a very long bonnet with a scoop, a short fastback
// cabin, wide rear haunches, twin stripes and a chrome grille across the nose. Earned with 500 km.
#include "cabin/Math.h"
#include "scenes/cars/CarKit.h"
#include "scenes/cars/CarModels.h"
#include "scenes/cars/CarTable.h"

using cabin::Vec2;
using cabin::Vec3;
using namespace CarColours;

void BuildThunderEight(CarKit& kit, const CarSpec& spec) {
  CarShell s;
  s.length = 4.9f;
  s.width = 1.92f;
  s.clearance = 0.24f;
  s.shoulder = 0.9f;
  s.roof = 1.33f;
  s.cabinBack = -1.35f;
  s.cabinFront = 0.1f;
  s.bonnetDrop = 0.06f;
  s.frontAxle = 1.55f;
  s.rearAxle = -1.4f;
  s.wheelRadius = 0.34f;
  s.rake = 24.0f;
  kit.Shell(s);
  kit.PaintBox(Vec3(0.6f, 0.1f, 0.8f), Vec3(0.0f, 0.94f, 1.2f));  // bonnet scoop
  kit.TrimBox(Vec3(0.44f, 0.06f, 0.04f), Vec3(0.0f, 0.96f, 1.61f), kBlack);
  for (float side : {-1.0f, 1.0f}) {
    kit.PaintBox(Vec3(0.1f, 0.3f, 1.2f), Vec3(side * (s.width * 0.5f + 0.03f), 0.72f, -1.4f));    // haunches
    kit.TrimBox(Vec3(0.16f, 0.01f, s.length * 0.98f), Vec3(side * 0.16f, 0.912f, 0.0f), kBlack);  // stripes
  }
  kit.TrimBox(Vec3(s.width * 0.94f, 0.3f, 0.03f), Vec3(0.0f, 0.62f, s.length * 0.5f + 0.02f), kBlack);
  kit.TrimBox(Vec3(s.width + 0.06f, 0.09f, 0.08f), Vec3(0.0f, s.clearance + 0.16f, s.length * 0.5f + 0.08f),
              kChrome);
  kit.TrimBox(Vec3(1.5f, 0.05f, 0.2f), Vec3(0.0f, 0.94f, -s.length * 0.5f + 0.1f), kBlack);  // ducktail
  kit.Headlights(0.7f, 0.66f, s.length * 0.5f + 0.04f, Vec2(0.2f, 0.2f), true);
  kit.Flashers(0.5f, 0.42f, s.length * 0.5f + 0.1f, 0.7f, -s.length * 0.5f - 0.02f,
               Vec3(0.14f, 0.05f, 0.03f));
  kit.Features(s, spec.roof == CarSpec::Roof::SunRoof, spec.roof == CarSpec::Roof::Folding,
               spec.doors == CarSpec::Doors::Gullwing);
}
