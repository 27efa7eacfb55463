// Interval sin, cos and tan that stay as tight as the C library's own values, and enclosures of
// the constants pi and e.
//
// Boost.Interval reduces its argument by an enclosure of pi before it calls the C library, which
// costs it an error of the size of the argument's last place: sin near pi, and cos near pi/2,
// come out with bounds of both signs although the values are 1.2e-16 and 6.1e-17. These take
// the C library at the ends of the interval instead, whose results are within a few units of
// their own last place however small (formula/IntervalRounding.h), and use pi only to tell which
// extremes, or poles of tan, may lie inside.
#pragma once

#include <string_view>

#include "formula/IntervalRounding.h"

// pi and e to 100 decimals, cut off (so below each by less than 1e-100): far beyond a double's
// digits, so that their bounds are the two doubles either side, and enough for the precise
// values of formula/PreciseValue.h.
constexpr std::string_view kPiDigits =
    "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679";
constexpr std::string_view kEDigits =
    "2.7182818284590452353602874713526624977572470936999595749669676277240766303535475945713821785251664274";

Interval Sin(const Interval& v);
Interval Cos(const Interval& v);
// Unbounded both ways (no finite bound) where a pole may lie within v.
Interval Tan(const Interval& v);

// The doubles either side of pi and of e.
Interval Pi();
Interval E();
