#pragma once
// The drive's drawn pictures (its menus, side panel and touch controls). Drawing them took a fifth
// of the main thread's start-up work, so StartPreloading draws them on a worker from launch on and
// the scene builders take copies. Get returns a picture of the caller's own (a copy: its pixels may
// be edited without touching anyone else's), the very pixels its drawing function gives.
#include <memory>

namespace cabin {
struct Texture;
}  // namespace cabin

enum class Picture {
  Ring,
  Disc,
  Diamond,
  ToggleArrow,
  Radio,
  PreviousStation,
  NextStation,
  Cruise,
  Seat,
  SeatArrow,
  GasPedal,
  BrakePedal,
  LeftArrow,
  RightArrow,
  Wheel,
};

class PictureBank {
 public:
  static std::shared_ptr<cabin::Texture> Get(Picture picture);
  // Draws every picture not yet drawn on a worker thread; returns at once. From one thread (the
  // main one); calling it again does nothing. At exit the worker finishes the picture it is drawing.
  static void StartPreloading();
  // The picture drawn on the spot, as Get's copies must be.
  static std::shared_ptr<cabin::Texture> Draw(Picture picture);
};
