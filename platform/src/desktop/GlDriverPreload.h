#pragma once
// Opening the window loads the GL driver, which on the software rasteriser is a large library with
// a code generator of its own: most of the time the window takes to open. Started at launch, a
// worker loads it through a display connection of its own while the rest of start-up goes on, so
// the window finds it in memory. Only where an X display is found; nothing changes otherwise.
namespace cabin {

// StartLoadingGlDriver() is declared in cabin/Desktop.h.
// Waits for the worker (the window is open by then, so it is done loading).
void FinishLoadingGlDriver();

}  // namespace cabin
