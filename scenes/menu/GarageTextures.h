#pragma once
// The garage's small pictures, drawn once when the scene is built: the play and padlock faces of the
// play/unlock button, the coin and diamond of the balances and the icons floating over the car.
#include <memory>

namespace cabin {
struct Texture;
}

struct GarageTextures {
  std::shared_ptr<cabin::Texture> play, unlock, coin, diamond, hazard, headlight, sunroof, arrowLeft,
      arrowRight, ring;
  static GarageTextures Draw();
};
