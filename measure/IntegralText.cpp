#include "measure/IntegralText.h"

#include <optional>
#include <string_view>

#include "formula/ExpressionParser.h"
#include "measure/Table.h"
#include "model/BuiltInProfiles.h"
#include "model/TypedProfile.h"
#include "settings/ApproximationRules.h"
#include "text/DecimalText.h"

namespace measure {
namespace {

std::string Grouped(const std::string& text);

// The region as the integral names it: the curves revolved as formulas in x, for the square
// of a radius; the curves and the ends as typed, in the person's variable; the radius of a shell.
struct IntegralRegion {
  std::string radius;  // a disk's or washer's, in x
  std::string innerRadius;  // empty for disks
  std::string outer;
  std::string inner;
  std::string from = "-1";
  std::string to = "1";
  double fromValue = -1.0;
  double toValue = 1.0;
  RevolutionAxis axis = RevolutionAxis::kX;
  char variable = 'x';
  std::string shellRadius;  // "x", "(-x)" left of the axis, "|x - 2|" about x = 2
};

std::optional<IntegralRegion> RegionOf(std::int16_t profile) {
  IntegralRegion region;
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(profile)) {
    // A built-in profile's label is "y = " and its formula.
    std::string_view label = builtIn->label;
    constexpr std::string_view kPrefix = "y = ";
    if (label.substr(0, kPrefix.size()) == kPrefix) {
      label.remove_prefix(kPrefix.size());
    }
    region.radius = region.outer = std::string(label);
    return region;
  }
  const TypedProfile* typed = profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  if (typed == nullptr) {
    return std::nullopt;
  }
  region.radius = typed->RadiusText();
  region.innerRadius = typed->InnerRadiusText();
  region.outer = typed->Text();
  region.inner = typed->InnerText();
  region.from = typed->FromText();
  region.to = typed->ToText();
  region.fromValue = typed->From();
  region.toValue = typed->To();
  region.axis = typed->Axis();
  region.variable = typed->Variable();
  const std::string v(1, region.variable);
  const std::string line = typed->AxisLine();
  constexpr std::string_view kAboutX = "x = ";
  if (region.variable == 'x' && line.rfind(kAboutX, 0) == 0) {
    region.shellRadius = "|x - " + Grouped(line.substr(kAboutX.size())) + "|";
  } else {
    region.shellRadius = region.fromValue >= 0.0 ? v : "(-" + v + ")";
  }
  // A profile scaled to fit is measured as its values divided by the scale, and so written.
  if (typed->Scale() != 1.0) {
    const std::string divisor = " / " + text::ShortestText(typed->Scale());
    for (std::string* curve : {&region.radius, &region.innerRadius, &region.outer, &region.inner}) {
      if (!curve->empty()) {
        *curve = "(" + *curve + ")" + divisor;
      }
    }
  }
  return region;
}

std::optional<ExactForm> FormOf(const std::string& text) {
  const ParsedExpression parsed = ParseExpression(text);
  return parsed.expression ? ReadExactForm(*parsed.expression) : std::nullopt;
}

bool IsAtom(std::string_view text) {
  for (const char c : text) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    if (!letterOrDigit) {
      return false;
    }
  }
  return !text.empty();
}

// A text that a sign or a product could read differently is put in parentheses.
std::string Grouped(const std::string& text) {
  return IsAtom(text) ? text : "(" + text + ")";
}

// A curve subtracted from another needs parentheses only where it is a sum or a difference.
std::string Subtracted(const std::string& text) {
  return text.find_first_of("+-") == std::string::npos ? text : "(" + text + ")";
}

std::string Squared(const std::string& text) {
  return Grouped(text) + "^2";
}

// The ends of a difference b - a, a negative end in parentheses.
std::string Difference(const std::string& b, const std::string& a) {
  return b + " - " + (a.rfind('-', 0) == 0 ? "(" + a + ")" : a);
}

