#pragma once
// Keeps a text, an image and a raw image (any of them may be missing) exactly as transparent as a
// reference element, so that a notice's picture and name fade with its backdrop.
#include "cabin/Component.h"
#include "cabin/Ref.h"

namespace cabin {
class Image;
class RawImage;
class Text;
}  // namespace cabin

class alphafixer : public cabin::Component {
 public:
  cabin::Ref<cabin::Text> myt;
  cabin::Ref<cabin::Image> myImage;
  cabin::Ref<cabin::RawImage> myraw;
  cabin::Ref<cabin::RawImage> alpharef;  // the element whose alpha the others take

  void Update() override;
};
