#include "GameIdentity.h"

#include "cabin/Application.h"

const cabin::AppIdentity& GameIdentity() {
  static const cabin::AppIdentity identity{"cabinroad", "Cabin Road", "profile.sqlite", "cities.json"};
  return identity;
}

void UseGameIdentity() { cabin::Application::SetIdentity(GameIdentity()); }
