#include "text/ReadingDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {

namespace {

// A finite, non-zero value rounded to three significant digits first, so that 9.996 is written
// "10.0" and not "10.00", and the decimals that three digits of it take.
struct Rounded {
  double value;
  int decimals;
};

Rounded RoundedToThree(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2e", value);
  const double rounded = std::strtod(digits, nullptr);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
  return {rounded, magnitude >= 2 ? 0 : 2 - magnitude};
}

std::string Fixed(double value, int decimals) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
  return digits;
}

}  // namespace

std::string ThreeDigits(double value) {
  if (!std::isfinite(value)) {
    return "-";
  }
  if (value == 0.0) {
    return "0";
  }
  const Rounded rounded = RoundedToThree(value);
  return Fixed(rounded.value, rounded.decimals);
}

std::string ThreeDigitsOf(double part, double whole) {
  if (std::isfinite(part) && std::isfinite(whole) && whole != 0.0 &&
      std::fabs(part) < 1e-9 * std::fabs(whole)) {
    return Fixed(0.0, RoundedToThree(whole).decimals);
  }
  return ThreeDigits(part);
}

}  // namespace text
