#include "text/ReadingDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {

std::string ThreeDigits(double value) {
  if (!std::isfinite(value)) {
    return "-";
  }
  if (value == 0.0) {
    return "0";
  }
  char digits[64];
  // Rounded to three digits first, so that 9.996 is written "10.0" and not "10.00".
  std::snprintf(digits, sizeof digits, "%.2e", value);
  const double rounded = std::strtod(digits, nullptr);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
  const int decimals = magnitude >= 2 ? 0 : 2 - magnitude;
  std::snprintf(digits, sizeof digits, "%.*f", decimals, rounded);
  return digits;
}

}  // namespace text
