// The integral behind the numbers as MathML, which the browsers draw natively: the same parts
// (measure/IntegralParts.h) that measure/IntegralText.h writes as a line of text, typeset:
// V = pi times the integral from a to b of the integrand, its exact name and its decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formula/ExactForm.h"

namespace measure {

// A <math> element of profile `profile`'s integral with its value, `exactOverPi` the exact
// volume over pi where it has a name (measure/NamedVolume.h) and `exactDecimal` its decimal;
// `accessibleText`, the same line in words (VolumeIntegralLine), is its alttext. Empty for a
// profile of no formula.
std::string VolumeIntegralMathMl(std::int16_t profile, const std::optional<Rational>& exactOverPi,
                                 const std::string& exactDecimal,
                                 const std::string& accessibleText);

}  // namespace measure
