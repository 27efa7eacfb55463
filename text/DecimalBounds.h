// The exact value of a decimal text held between doubles. A number typed as 0.1 is not the
// double nearest it, which is 0.1000000000000000055511...; what is proved of the typed number
// must hold for the number typed, so its bounds are the two doubles either side of it (the one
// double itself where the text is exactly a double, as 2, 0.5 and 1e22 are).
#pragma once

#include <string_view>

namespace text {

struct DecimalBounds {
  double low;
  double high;
};

// digits: an unsigned decimal number as a formula's number is typed (2, 2.5, .5, 5., 2e-3,
// 1E+9); nearest: the double it reads as, 0 for a text too close to 0 for a double, and finite.
// The bounds are low <= text <= high, and nearest is one of them.
DecimalBounds BoundsOfDecimal(std::string_view digits, double nearest);

}  // namespace text
