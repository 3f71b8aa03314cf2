/*
 * Turns numbers into label text without units; a zero price becomes a phrase from the text table.
 */
#include "menu/MenuText.h"

#include <cstdio>

#include "road/GameTexts.h"

std::string MenuText::Float(float value) {
  char buffer[32];
  // Seven digits keep 379.5 as it is, while 12345678 becomes 1.234568e+07.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

std::string MenuText::Tenths(float value) {
  char buffer[32];
  // snprintf cuts text longer than 31 characters instead of overrunning the buffer.
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

std::string MenuText::Int(int64_t value) { return std::to_string(value); }

std::string MenuText::Price(int32_t price) {
  return price == 0 ? GameTexts::Get("garage.noPrice") : std::to_string(price);
}
