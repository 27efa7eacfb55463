#include "text/DecimalBounds.h"

#include <cassert>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace text {

namespace {

// A positive number as 0.d1d2d3... times 10^exponent, d1 not 0 and the last digit not 0; no
// digits for 0.
struct Digits {
  std::string digits;
  long exponent = 0;
};

Digits Normalized(std::string digits, long exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return {};
  }
  exponent -= static_cast<long>(first);
  digits.erase(0, first);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

Digits OfText(std::string_view text) {
  std::string digits;
  long pointAt = -1;  // digits before the point
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      pointAt = static_cast<long>(digits.size());
    } else {
      digits += text[i];
    }
  }
  long exponent = pointAt < 0 ? static_cast<long>(digits.size()) : pointAt;
  if (i < text.size()) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
      ++i;
    }
    // Far beyond the double range either way; only the comparison's answer matters then.
    long power = 0;
    for (; i < text.size(); ++i) {
      power = std::min(power * 10 + (text[i] - '0'), 100000L);
    }
    exponent += negative ? -power : power;
  }
  return Normalized(digits, exponent);
}

// The significant decimal digits a positive double needs, or a few more: as an odd integer
// times 2^-k it has k digits after the point, and none for k <= 0.
int SignificantDigits(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  auto mantissa = static_cast<long long>(std::ldexp(fraction, 53));
  int power = exponent - 53;
  while (mantissa % 2 == 0) {
    mantissa /= 2;
    ++power;
  }
  const int leading = static_cast<int>(std::floor(std::log10(value)));
  return std::max(power < 0 ? -power + leading + 1 : leading + 1, 1) + 1;
}

// Every decimal digit of a double: a double is an integer times a power of 2, whose decimal
// expansion ends, after at most 767 significant digits; the C library prints them exactly.
Digits OfDouble(double value) {
  char buffer[800];
  const int significant = value == 0.0 ? 1 : std::min(SignificantDigits(value), 770);
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      digits += *p;
    }
  }
  return Normalized(digits, std::atol(p + 1) + 1);
}

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Digits& a, const Digits& b) {
  if (a.digits.empty() || b.digits.empty()) {
    return a.digits.empty() == b.digits.empty() ? 0 : (a.digits.empty() ? -1 : 1);
  }
  if (a.exponent != b.exponent) {
    return a.exponent < b.exponent ? -1 : 1;
  }
  const int order = a.digits.compare(b.digits);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

DecimalBounds BoundsOfDecimal(std::string_view digits, double nearest) {
  assert(std::isfinite(nearest) && nearest >= 0.0 && "BoundsOfDecimal: a finite number expected");
  // A whole number of at most 15 digits is below 2^53, and so a double itself.
  if (digits.size() <= 15 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    return {nearest, nearest};
  }
  const int order = Compare(OfText(digits), OfDouble(nearest));
  const double infinity = std::numeric_limits<double>::infinity();
  if (order < 0) {
    return {std::nextafter(nearest, -infinity), nearest};
  }
  if (order > 0) {
    return {nearest, std::nextafter(nearest, infinity)};
  }
  return {nearest, nearest};
}

}  // namespace text
