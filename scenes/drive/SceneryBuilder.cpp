/*
 * Fills one scenery variant of a road segment with buildings, plants and street furniture. A band
 * routine walks each side of the road, asks Layout for the curve sample at a distance and lets
 * small builders append solids to four meshes kept apart by material. BuildSceneryVariant then
 * joins the non-empty ones into a single mesh with one submesh per material. All random choices
 * come from one dice seeded by segment and variant, so an extra draw anywhere changes everything
 * laid out after it.
 */
#include "scenes/drive/SceneryBuilder.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "cabin/Scene.h"
#include "cabin/render/MeshBuilder.h"
#include "cabin/render/MeshRenderer.h"
#include "road/GetPath.h"
#include "road/RoadGeometry.h"
#include "scenes/drive/ContentDice.h"
#include "scenes/drive/DriveLook.h"
#include "scenes/drive/SegmentPropsBuilder.h"

using cabin::Mat4;
using cabin::Vec3;
using cabin::Vec4;

namespace {

constexpr float kSetback = 12.5f;      // buildings start here, beyond the pavement
constexpr float kKerbside = 10.2f;     // trees and lamps on the pavement
// Limits the loops for lamps, street trees and billboards only; the building loops run on almost
// to the segment's end, as buildings stand beyond the pavement.
constexpr float kSignZone = 440.0f;    // keep the pavement clear from here to the end
constexpr float kPieceLength = 50.0f;  // drawn in pieces this long: those out of view cost nothing

// One variant's geometry, sorted by material while it is laid out.
struct Parts {
  // A mesh added here also needs a row in the groups table of BuildSceneryVariant, or its geometry
  // is never drawn.
  cabin::Mesh walls, plain, glass, glow;
};

// Holds only a span and references, so the samples, recipe and dice must outlive it.
class Layout {
 public:
  Layout(std::span<const CurveSample> samples, const SegmentRecipe& recipe, ContentDice& dice)
      : samples_(samples), recipe_(recipe), dice_(dice) {}

  // Returns the sample nearest to a distance along the segment, without interpolating. With 101
  // samples over 500 m, 123 m gives 24.6, and adding 0.5 before the cut selects sample 25.
  // Distances outside the segment are clamped to its first or last sample. There must be at least
  // one sample.
  const CurveSample& At(float along) const {
    const float f = std::clamp(along / RoadGeometry::kSegmentLength, 0.0f, 1.0f);
    return samples_[static_cast<size_t>(f * static_cast<float>(samples_.size() - 1) + 0.5f)];
  }

  ContentDice& dice() { return dice_; }
  const SegmentRecipe& recipe() const { return recipe_; }

