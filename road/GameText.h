#pragma once
// Keeps a label in the chosen language: the text of textId, set
// at start and again in the frame after the player picks another language.
#include <cstdint>
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/ui/Text.h"

class GameText : public cabin::Component {
 public:
  std::string textId;
  cabin::Ref<cabin::Text> label;  // its own Text when left empty

  // Gives every label under root whose text is one of the table's Chinese texts a GameText, so a
  // screen built with the game's own texts follows the player's language (labels that the game
  // rewrites while it runs keep what it writes).
  static void FollowLanguage(cabin::SceneObject& root);

  void Start() override;
  void Update() override;

 private:
  void Refresh();
  uint32_t seen_ = 0;
};
