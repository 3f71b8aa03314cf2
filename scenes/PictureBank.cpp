/*
 * Maps each Picture to its drawing function and keeps one original per picture in a set shared by
 * Get and StartPreloading. Get copies from that set, while Draw bypasses it and draws anew on each
 * call.
 */
#include "scenes/PictureBank.h"

#include "cabin/render/Texture.h"
#include "scenes/DriveControlIcons.h"
#include "scenes/PreloadedSet.h"
#include "scenes/drive/HudPictures.h"
#include "scenes/drive/SidePanelIcons.h"

namespace {

// Holds while Wheel stays the last enumerator: it is 14, so the count is 15. A picture added after
// it would get null from Get.
constexpr size_t kPictureCount = static_cast<size_t>(Picture::Wheel) + 1;

// The drawn originals stay in the set (about 1.3 MB) and are never handed out, so nothing edits them.
using Originals = PreloadedSet<std::shared_ptr<const cabin::Texture>, kPictureCount>;

// The set is made on the first call, and just once even if two threads arrive together.
Originals& TheOriginals() {
  static Originals originals([](size_t i) -> std::shared_ptr<const cabin::Texture> {
    return PictureBank::Draw(static_cast<Picture>(i));
  });
  return originals;
}

}  // namespace

std::shared_ptr<cabin::Texture> PictureBank::Draw(Picture picture) {
  switch (picture) {
    case Picture::Ring:
      return DrawRingPicture();
    case Picture::Disc:
      return DrawDiscPicture();
    case Picture::Diamond:
      return DrawDiamondPicture();
    case Picture::ToggleArrow:
      return DrawToggleArrowIcon();
    case Picture::Radio:
      return DrawRadioIcon();
    case Picture::PreviousStation:
      return DrawStationIcon(false);
    case Picture::NextStation:
      return DrawStationIcon(true);
    case Picture::Cruise:
      return DrawCruiseIcon();
    case Picture::Seat:
      return DrawSeatIcon();
    case Picture::SeatArrow:
      return DrawSeatArrowIcon();
    case Picture::GasPedal:
      return DrawPedalIcon(true);
    case Picture::BrakePedal:
      return DrawPedalIcon(false);
    case Picture::LeftArrow:
      return DrawArrowIcon(true);
    case Picture::RightArrow:
      return DrawArrowIcon(false);
    case Picture::Wheel:
      return DrawWheelIcon();
  }
  return nullptr;
}

std::shared_ptr<cabin::Texture> PictureBank::Get(Picture picture) {
  const auto i = static_cast<size_t>(picture);
  // A negative value becomes a huge size_t, so this one test refuses both ends of the range.
  if (i >= kPictureCount) return nullptr;
  const std::shared_ptr<const cabin::Texture> original = TheOriginals().Get(i);
  return original ? std::make_shared<cabin::Texture>(*original) : nullptr;
}

void PictureBank::StartPreloading() { TheOriginals().StartPreloading(); }
