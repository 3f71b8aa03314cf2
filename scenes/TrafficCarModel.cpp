/*
 * Builds one coloured mesh for a kind of traffic vehicle and fills in the sizes, lamp heights and
 * speeds that go with it. Build sets length and width first, because the shape functions (Car,
 * Van, Lorry, Bus) place everything from them; these set the height, from which Build then works
 * out the collision sphere. Each shape function drives a Parts object in a fixed order: paint,
 * NextPart, trim and wheels, NextPart, lamps. That order decides which submesh, and so which
 * material, a shape gets.
 */
#include "scenes/TrafficCarModel.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "cabin/render/Mesh.h"
#include "cabin/render/MeshBuilder.h"

using cabin::Mat4;
using cabin::Mesh;
using cabin::Vec3;
using cabin::Vec4;
namespace mb = cabin::MeshBuilder;

namespace {

const Vec4 kPaint{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGlass{0.06f, 0.08f, 0.11f, 1.0f};
const Vec4 kTyre{0.05f, 0.05f, 0.05f, 1.0f};
const Vec4 kHub{0.55f, 0.56f, 0.58f, 1.0f};
const Vec4 kBumper{0.13f, 0.13f, 0.14f, 1.0f};
const Vec4 kPlate{0.95f, 0.95f, 0.92f, 1.0f};
const Vec4 kCargo{0.82f, 0.83f, 0.85f, 1.0f};
const Vec4 kChassis{0.1f, 0.1f, 0.1f, 1.0f};
const Vec4 kHeadLamp{1.0f, 0.96f, 0.85f, 1.0f};
const Vec4 kTailLamp{0.85f, 0.04f, 0.03f, 1.0f};

// Wheels are the most of a model's triangles (a saloon's four are 384 of its 540). From this far
// (metres from the car, at the level that draws farthest) a wheel is some ten pixels across and its hub
// five, and eight-sided tyres round six-sided hubs show the same round shapes.
constexpr float kCoarseWheelsFrom = 30.0f;

void AppendMesh(Mesh& out, const Mesh& from) {
  // Taken before the positions are added: the copied indices count from the start of the other
  // mesh, so each moves up by the vertices already here. With 48 vertices in out, index 5 becomes
  // 53.
  const auto base = static_cast<uint32_t>(out.positions.size());
  out.positions.insert(out.positions.end(), from.positions.begin(), from.positions.end());
  out.normals.insert(out.normals.end(), from.normals.begin(), from.normals.end());
  out.uvs.insert(out.uvs.end(), from.uvs.begin(), from.uvs.end());
  out.colors.insert(out.colors.end(), from.colors.begin(), from.colors.end());
  for (uint32_t i : from.indices) out.indices.push_back(base + i);
  out.MarkChanged();
}

// Appends parts of one model, one submesh at a time: 0 the paint, 1 the trim, 2 the lamps. The trim's
// wheels are made twice, fine for near and coarse for far, as pieces of the trim around its other
// shapes (fine wheels, the rest, coarse wheels), so that either way the trim is one run of indices.
class Parts {
 public:
  explicit Parts(Mesh& mesh) : mesh_(mesh) {}

  // The box is turned about its own centre and then moved. A positive pitch swings its top towards
  // +z and a negative one towards the rear, so windscreens take a negative angle. Trim boxes wait
  // in trim_ until NextPart joins them to the model.
  void Box(const Vec3& size, const Vec3& centre, const Vec4& colour, float pitchDegrees = 0.0f) {
    Mat4 m = glm::translate(Mat4(1.0f), centre);
    if (pitchDegrees != 0.0f) m = glm::rotate(m, glm::radians(pitchDegrees), Vec3(1.0f, 0.0f, 0.0f));
    mb::AppendBox(part_ == kTrim ? *trim_ : mesh_, size, m, colour);
  }
  // A wheel pair on one axle: tyre and hub either side.
  void Axle(float z, float halfTrack, float radius, float tyreWidth) {
    // Wheels go to their own meshes whatever the current part is, so an axle must be added before
    // the NextPart that ends the trim; a later one would not reach the model.
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 at(side * halfTrack, radius, z);
      // Turns the cylinder's axis from y to x, across the car. Local +y then points to -x, hence
      // the minus in the hub's offset: the hub moves 12 mm outwards on either side and, being 30
      // mm wider than the tyre, stands out 27 mm outside and 3 mm inside.
      const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), at), glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f));
      mb::AppendCylinder(*fineWheels_, radius, tyreWidth, 14, true, m, kTyre);
      const Mat4 hub = glm::translate(m, Vec3(0.0f, side * -0.012f, 0.0f));
      mb::AppendCylinder(*fineWheels_, radius * 0.55f, tyreWidth + 0.03f, 10, true, hub, kHub);
      // A capped cylinder costs four triangles per side, so this wheel has 4 x (8 + 6) = 56 where
      // the fine one has 4 x (14 + 10) = 96.
      mb::AppendCylinder(*coarseWheels_, radius, tyreWidth, 8, true, m, kTyre);
      mb::AppendCylinder(*coarseWheels_, radius * 0.55f, tyreWidth + 0.03f, 6, true, hub, kHub);
    }
  }
  // Closes the current part and opens the next submesh. The held trim meshes are joined to the
  // model only on leaving the trim, so a shape function calls this twice, the second time before
  // its lamps.
  void NextPart() {
    if (part_ == kTrim) {
      mesh_.BeginPiece(Vec3(0.0f), 0.0f, kCoarseWheelsFrom);
      AppendMesh(mesh_, *fineWheels_);
      mesh_.BeginPiece(Vec3(0.0f));
      AppendMesh(mesh_, *trim_);
      mesh_.BeginPiece(Vec3(0.0f), kCoarseWheelsFrom);
      AppendMesh(mesh_, *coarseWheels_);
    }
    ++part_;
    mesh_.BeginSubMesh();
  }

 private:
  static constexpr int kTrim = 1;
  Mesh& mesh_;
  int part_ = 0;
  std::shared_ptr<Mesh> trim_ = Mesh::Create(), fineWheels_ = Mesh::Create(), coarseWheels_ = Mesh::Create();
};

