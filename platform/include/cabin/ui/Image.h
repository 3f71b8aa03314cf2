#pragma once
// A tinted picture (or plain colour) filling its rectangle, optionally only in part: horizontal and
// vertical fills grow from one edge, the radial fill sweeps round the centre from an edge.
#include <memory>

#include "cabin/render/Texture.h"
#include "cabin/ui/Graphic.h"

namespace cabin {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
  enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  std::shared_ptr<Texture> texture;     // null draws plain colour
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture shown: u, v, width, height (v down the rows)
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;  // 0..1, used when type is Filled
  int fillOrigin = 0;
  bool fillClockwise = true;

  void Populate(const UiPlacement& placement, UiDrawList& out) override;
};

}  // namespace cabin
