#pragma once
// A texture shown as it is over the rectangle, e.g. a camera's render target or a city picture. The
// uv rect uses the texture's stored row order (v = 0 is row 0); a height of -1 from v = 1 flips it.
#include <memory>

#include "cabin/render/Texture.h"
#include "cabin/ui/Graphic.h"

namespace cabin {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;     // null draws plain colour
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u, v, width, height

  void Populate(const UiPlacement& placement, UiDrawList& out) override;
};

}  // namespace cabin
