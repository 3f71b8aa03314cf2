#pragma once
// White pictures of the side panel's controls, drawn at build time for the HUD to tint: cruise
// control (a speedometer dial held by a bar), the seat, the radio (a mast sending waves), the panel's
// toggle arrow (a chevron pointing right: turned 180° it points back, 90° up), the station skip
// (pointing right; mirror it for the previous station) and a seat arrow (pointing up).
#include <memory>

namespace cabin {
struct Texture;
}  // namespace cabin

std::shared_ptr<cabin::Texture> DrawCruiseIcon();
std::shared_ptr<cabin::Texture> DrawSeatIcon();
std::shared_ptr<cabin::Texture> DrawRadioIcon();
std::shared_ptr<cabin::Texture> DrawToggleArrowIcon();
std::shared_ptr<cabin::Texture> DrawStationIcon(bool next);
std::shared_ptr<cabin::Texture> DrawSeatArrowIcon();
