/*
 * Writes a volume integral and its drawn sum as lines of plain text. The formulas and ends come
 * from IntegralPartsOf, so a profile with no formula yields no parts, and the functions built on
 * them then return an empty string or the plain caption. The integral's text is built first, the
 * line with its value wraps that, and the caption and the terminal block wrap the line in turn.
 * Nothing is kept between calls.
 */
#include "measure/IntegralText.h"

#include <optional>

#include "measure/IntegralParts.h"
#include "measure/Table.h"
#include "model/BuiltInProfiles.h"
#include "settings/ApproximationRules.h"

namespace measure {
namespace {

// A curve subtracted from another needs parentheses only where it is a sum or a difference.
std::string Subtracted(const std::string& text) {
  // A sign anywhere in the text counts, even inside a call, so "sin(x + 1)" is grouped too; the
  // extra parentheses do not change the value.
  return text.find_first_of("+-") == std::string::npos ? text : "(" + text + ")";
}

// The power binds tighter than a sign or a product, so the text is grouped first: "-x" squared
// must not read as the negative of x^2.
std::string Squared(const std::string& text) {
  return Grouped(text) + "^2";
}

// The ends of a difference b - a, a negative end in parentheses.
std::string Difference(const std::string& b, const std::string& a) {
  // Only a minus in the first position counts: ends -1 and 1 give "1 - (-1)", ends 0 and 1 give "1
  // - 0".
  return b + " - " + (a.rfind('-', 0) == 0 ? "(" + a + ")" : a);
}

// About the y axis this is the shell's radius times its height; the 2 pi is written by the caller.
// About the x axis it is the difference of squares, without the pi.
std::string Integrand(const IntegralParts& parts) {
  if (parts.axis == RevolutionAxis::kY) {
    const std::string height =
        parts.inner.Empty() ? "|" + parts.outer.text + "|"
                            : "(" + parts.outer.text + " - " + Subtracted(parts.inner.text) + ")";
    return parts.shellRadius.text + " " + height;
  }
  const std::string text =
      parts.squares ? PolynomialText(*parts.squares, parts.variable)
                    : Squared(parts.radius.text) +
                          (parts.innerRadius.Empty() ? "" : " - " + Squared(parts.innerRadius.text));
  // A space marks more than one term, which the "d" that follows must not split: "x^2 - x^4" is
  // wrapped, a lone "x^2" is not.
  return text.find(' ') == std::string::npos ? text : "(" + text + ")";
}

}  // namespace

// Each term is sign, numerator, power, then denominator, so 3/2 at power 1 becomes "3x/2" and 1/4
// at power 2 becomes "x^2/4".
std::string PolynomialText(const Polynomial& polynomial, char variable) {
  if (polynomial.IsZero()) {
    return "0";
  }
  std::string text;
  for (int k = 0; k <= polynomial.Degree(); ++k) {
    const Rational coefficient = polynomial.Coefficient(k);
    if (coefficient == 0) {
      continue;
    }
    const bool negative = coefficient < 0;
    // The first term written carries a bare minus or nothing; later ones carry a spaced sign,
    // which is why the magnitude below drops the coefficient's own.
    text += text.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
    const boost::multiprecision::cpp_int magnitude = abs(numerator(coefficient));
    const std::string top = magnitude.str();
    const std::string bottom = denominator(coefficient).str();
    const std::string power = k == 0   ? ""
                              : k == 1 ? std::string(1, variable)
                                       : std::string(1, variable) + "^" + std::to_string(k);
    // A numerator of 1 is left out before a power but kept for the constant term, which would
    // otherwise vanish.
    text += (k > 0 && top == "1" ? "" : top) + power + (bottom == "1" ? "" : "/" + bottom);
  }
  return text;
}

std::string VolumeIntegralText(std::int16_t profile) {
  const std::optional<IntegralParts> parts = IntegralPartsOf(profile);
  if (!parts) {
    return "";
  }
  return std::string("V = ") + (parts->axis == RevolutionAxis::kY ? "2 pi" : "pi") +
         " * integral from " + parts->from.text + " to " + parts->to.text + " of " +
         Integrand(*parts) + " d" + parts->variable;
}

std::string VolumeIntegralLine(std::int16_t profile, const std::string& exactName,
                               const std::string& exactDecimal) {
  const std::string integral = VolumeIntegralText(profile);
  return integral.empty() ? "" : integral + " = " + NamedValue(exactName, exactDecimal);
}

std::string DrawnSumLine(std::int16_t profile, std::int16_t approximation, int pieces,
                         const std::string& drawnDecimal, const std::string& bookDecimal) {
  const std::optional<IntegralParts> parts = IntegralPartsOf(profile);
  // The width below divides by the number of pieces, so a count of zero or less ends here.
  if (!parts || pieces <= 0) {
    return "";
  }
  const ApproximationRule& rule = RuleOf(approximation);
  const std::string d = std::string("d") + parts->variable;
  const std::string value = " = " + drawnDecimal + ", ";
  // The formula shows the ends as text while the width is computed from their values: 0 to 1 in 12
  // pieces gives "(1 - 0) / N = 0.0833333".
  const std::string slice = d + " = (" + Difference(parts->to.text, parts->from.text) +
                            ") / N = " + FormatValue((parts->toValue - parts->fromValue) / pieces);
  const std::string start =
      std::string(rule.name) + ", N = " + std::to_string(pieces) + ": V_N = sum over N ";
  if (parts->axis == RevolutionAxis::kY) {
    return start + "shells of pi (x1^2 - x0^2) h" + value + slice + ", h = " + rule.heightWords +
           "; the book's " + rule.bookSumName + " of " + rule.bookSumTerm +
           (bookDecimal.empty() ? "" : " = " + bookDecimal);
  }
  const bool washers = !parts->innerRadius.Empty();
  // A sloped piece is a frustum, whose volume takes the radii at both ends; with R0 = R1 = R the
  // bracket over 3 is R^2, the cylinder's term.
  if (IsSloped(approximation)) {
    return start + "slices of pi " + d + " (R0^2 + R0 R1 + R1^2" +
           (washers ? " - r0^2 - r0 r1 - r1^2" : "") + ") / 3" + value + slice +
           ", R0 = |f(x0)|, R1 = |f(x1)|" + (washers ? ", r0 = g(x0), r1 = g(x1)" : "");
  }
  return start + "slices of " + (washers ? "pi (R^2 - r^2) " : "pi R^2 ") + d + value + slice +
         ", R = " + (washers ? rule.washerRadiusWords : rule.radiusWords);
}

std::string CircularSectionsCaption(std::int16_t profile, const std::string& exactName,
                                    const std::string& exactDecimal) {
  // An empty integral selects the plain caption, so a built-in profile takes the same path as one
  // without a formula.
  const std::string integral = FindBuiltInProfile(profile) == nullptr
                                   ? VolumeIntegralLine(profile, exactName, exactDecimal)
                                   : "";
  return integral.empty() ? kCircularSections : std::string(kCircularSections) + " of " + integral;
}

std::string IntegralBlock(std::int16_t profile, std::int16_t approximation, int pieces,
                          const std::string& exactName, const std::string& exactDecimal,
                          const std::string& drawnDecimal, const std::string& bookDecimal) {
  const std::string integral = VolumeIntegralLine(profile, exactName, exactDecimal);
  return integral.empty()
             ? ""
             : "\n" + integral + "\n" +
                   DrawnSumLine(profile, approximation, pieces, drawnDecimal, bookDecimal) + "\n";
}

}  // namespace measure