// Glass on the sides and both ends of a cabin box.
void Glasshouse(Parts& p, float width, float yBottom, float yTop, float zBack, float zFront, float rake) {
  const float h = yTop - yBottom;
  const float y = 0.5f * (yBottom + yTop);
  const float len = zFront - zBack;
  // The panes are 3 cm thick and centred 5 mm outside the cabin wall, so 2 cm stands proud and
  // glass and paint do not share a plane.
  for (float side : {-1.0f, 1.0f})
    p.Box(Vec3(0.03f, h * 0.8f, len * 0.86f),
          Vec3(side * (width * 0.5f + 0.005f), y, 0.5f * (zBack + zFront)), kGlass);
  // The windscreen leans back by rake and the rear window forward by six tenths of it: 12 and 7.2
  // degrees for the cars.
  p.Box(Vec3(width * 0.9f, h * 0.85f, 0.03f), Vec3(0.0f, y, zFront + 0.01f), kGlass, -rake);
  p.Box(Vec3(width * 0.86f, h * 0.75f, 0.03f), Vec3(0.0f, y, zBack - 0.01f), kGlass, rake * 0.6f);
}

// The lamps stand 3 cm out of the body's ends. Indicators are not in this mesh: they are separate
// objects placed by frontLampY and rearLampY.
void Lamps(Parts& p, float width, float length, float headY, float tailY) {
  for (float side : {-1.0f, 1.0f}) {
    p.Box(Vec3(0.32f, 0.13f, 0.04f), Vec3(side * (width * 0.5f - 0.28f), headY, length * 0.5f + 0.01f),
          kHeadLamp);
    p.Box(Vec3(0.3f, 0.15f, 0.04f), Vec3(side * (width * 0.5f - 0.24f), tailY, -length * 0.5f - 0.01f),
          kTailLamp);
  }
}

// Half of the 16 cm depth stands out, so the mesh reaches 8 cm beyond half the length at either
// end.
void Bumpers(Parts& p, float width, float length, float y) {
  p.Box(Vec3(width + 0.02f, 0.2f, 0.16f), Vec3(0.0f, y, length * 0.5f), kBumper);
  p.Box(Vec3(width + 0.02f, 0.2f, 0.16f), Vec3(0.0f, y, -length * 0.5f), kBumper);
}

