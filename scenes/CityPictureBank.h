#pragma once
// The postcards of the route's cities. The garage's city list and the drive's city banner each draw
// one per city of data/cities.json when they are built (a tenth of the drive's build), so
// StartDrawing draws both sets on a worker from launch on and the builders take them. Take hands
// over the very picture DrawCityPicture(city, index) gives: the worker's when it drew that city at
// that place, waiting if it is drawing it, otherwise drawn on the spot.
#include <memory>

#include "road/CityTable.h"

namespace cabin {
struct Texture;
}  // namespace cabin

class CityPictureBank {
 public:
  // Reads the table and draws on a worker, the drive's set first or the garage's; returns at once.
  // From the main thread, once the data folder is known; calling it again does nothing. At exit the
  // worker finishes its picture.
  static void StartDrawing(bool driveFirst);
  // Each picture the worker drew is handed over once; asking again draws another.
  static std::shared_ptr<cabin::Texture> Take(const CityEntry& city, int index);
};
