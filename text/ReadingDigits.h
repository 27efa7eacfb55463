// Numbers written for a person to read off a picture rather than to read back: three
// significant digits.
#pragma once

#include <string>

namespace text {

// Three significant digits, trailing zeros kept ("2.00", "0.400", "0.0833"), whole numbers from
// 100 up ("123", "1230"), "0" for zero and "-" for a value that is not a number.
std::string ThreeDigits(double value);

}  // namespace text