// Low body with a separate cabin: hatchback, saloon and SUV differ in proportions only.
void Car(TrafficCarModel& m, float clearance, float shoulder, float roof, float cabinBack, float cabinFront,
         float wheelRadius) {
  // Heights count from the road, cabin ends from the middle of the car. The saloon's body spans
  // 0.28 to 0.9 and its cabin z -1.3 to 0.95, which leaves 1.35 m of bonnet and 1 m of boot.
  Parts p(*m.mesh);
  const float w = m.width;
  const float l = m.length;
  p.Box(Vec3(w, shoulder - clearance, l), Vec3(0.0f, 0.5f * (clearance + shoulder), 0.0f), kPaint);
  p.Box(Vec3(w - 0.16f, roof - shoulder, cabinFront - cabinBack),
        Vec3(0.0f, 0.5f * (shoulder + roof), 0.5f * (cabinBack + cabinFront)), kPaint);
  p.NextPart();
  Glasshouse(p, w - 0.16f, shoulder + 0.02f, roof - 0.04f, cabinBack, cabinFront, 12.0f);
  Bumpers(p, w, l, clearance + 0.1f);
  p.Axle(l * 0.5f - 0.75f, w * 0.5f - 0.12f, wheelRadius, 0.22f);
  p.Axle(-l * 0.5f + 0.72f, w * 0.5f - 0.12f, wheelRadius, 0.22f);
  // This point lies on the rear face of the plate's backing, which is 2 cm thick and centred 1 cm
  // further forward. The pool builder hangs the figures just behind it, so the two must move
  // together.
  m.plateCentre = Vec3(0.0f, clearance + 0.28f, -l * 0.5f - 0.09f);
  p.Box(Vec3(0.52f, 0.12f, 0.02f), m.plateCentre + Vec3(0.0f, 0.0f, 0.01f), kPlate);
  p.NextPart();
  Lamps(p, w, l, shoulder - 0.12f, shoulder - 0.1f);
  m.height = roof;
  m.frontLampY = shoulder - 0.14f;
  m.rearLampY = shoulder - 0.24f;
}

void Van(TrafficCarModel& m) {
  Parts p(*m.mesh);
  const float w = m.width;
  const float l = m.length;
  // The tall box ends where the low nose begins. At 5 m long that is z = 1.6, so the box runs from
  // -2.5 to 1.6 and the nose takes the last 0.9 m. The box's top, 0.35 + 1.85, is the 2.2 set as
  // height.
  const float noseStart = l * 0.5f - 0.9f;
  p.Box(Vec3(w, 1.85f, noseStart + l * 0.5f), Vec3(0.0f, 0.35f + 0.925f, 0.5f * (noseStart - l * 0.5f)),
        kPaint);
  p.Box(Vec3(w, 0.75f, 0.9f), Vec3(0.0f, 0.35f + 0.375f, noseStart + 0.45f), kPaint);
  p.NextPart();
  p.Box(Vec3(w * 0.9f, 0.8f, 0.03f), Vec3(0.0f, 1.62f, noseStart + 0.02f), kGlass, -20.0f);
  for (float side : {-1.0f, 1.0f})
    p.Box(Vec3(0.03f, 0.62f, 0.9f), Vec3(side * (w * 0.5f + 0.005f), 1.68f, noseStart - 0.5f), kGlass);
  Bumpers(p, w, l, 0.42f);
  p.Axle(l * 0.5f - 0.85f, w * 0.5f - 0.14f, 0.36f, 0.24f);
  p.Axle(-l * 0.5f + 0.9f, w * 0.5f - 0.14f, 0.36f, 0.24f);
  m.plateCentre = Vec3(0.0f, 0.62f, -l * 0.5f - 0.09f);
  p.Box(Vec3(0.52f, 0.12f, 0.02f), m.plateCentre + Vec3(0.0f, 0.0f, 0.01f), kPlate);
  p.NextPart();
  Lamps(p, w, l, 0.9f, 0.95f);
  m.height = 2.2f;
  m.frontLampY = 0.82f;
  m.rearLampY = 1.25f;
}

