#pragma once
// A car's garage data: its prices, name and the two figures its stat bars show. Set when the garage
// is built; nothing writes it afterwards.
#include <cstdint>
#include <string>

#include "cabin/Component.h"

class MenuCar : public cabin::Component {
 public:
  int32_t Price = 0;         // budget; 0 = no budget price
  int32_t diamondprice = 0;  // diamonds; 0 = no diamond price
  std::string Name;
  float TS = 0.0f;   // top speed, km/h
  float Acc = 0.0f;  // acceleration figure: km/h gained per second on the way to 100
};
