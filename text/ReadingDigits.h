// Numbers written for a person to read off a picture rather than to read back: three
// significant digits.
#pragma once

#include <string>

namespace text {

// Three significant digits, trailing zeros kept ("2.00", "0.400", "0.0833"), whole numbers from
// 100 up ("123", "1230"), "0" for zero and "-" for a value that is not a number.
std::string ThreeDigits(double value);

// A part of `whole` (a piece's volume beside the sum of the pieces): three significant digits,
// but "0" written in the whole's decimals where the part is under a billionth of the whole, as a
// piece whose radii differ by a rounding is ("0.000" beside "0.942", never
// "0.0000000000000000465").
std::string ThreeDigitsOf(double part, double whole);

}  // namespace text
