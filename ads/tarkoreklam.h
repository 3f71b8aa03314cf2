#pragma once
// The sibling game's panel in the garage. It shows on every other start of the panel (first, third,
// ...) until the player has followed its store link, after which it never shows again while the
// counter keeps alternating. Its state lives only in the profile ("clickedtarko", "showedtarko").
#include "cabin/Component.h"

class tarkoreklam : public cabin::Component {
 public:
  void close();     // hides the panel; no key changes
  void gotolink();  // opens the sibling game's store page, remembers it, hides the panel

  void Start() override;

  // "market://details?id=" and the promoted game's store identifier.
  static std::string StoreLink();
};
