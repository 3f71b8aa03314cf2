#pragma once
// The few pictures the drive's low-poly world is painted with, drawn in code when the scene is built:
// asphalt, grass and paving noise, a window tile for walls, a glass facade tile for towers, and the
// boards of the road signs. Textures tile; vertex colours tint them per object.
#include <memory>

namespace cabin {
struct Texture;
}

struct DriveTextures {
  std::shared_ptr<cabin::Texture> asphalt;
  std::shared_ptr<cabin::Texture> grass;
  std::shared_ptr<cabin::Texture> paving;
  std::shared_ptr<cabin::Texture> windows;  // one storey by one bay of a wall, 3.2 m square
  std::shared_ptr<cabin::Texture> glass;    // one storey by one bay of a glass facade
  std::shared_ptr<cabin::Texture> radarSign;
  std::shared_ptr<cabin::Texture> distanceBoard;
  std::shared_ptr<cabin::Texture> hazardIcon;
  std::shared_ptr<cabin::Texture> radarIcon;
};

DriveTextures MakeDriveTextures();
