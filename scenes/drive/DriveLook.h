#pragma once
// The shared materials of the drive's world. Everything is painted with a handful of materials and
// flat vertex colours, so a segment draws in a few calls and one tweak here restyles the whole road.
#include <memory>

#include "scenes/drive/DriveTextures.h"

namespace cabin {
class Material;
}

struct DriveLook {
  DriveTextures textures;
  std::shared_ptr<cabin::Material> asphalt;
  std::shared_ptr<cabin::Material> paint;      // lane lines, white
  std::shared_ptr<cabin::Material> pavement;   // kerbs, pavements, verges (vertex coloured paving)
  std::shared_ptr<cabin::Material> grass;      // open ground
  std::shared_ptr<cabin::Material> plaza;      // paved ground in town
  std::shared_ptr<cabin::Material> walls;      // window tile, vertex coloured
  std::shared_ptr<cabin::Material> glass;      // tower facades
  std::shared_ptr<cabin::Material> plain;      // flat vertex colours: roofs, trees, cars, cones
  std::shared_ptr<cabin::Material> glow;       // lamp heads and reflectors
  std::shared_ptr<cabin::Material> radarSign;  // the board of the radar warning sign
  std::shared_ptr<cabin::Material> board;      // the green board of the distance sign
  std::shared_ptr<cabin::Material> diamond;    // the pick-up, bright and slightly see-through
};

DriveLook MakeDriveLook();