std::string Integrand(const IntegralRegion& region) {
  if (region.axis == RevolutionAxis::kY) {
    const std::string height = region.inner.empty()
                                   ? "|" + region.outer + "|"
                                   : "(" + region.outer + " - " + Subtracted(region.inner) + ")";
    return region.shellRadius + " " + height;
  }
  const std::optional<ExactForm> f = FormOf(region.radius);
  const std::optional<ExactForm> g =
      region.innerRadius.empty() ? ExactForm{} : FormOf(region.innerRadius);
  std::string text;
  if (f && g) {
    text = PolynomialText(f->Square() - g->Square(), region.variable);
  } else {
    // The radii as formulas, about a line y = k the distances from it; in y the curves typed.
    const bool typedInY = region.variable != 'x';
    const std::string& outer = typedInY ? region.outer : region.radius;
    const std::string& inner = typedInY ? region.inner : region.innerRadius;
    text = Squared(outer) + (inner.empty() ? "" : " - " + Squared(inner));
  }
  return text.find(' ') == std::string::npos ? text : "(" + text + ")";
}

}  // namespace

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
    text += text.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
    const boost::multiprecision::cpp_int magnitude = abs(numerator(coefficient));
    const std::string top = magnitude.str();
    const std::string bottom = denominator(coefficient).str();
    const std::string power = k == 0   ? ""
                              : k == 1 ? std::string(1, variable)
                                       : std::string(1, variable) + "^" + std::to_string(k);
    text += (k > 0 && top == "1" ? "" : top) + power + (bottom == "1" ? "" : "/" + bottom);
  }
  return text;
}

std::string VolumeIntegralText(std::int16_t profile) {
  const std::optional<IntegralRegion> region = RegionOf(profile);
  if (!region) {
    return "";
  }
  return std::string("V = ") + (region->axis == RevolutionAxis::kY ? "2 pi" : "pi") +
         " * integral from " + region->from + " to " + region->to + " of " +
         Integrand(*region) + " d" + region->variable;
}

std::string VolumeIntegralLine(std::int16_t profile, const std::string& exactName,
                               const std::string& exactDecimal) {
  const std::string integral = VolumeIntegralText(profile);
  return integral.empty() ? "" : integral + " = " + NamedValue(exactName, exactDecimal);
}

std::string DrawnSumLine(std::int16_t profile, std::int16_t approximation, int pieces) {
  const std::optional<IntegralRegion> region = RegionOf(profile);
  if (!region || pieces <= 0) {
    return "";
  }
  const ApproximationRule& rule = RuleOf(approximation);
  const std::string d = std::string("d") + region->variable;
  const std::string slice = d + " = (" + Difference(region->to, region->from) + ") / N = " +
                            FormatValue((region->toValue - region->fromValue) / pieces);
  const std::string start = std::string(rule.name) + ", N = " + std::to_string(pieces) + ": V_N = sum over N ";
  if (region->axis == RevolutionAxis::kY) {
    return start + "shells of pi (x1^2 - x0^2) h, " + slice + ", h = " + rule.heightWords +
           "; the book's " + rule.bookSumName + " of " + rule.bookSumTerm;
  }
  const bool washers = !region->innerRadius.empty();
  if (IsSloped(approximation)) {
    return start + "slices of pi " + d + " (R0^2 + R0 R1 + R1^2" +
           (washers ? " - r0^2 - r0 r1 - r1^2" : "") + ") / 3, " + slice +
           ", R0 = |f(x0)|, R1 = |f(x1)|" + (washers ? ", r0 = g(x0), r1 = g(x1)" : "");
  }
  return start + "slices of " + (washers ? "pi (R^2 - r^2) " : "pi R^2 ") + d + ", " + slice +
         ", R = " + (washers ? rule.washerRadiusWords : rule.radiusWords);
}

std::string CircularSectionsCaption(std::int16_t profile, const std::string& exactName,
                                    const std::string& exactDecimal) {
  const std::string integral = FindBuiltInProfile(profile) == nullptr
                                   ? VolumeIntegralLine(profile, exactName, exactDecimal)
                                   : "";
  return integral.empty() ? kCircularSections : std::string(kCircularSections) + " of " + integral;
}

std::string IntegralBlock(std::int16_t profile, std::int16_t approximation, int pieces,
                          const std::string& exactName, const std::string& exactDecimal) {
  const std::string integral = VolumeIntegralLine(profile, exactName, exactDecimal);
  return integral.empty() ? ""
                          : "\n" + integral + "\n" + DrawnSumLine(profile, approximation, pieces) +
                                "\n";
}

}  // namespace measure