 private:
  std::span<const CurveSample> samples_;
  const SegmentRecipe& recipe_;
  ContentDice& dice_;
};

// The upper bound of the integer Range is exclusive, so a palette of three yields index 0, 1 or 2.
// The palette must not be empty.
Vec4 Pick(ContentDice& dice, std::initializer_list<Vec4> palette) {
  return palette.begin()[dice.Range(0, static_cast<int>(palette.size()))];
}

// Darkens the colour only; alpha is kept, so the shade stays as opaque as its source.
Vec4 Shade(const Vec4& c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

// A box standing on the ground, `side` metres right of the curve (its near face there), depth away.
Mat4 Lot(const CurveSample& s, float side, float depth, float height) {
  // The sign pushes the centre away from the road on either side. For side -12.5, depth 8 and
  // height 3 the centre lies at -16.5 and 1.5 up, which leaves the near face at -12.5.
  const float sign = side < 0.0f ? -1.0f : 1.0f;
  return PlaceBeside(s, side + sign * depth * 0.5f, height * 0.5f);
}

void Tree(Parts& p, const CurveSample& s, float side, float scale, ContentDice& dice) {
  const Vec4 trunk(0.45f, 0.32f, 0.22f, 1);
  const Vec4 leaves = Pick(dice, {{0.25f, 0.55f, 0.25f, 1}, {0.32f, 0.6f, 0.2f, 1}, {0.2f, 0.45f, 0.28f, 1}});
  cabin::MeshBuilder::AppendCylinder(p.plain, 0.18f * scale, 2.4f * scale, 5, false,
                                     PlaceBeside(s, side, 1.2f * scale), trunk);
  // The crown reaches from 1.8 to 5.4 times the scale and so hides the trunk's top at 2.4.
  cabin::MeshBuilder::AppendSphere(p.plain, 1.8f * scale, 6, 4, PlaceBeside(s, side, 3.6f * scale), leaves);
}

void Lamp(Parts& p, const CurveSample& s, float side) {
  // Opposite in sign to side, so the arm and head are offset from the pole towards the road: with
  // the pole at -10.2 the head's centre is at -8.75.
  const float towardRoad = side < 0.0f ? 1.0f : -1.0f;
  const Vec4 steel(0.4f, 0.42f, 0.45f, 1);
  cabin::MeshBuilder::AppendCylinder(p.plain, 0.09f, 7.0f, 5, false, PlaceBeside(s, side, 3.5f), steel);
  cabin::MeshBuilder::AppendBox(p.plain, {1.6f, 0.12f, 0.12f}, PlaceBeside(s, side + towardRoad * 0.8f, 7.0f),
                                steel);
  cabin::MeshBuilder::AppendBox(p.glow, {0.7f, 0.12f, 0.3f}, PlaceBeside(s, side + towardRoad * 1.45f, 6.92f),
                                Vec4(1));
}

void House(Parts& p, const CurveSample& s, float side, ContentDice& dice) {
  const float w = dice.Range(7.0f, 10.0f), d = dice.Range(7.0f, 9.0f), h = dice.Range(3.0f, 6.2f);
  const float gap = dice.Range(1.0f, 6.0f);
  // The gap moves the house further from the road, so a row does not stand in one line: side -12.5
  // with gap 3 puts the front at -15.5.
  const float x = side < 0.0f ? side - gap : side + gap;
  const Vec4 wall = Pick(
      dice,
      {{0.95f, 0.9f, 0.8f, 1}, {0.9f, 0.8f, 0.7f, 1}, {0.85f, 0.88f, 0.92f, 1}, {0.95f, 0.85f, 0.6f, 1}});
  const Vec4 roof = Pick(dice, {{0.7f, 0.28f, 0.2f, 1}, {0.55f, 0.3f, 0.25f, 1}, {0.4f, 0.4f, 0.45f, 1}});
  // Houses face the road: width along it, depth away from it.
  const Mat4 at = Lot(s, x, d, h);
  AppendBuilding(p.walls, {w, h, d}, at, wall);
  // The lot matrix is at the middle of the walls, so half the height up is their top, where the
  // roof begins. The roof overhangs by 0.3 on each side.
  const Mat4 roofAt = glm::translate(at, Vec3(0, h * 0.5f, 0));
  AppendGableRoof(p.plain, {w + 0.6f, 0, d + 0.6f}, dice.Range(1.5f, 2.8f), roofAt, roof);
}

void Warehouse(Parts& p, const CurveSample& s, float side, ContentDice& dice) {
  const float w = dice.Range(20.0f, 34.0f), d = dice.Range(16.0f, 24.0f), h = dice.Range(6.0f, 9.0f);
  const float x = side < 0.0f ? side - 6.0f : side + 6.0f;
  const Vec4 wall = Pick(dice, {{0.7f, 0.74f, 0.78f, 1}, {0.8f, 0.76f, 0.7f, 1}, {0.6f, 0.66f, 0.7f, 1}});
  const Mat4 at = Lot(s, x, d, h);
  cabin::MeshBuilder::AppendBox(p.plain, {w, h, d}, at, wall);
  cabin::MeshBuilder::AppendBox(p.plain, {w + 0.4f, 0.5f, d + 0.4f}, glm::translate(at, Vec3(0, h * 0.5f, 0)),
                                Shade(wall, 0.7f));
}

void Field(Parts& p, const CurveSample& s, float side, float length, ContentDice& dice) {
  const Vec4 crop = Pick(dice, {{0.85f, 0.75f, 0.35f, 1}, {0.55f, 0.7f, 0.3f, 1}, {0.65f, 0.5f, 0.3f, 1}});
  const float depth = dice.Range(40.0f, 80.0f);
  // A thin slab lying on the ground, starting 2 m beyond side. It is one box placed by a single
  // sample, so the caller passes the sample at the field's middle.
  cabin::MeshBuilder::AppendBox(p.plain, {length, 0.1f, depth},
                                Lot(s, side + (side < 0 ? -2.0f : 2.0f), depth, 0.1f), crop);
}

void Block(Parts& p, const CurveSample& s, float side, float width, ContentDice& dice) {
  // The height is a whole multiple of 3.2, from 3 to 7 times, so between 9.6 and 22.4.
  const float d = dice.Range(12.0f, 16.0f), h = 3.2f * static_cast<float>(dice.Range(3, 8));
  const Vec4 wall = Pick(dice, {{0.93f, 0.86f, 0.74f, 1},
                                {0.82f, 0.88f, 0.9f, 1},
                                {0.95f, 0.78f, 0.7f, 1},
                                {0.88f, 0.9f, 0.8f, 1},
                                {0.98f, 0.95f, 0.9f, 1}});
  const Mat4 at = Lot(s, side, d, h);
  AppendBuilding(p.walls, {width, h, d}, at, wall);
  cabin::MeshBuilder::AppendBox(p.plain, {width + 0.3f, 0.6f, d + 0.3f},
                                glm::translate(at, Vec3(0, h * 0.5f, 0)), Shade(wall, 0.65f));
}

void Tower(Parts& p, const CurveSample& s, float side, float width, ContentDice& dice) {
  const float podium = 7.0f;
  const float d = dice.Range(16.0f, 24.0f), h = dice.Range(30.0f, 95.0f);
  // The podium is 6 m wider and deeper than the tower and its front is at side. Setting the tower
  // back 3 m centres it, with 3 m of podium showing all round.
  const float x = side < 0.0f ? side - 3.0f : side + 3.0f;
  const Vec4 stone =
      Pick(dice, {{0.75f, 0.72f, 0.68f, 1}, {0.6f, 0.62f, 0.66f, 1}, {0.85f, 0.82f, 0.76f, 1}});
  AppendBuilding(p.walls, {width + 6.0f, podium, d + 6.0f}, Lot(s, side, d + 6.0f, podium), stone);
  // Lot stands the tower on the ground; the extra lift puts its foot on the podium's top.
  const Mat4 at = glm::translate(Lot(s, x, d, h), Vec3(0, podium, 0));
  const Vec4 tint = Pick(dice, {{0.8f, 0.9f, 1.0f, 1}, {0.7f, 0.85f, 0.85f, 1}, {0.9f, 0.9f, 0.95f, 1}});
  AppendBuilding(p.glass, {width, h, d}, at, tint, 4.0f);
  cabin::MeshBuilder::AppendBox(p.plain, {width * 0.6f, 3.0f, d * 0.6f},
                                glm::translate(at, Vec3(0, h * 0.5f + 1.5f, 0)), Shade(stone, 0.8f));
}

void Billboard(Parts& p, const CurveSample& s, float side, ContentDice& dice) {
  const float sign = side < 0.0f ? -1.0f : 1.0f;
  const Vec4 face = Pick(dice, {{0.95f, 0.3f, 0.25f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}});
  // The legs end at 6.0 and the panel's lower edge is at 7.0 - 1.6 = 5.4, so they overlap and the
  // panel does not seem to float.
  for (float leg : {-2.5f, 2.5f})
    cabin::MeshBuilder::AppendBox(p.plain, {0.25f, 6.0f, 0.25f},
                                  glm::translate(PlaceBeside(s, side + sign * 2.0f, 3.0f), Vec3(leg, 0, 0)),
                                  {0.35f, 0.35f, 0.38f, 1});
  cabin::MeshBuilder::AppendBox(p.glow, {7.0f, 3.2f, 0.2f}, PlaceBeside(s, side + sign * 2.0f, 7.0f), face);
}

void Outskirts(Parts& p, Layout& l, int variant) {
  ContentDice& dice = l.dice();
  for (float side : {-1.0f, 1.0f}) {
    for (float z = dice.Range(5.0f, 15.0f); z < RoadGeometry::kSegmentLength - 10.0f;) {
      const CurveSample& s = l.At(z);
      // The variants draw from separate halves of one scale: variant 0 gets 0 to 9, houses or
      // trees, and any other gets 10 to 19, fields, warehouses or scattered trees. Each branch
      // must advance z, or the loop would not end.
      const int kind = variant == 0 ? dice.Range(0, 10) : dice.Range(10, 20);
      if (kind < 6) {  // village: houses among trees
        House(p, s, side * kSetback, dice);
        z += dice.Range(14.0f, 22.0f);
      } else if (kind < 10) {
        Tree(p, s, side * dice.Range(kSetback, 20.0f), dice.Range(0.9f, 1.4f), dice);
        z += dice.Range(6.0f, 12.0f);
      } else if (kind < 14) {  // farmland with a hedge of trees
        const float length = dice.Range(40.0f, 70.0f);
        // The field covers z to z + length, so it is placed by the sample at its middle, while the
        // hedge trees each take their own sample and follow the curve.
        Field(p, l.At(z + length * 0.5f), side * kSetback, length, dice);
        for (float t = 0.0f; t < length; t += 9.0f)
          Tree(p, l.At(z + t), side * (kSetback - 0.5f), 0.8f, dice);
        z += length + 4.0f;
      } else if (kind < 16) {
        Warehouse(p, s, side * kSetback, dice);
        z += 40.0f;
      } else {
        Tree(p, s, side * dice.Range(kSetback, 30.0f), dice.Range(1.0f, 1.6f), dice);
        z += dice.Range(8.0f, 20.0f);
      }
    }
  }
  // A lamp now and then on the right verge.
  for (float z = 30.0f; z < kSignZone; z += 60.0f) Lamp(p, l.At(z), kKerbside);
}

// The left side of the avenues leaves room for the side street (and its bus).
bool InSideStreet(float side, float from, float to) {
  constexpr float kClear = kSideStreetHalfWidth + 2.0f;
  // True when the stretch overlaps the cleared zone on the left side. The comparisons are strict,
  // so a stretch that only touches the zone's edge is free.
  return side < 0.0f && to > kSideStreetAlong - kClear && from < kSideStreetAlong + kClear;
}

void Avenues(Parts& p, Layout& l, int variant) {
  ContentDice& dice = l.dice();
  // The far edge of the zone that InSideStreet tests. It must not be smaller: both skips below
  // restart here, and a restart still inside the zone would repeat forever.
  constexpr float kPastStreet = kSideStreetAlong + kSideStreetHalfWidth + 2.0f;
  for (float side : {-1.0f, 1.0f}) {
    const bool park = variant == 1 && side > 0.0f;
    for (float z = 4.0f; z < RoadGeometry::kSegmentLength - 8.0f;) {
      const CurveSample& s = l.At(z);
      if (InSideStreet(side, z, z + 1.0f)) {
        z = kPastStreet;
        continue;
      }
      if (park) {
        Tree(p, l.At(z), side * dice.Range(kSetback + 2.0f, 40.0f), dice.Range(1.0f, 1.8f), dice);
        z += dice.Range(4.0f, 9.0f);
        continue;
      }
      const float width = dice.Range(12.0f, 22.0f);
      // The block may begin before the side street and still run into it. Its drawn width is then
      // dropped and a new one is drawn beyond the street.
      if (InSideStreet(side, z, z + width)) {
        z = kPastStreet;
        continue;
      }
      Block(p, l.At(z + width * 0.5f), side * kSetback, width, dice);
      (void)s;
      z += width + dice.Range(0.0f, 3.0f);
    }
    for (float z = 12.0f; z < kSignZone; z += 15.0f)
      if (!InSideStreet(side, z - 2.0f, z + 2.0f)) Tree(p, l.At(z), side * kKerbside, 0.75f, dice);
    // Lamps start at 20 and trees at 12, with steps of 30 and 15, so a lamp always falls 7 or 8 m
    // from the nearest tree, never on it.
    for (float z = 20.0f; z < kSignZone; z += 30.0f)
      if (!InSideStreet(side, z - 1.0f, z + 1.0f)) Lamp(p, l.At(z), side * (kKerbside + 0.9f));
  }
}

void Centre(Parts& p, Layout& l, int variant) {
  ContentDice& dice = l.dice();
  for (float side : {-1.0f, 1.0f}) {
    for (float z = 4.0f; z < RoadGeometry::kSegmentLength - 8.0f;) {
      const float width = dice.Range(14.0f, 24.0f);
      const CurveSample& s = l.At(z + width * 0.5f);
      if (variant == 1 && dice.Chance(0.4f))
        Block(p, s, side * kSetback, width, dice);
      else
        Tower(p, s, side * kSetback, width, dice);
      // A podium is 6 m wider than width, so it reaches 3 m past both ends of its stretch. With z
      // 4, width 20 and a draw of 2 it covers 1 to 27; the next starts at 32 - 3 = 29, which
      // leaves the drawn 2 m free.
      z += width + 6.0f + dice.Range(2.0f, 8.0f);
    }
    for (float z = 18.0f; z < kSignZone; z += 25.0f) Lamp(p, l.At(z), side * (kKerbside + 0.9f));
    // Billboards stand at 80, 220 and 360 on each side.
    if (variant == 1)
      for (float z = 80.0f; z < kSignZone - 40.0f; z += 140.0f) Billboard(p, l.At(z), side * kKerbside, dice);
  }
}

}  // namespace

cabin::SceneObject& BuildSceneryVariant(cabin::SceneObject& segment, const SegmentRecipe& recipe,
                                        int segmentIndex, int variant, std::span<const CurveSample> samples,
                                        const DriveLook& look) {
  // Gives each segment and variant its own seed: segment 2 has 63 and 70, segment 3 has 94 and
  // 101.
  ContentDice dice(static_cast<uint32_t>(segmentIndex * 31 + variant * 7 + 1));
  Layout layout(samples, recipe, dice);
  Parts parts;
  switch (recipe.band) {
    case RoadBand::Outskirts:
      Outskirts(parts, layout, variant);
      break;
    case RoadBand::Avenues:
      Avenues(parts, layout, variant);
      break;
    case RoadBand::Centre:
      Centre(parts, layout, variant);
      break;
  }

  cabin::SceneObject& object = cabin::CreateObject("Scenery " + std::to_string(variant), &segment);
  auto mesh = cabin::Mesh::Create(segment.name() + " scenery " + std::to_string(variant));
  auto& renderer = object.AddComponent<cabin::MeshRenderer>();
  renderer.bakedLight = true;
  const std::array<std::pair<const cabin::Mesh*, std::shared_ptr<cabin::Material>>, 4> groups = {
      {{&parts.walls, look.walls},
       {&parts.plain, look.plain},
       {&parts.glass, look.glass},
       {&parts.glow, look.glow}}};
  // An empty part adds neither a submesh nor a material, which keeps the two lists in step. The
  // second outskirts variant has no walls or glass, so its submeshes are plain and glow, with just
  // those two materials.
  for (const auto& [part, material] : groups) {
    if (part->indices.empty()) continue;
    mesh->BeginSubMesh();
    AppendInPieces(*mesh, *part, kPieceLength);
    renderer.materials.push_back(material);
  }
  // Must follow the last append, so that the announced mesh is complete.
  mesh->MarkChanged();
  renderer.mesh = mesh;
  return object;
}
