#include "cockpit/Flashers.h"

#include "cabin/Time.h"

void Flashers::LightThem() { StartRoutine(Sweep()); }

void Flashers::CloseThem() {
  for (const auto& segment : FlashObjects)
    if (segment) segment->SetMaterial(CloseMat);
}

// Each segment lights on the first frame at or after its own moment since the phase began, so the
// sweep keeps its pace whatever the frame rate (waits counted from each resume would add up a frame
// of lateness per segment).
cabin::Routine Flashers::Sweep() {
  const double start = cabin::Time::time();
  for (size_t x = 0; x < FlashObjects.size(); ++x) {
    const double at = start + static_cast<double>(SlideTimer) * static_cast<double>(x + 1);
    while (cabin::Time::time() < at - 1e-9) co_await cabin::NextFrame{};
    if (FlashObjects[x]) FlashObjects[x]->SetMaterial(OpenMat);
  }
}
