#pragma once
// How the garage writes numbers into its labels: integers in decimal without separators, floats in
// the general format of up to seven significant digits with no trailing zeros (12, 379.5).
#include <cstdint>
#include <string>

namespace MenuText {

std::string Float(float value);
std::string Int(int64_t value);
// One decimal: 6.2.
std::string Tenths(float value);
// A price, or "不" when the car has no price in that currency.
std::string Price(int32_t price);

}  // namespace MenuText
