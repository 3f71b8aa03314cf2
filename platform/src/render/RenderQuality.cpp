#include "render/RenderQuality.h"

namespace cabin {

RenderQuality RenderQuality::ForLevel(int level) {
  RenderQuality q;
  switch (level <= 0 ? 0 : level >= 3 ? 3 : level) {
    case 0:  // the oldest phones: a soft picture, short sight, coarse mirrors
      q.renderScale = 0.5f;
      q.mirrorScale = 0.5f;
      q.drawDistance = 0.6f;
      q.bloomDivisor = 8;
      q.mirrorInterval = 3;
      break;
    case 1:
      q.renderScale = 0.6f;
      q.mirrorScale = 0.5f;
      q.drawDistance = 0.8f;
      q.bloomDivisor = 8;
      q.mirrorInterval = 2;
      break;
    case 2:
      q.renderScale = 0.75f;  // the middle tier: slightly soft, for little over half the pixels
      q.bloomDivisor = 8;
      q.mirrorInterval = 2;
      break;
    default:  // 3: the options' high tier lands here
      q.msaaSamples = 4;
      break;
  }
  return q;
}

}  // namespace cabin
