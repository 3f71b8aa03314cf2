#pragma once
// The interface's fonts are found through fontconfig and read into memory once; started at launch on
// a worker, that search is done by the time the first text is laid out, which waits for it.

namespace cabin {

// Starts the font search on a worker (once; later calls do nothing). Without it the first text
// searches itself, as before.
void StartFindingFonts();

}  // namespace cabin