void Lorry(TrafficCarModel& m) {
  Parts p(*m.mesh);
  const float w = m.width;
  const float l = m.length;
  const float cabBack = l * 0.5f - 2.1f;
  p.Box(Vec3(w, 2.2f, 2.1f), Vec3(0.0f, 0.6f + 1.1f, cabBack + 1.05f), kPaint);
  p.NextPart();
  // The cargo box belongs to the trim, so it keeps its colour whatever the paint. It starts 20 cm
  // behind the cab: at 8.5 m long the cab's back is at 2.15 and the box runs from 1.95 to -4.25.
  // Its top, 0.95 + 2.7, is the height set below.
  p.Box(Vec3(w + 0.06f, 2.7f, cabBack + l * 0.5f - 0.2f),
        Vec3(0.0f, 0.95f + 1.35f, 0.5f * (cabBack - 0.2f - l * 0.5f)), kCargo);
  p.Box(Vec3(w - 0.5f, 0.35f, l - 0.3f), Vec3(0.0f, 0.75f, 0.0f), kChassis);
  p.Box(Vec3(w * 0.88f, 0.9f, 0.03f), Vec3(0.0f, 2.15f, l * 0.5f + 0.01f), kGlass);
  for (float side : {-1.0f, 1.0f})
    p.Box(Vec3(0.03f, 0.7f, 1.1f), Vec3(side * (w * 0.5f + 0.005f), 2.2f, cabBack + 1.2f), kGlass);
  p.Box(Vec3(w + 0.02f, 0.28f, 0.18f), Vec3(0.0f, 0.7f, l * 0.5f), kBumper);
  p.Box(Vec3(w - 0.2f, 0.2f, 0.12f), Vec3(0.0f, 0.62f, -l * 0.5f), kBumper);
  p.Axle(l * 0.5f - 1.2f, w * 0.5f - 0.3f, 0.52f, 0.36f);
  // The two rear axles are 1.1 m apart, which leaves 6 cm between tyres 1.04 m across.
  p.Axle(-l * 0.5f + 2.3f, w * 0.5f - 0.3f, 0.52f, 0.36f);
  p.Axle(-l * 0.5f + 1.2f, w * 0.5f - 0.3f, 0.52f, 0.36f);
  m.plateCentre = Vec3(0.0f, 0.82f, -l * 0.5f - 0.08f);
  p.Box(Vec3(0.52f, 0.12f, 0.02f), m.plateCentre + Vec3(0.0f, 0.0f, 0.01f), kPlate);
  p.NextPart();
  for (float side : {-1.0f, 1.0f}) {
    p.Box(Vec3(0.34f, 0.16f, 0.04f), Vec3(side * (w * 0.5f - 0.3f), 0.95f, l * 0.5f + 0.02f), kHeadLamp);
    p.Box(Vec3(0.3f, 0.16f, 0.04f), Vec3(side * (w * 0.5f - 0.25f), 1.1f, -l * 0.5f - 0.02f), kTailLamp);
  }
  m.height = 3.65f;
  m.frontLampY = 1.15f;
  m.rearLampY = 1.35f;
}

void Bus(TrafficCarModel& m) {
  Parts p(*m.mesh);
  const float w = m.width;
  const float l = m.length;
  p.Box(Vec3(w, 2.75f, l), Vec3(0.0f, 0.35f + 1.375f, 0.0f), kPaint);
  p.NextPart();
  // A band of windows along each side, split by pillars, and a tall windscreen.
  constexpr int kWindows = 6;
  // The window band leaves 0.6 m free at the tail and 1.8 m at the front, where the taller side
  // pane goes. At 11 m long the pitch is about 1.43 m, the first pane is centred at z = -4.18, and
  // 18 cm of each pitch is pillar.
  const float pitch = (l - 2.4f) / kWindows;
  for (int i = 0; i < kWindows; ++i) {
    const float z = -l * 0.5f + 0.6f + pitch * (static_cast<float>(i) + 0.5f);
    for (float side : {-1.0f, 1.0f})
      p.Box(Vec3(0.03f, 1.0f, pitch - 0.18f), Vec3(side * (w * 0.5f + 0.005f), 2.2f, z), kGlass);
  }
  for (float side : {-1.0f, 1.0f})
    p.Box(Vec3(0.03f, 1.8f, 0.9f), Vec3(side * (w * 0.5f + 0.005f), 1.75f, l * 0.5f - 1.0f), kGlass);
  p.Box(Vec3(w * 0.92f, 1.6f, 0.03f), Vec3(0.0f, 2.0f, l * 0.5f + 0.01f), kGlass);
  p.Box(Vec3(w * 0.8f, 0.7f, 0.03f), Vec3(0.0f, 2.45f, -l * 0.5f - 0.01f), kGlass);
  Bumpers(p, w, l, 0.45f);
  p.Axle(l * 0.5f - 2.4f, w * 0.5f - 0.3f, 0.5f, 0.34f);
  p.Axle(-l * 0.5f + 2.8f, w * 0.5f - 0.3f, 0.5f, 0.34f);
  m.plateCentre = Vec3(0.0f, 0.72f, -l * 0.5f - 0.09f);
  p.Box(Vec3(0.52f, 0.12f, 0.02f), m.plateCentre + Vec3(0.0f, 0.0f, 0.01f), kPlate);
  p.NextPart();
  Lamps(p, w, l, 0.8f, 1.0f);
  m.height = 3.1f;
  m.frontLampY = 1.0f;
  m.rearLampY = 1.25f;
}

}  // namespace

