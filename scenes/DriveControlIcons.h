#pragma once
// White pictures of the drive's touch controls, drawn at build time. They are white on transparent
// so the controls can tint them (white off, green on).
#include <memory>

namespace cabin {
struct Texture;
}  // namespace cabin

std::shared_ptr<cabin::Texture> DrawPedalIcon(bool gas);
std::shared_ptr<cabin::Texture> DrawArrowIcon(bool pointsLeft);
std::shared_ptr<cabin::Texture> DrawWheelIcon();
