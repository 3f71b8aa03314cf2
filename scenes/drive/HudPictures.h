#pragma once
// Pictures of the drive's menus, drawn once when the scene is built: white on transparent, so an
// image's colour tints them (white, green when on, grey when disabled).
#include <memory>

namespace cabin {
struct Texture;
}

// A thick ring filling the square, for the continue offer's run-down (a radially filled image).
std::shared_ptr<cabin::Texture> DrawRingPicture();
// A cut gem seen from the side: table, crown and pavilion facets.
std::shared_ptr<cabin::Texture> DrawDiamondPicture();
// A round disc with a soft rim, behind the countdown's digit and the continue button.
std::shared_ptr<cabin::Texture> DrawDiscPicture();