const char* TrafficCarModel::Name(Kind kind) {
  switch (kind) {
    case Kind::Hatchback:
      return "Hatchback";
    case Kind::Saloon:
      return "Saloon";
    case Kind::Suv:
      return "Suv";
    case Kind::Van:
      return "Van";
    case Kind::Lorry:
      return "Lorry";
    case Kind::Bus:
      return "Bus";
  }
  // Reached only by a value outside the enum.
  return "Car";
}

TrafficCarModel TrafficCarModel::Build(Kind kind) {
  TrafficCarModel m;
  m.kind = kind;
  m.mesh = cabin::Mesh::Create(std::string("Traffic") + Name(kind));
  switch (kind) {
    case Kind::Hatchback:
      m.length = 3.9f;
      m.width = 1.74f;
      m.bodyRadius = 1.35f;
      Car(m, 0.28f, 0.92f, 1.46f, -1.55f, 0.65f, 0.31f);
      m.lowSpeed = 12.0f;
      m.highSpeed = 19.0f;
      break;
    case Kind::Saloon:
      m.length = 4.6f;
      m.width = 1.8f;
      m.bodyRadius = 1.45f;
      Car(m, 0.28f, 0.9f, 1.42f, -1.3f, 0.95f, 0.32f);
      m.lowSpeed = 13.0f;
      m.highSpeed = 20.0f;
      break;
    case Kind::Suv:
      m.length = 4.55f;
      m.width = 1.9f;
      m.bodyRadius = 1.5f;
      Car(m, 0.4f, 1.1f, 1.72f, -2.05f, 0.75f, 0.38f);
      m.lowSpeed = 12.0f;
      m.highSpeed = 19.0f;
      break;
    case Kind::Van:
      m.length = 5.0f;
      m.width = 1.95f;
      // At 5 m long the van just misses the shift of the sphere below, as 5.0 is not more than 2 x
      // 1.5 + 2. A longer van or a smaller radius would move its sphere to the back.
      m.bodyRadius = 1.5f;
      Van(m);
      m.lowSpeed = 11.0f;
      m.highSpeed = 17.0f;
      break;
    case Kind::Lorry:
      m.length = 8.5f;
      m.width = 2.4f;
      // Here 8.5 is more than 5.2, so the sphere moves to z = -4.25 + 1.6 + 0.3 = -2.35 and ends
      // 30 cm inside the tail.
      m.bodyRadius = 1.6f;
      Lorry(m);
      m.lowSpeed = 9.0f;
      m.highSpeed = 14.0f;
      break;
    case Kind::Bus:
      m.length = 11.0f;
      m.width = 2.5f;
      m.bodyRadius = 1.6f;
      Bus(m);
      m.lowSpeed = 9.0f;
      m.highSpeed = 13.0f;
      break;
  }
  // Long vehicles: the one sphere sits at the back, where following cars and the player meet them.
  if (m.length > 2.0f * m.bodyRadius + 2.0f) m.bodyCentreZ = -m.length * 0.5f + m.bodyRadius + 0.3f;
  // Needs the height from the shape function. A tall vehicle's sphere rests on the road (lorry:
  // 1.6 against 1.925), while a low one is centred just above half its height (saloon: 0.81) and
  // dips below the road.
  m.bodyCentreY = std::min(m.bodyRadius, 0.5f * m.height + 0.1f);
  // The lamps were added after the last MarkChanged in AppendMesh, so the finished mesh is marked
  // once more.
  m.mesh->MarkChanged();
  return m;
}
