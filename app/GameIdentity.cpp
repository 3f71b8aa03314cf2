#include "GameIdentity.h"

#include "cabin/Application.h"

const cabin::AppIdentity& GameIdentity() {
  // A player signed in to the desktop game services without a user name goes by "玩家" (player).
  static const cabin::AppIdentity identity{"cabinroad", "Cabin Road", "profile.sqlite", "cities.json",
                                           "玩家"};
  return identity;
}

void UseGameIdentity() { cabin::Application::SetIdentity(GameIdentity()); }
