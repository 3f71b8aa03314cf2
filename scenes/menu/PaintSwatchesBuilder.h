#pragma once
// The garage's paint: eight swatches round the edge of the turntable (a tap paints the shown car),
// and the guard over the car itself, so a tap or drag on the car never repaints it.
#include <memory>

namespace cabin {
class Material;
}  // namespace cabin

class MenuEngine;

void BuildPaintSwatches(MenuEngine& garage, std::shared_ptr<cabin::Material> carPaint);
