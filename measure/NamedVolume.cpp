/*
 * Finds a typed region's volume as an exact rational multiple of pi and writes that multiple as a
 * name. The texts are parsed into exact forms, integrated between rational ends, and the result is
 * cached until the count of typed profile changes moves on. A step that cannot be done exactly
 * gives no value, never an approximate one.
 */
#include "measure/NamedVolume.h"

#include <cstdint>

#include "formula/ExpressionParser.h"
#include "formula/RegionProof.h"
#include "model/TypedProfile.h"
#include "process/FreshProcess.h"

namespace measure {
namespace {

std::optional<ExactForm> FormOf(std::string_view text) {
  const ParsedExpression parsed = ParseExpression(text);
  return parsed.expression ? ReadExactForm(*parsed.expression) : std::nullopt;
}

std::optional<Rational> NumberOf(std::string_view text) {
  const ParsedExpression parsed = ParseExpression(text);
  return parsed.expression ? ReadExactNumber(*parsed.expression) : std::nullopt;
}

// +1 where f >= 0 on [a, b] is proved, -1 where f <= 0 is, none where neither is.
std::optional<int> ProvedSign(std::string_view outer, double a, double b) {
  // The proofs return something only when they fail, hence the negations. For the sign -1 the
  // whole text is negated in parentheses, so "x - 2" is tried as "-(x - 2)".
  const ParsedExpression zero = ParseExpression("0");
  for (const int sign : {1, -1}) {
    const std::string text = sign > 0 ? std::string(outer) : "-(" + std::string(outer) + ")";
    const ParsedExpression f = ParseExpression(text);
    if (f.expression && !ProveFinite(*f.expression, a, b) &&
        !ProveBetween(*f.expression, *zero.expression, a, b)) {
      return sign;
    }
  }
  return std::nullopt;
}

// The result for one installed typed profile, with the change count it was worked out at. A known
// entry without a multiple records that no name was found, so the work is not repeated.
struct NamedCache {
  std::uint64_t changes = 0;
  bool known = false;
  std::optional<Rational> multiple;  // set only where it has a name
  std::string name;
};

NamedCache cache;

void ForgetNamedVolume() {
  cache = NamedCache{};
}

// The initializer registers the reset during static initialization; the constant itself is never
// read.
[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetNamedVolume);

}  // namespace

std::optional<Rational> ExactVolumeOverPi(std::string_view outer, std::string_view inner,
                                          std::string_view from, std::string_view to,
                                          RevolutionAxis axis) {
  const std::optional<Rational> a = NumberOf(from);
  const std::optional<Rational> b = NumberOf(to);
  const std::optional<ExactForm> f = FormOf(outer);
  // An inner text of nothing but spaces counts as absent, while one that is present but has no
  // exact form ends the calculation below.
  const bool washers = inner.find_first_not_of(' ') != std::string_view::npos;
  const std::optional<ExactForm> g = washers ? FormOf(inner) : ExactForm{};
  if (!a || !b || !f || !g) {
    return std::nullopt;
  }
  // Only the squares are needed here, so a curve need not be a polynomial itself, as it must be
  // for shells. For y = x over y = x^2 on 0 to 1 this is 1/3 - 1/5 = 2/15.
  if (axis == RevolutionAxis::kX) {
    return (f->Square() - g->Square()).Integral(*a, *b);
  }
  // Shells: |x| is x or -x, the region lying on one side of the axis; with an inner curve the
  // region proof has shown 0 <= g <= f, so |f| is f.
  const std::optional<Polynomial> outerPolynomial = f->AsPolynomial();
  const std::optional<Polynomial> innerPolynomial = g->AsPolynomial();
  if (!outerPolynomial || !innerPolynomial) {
    return std::nullopt;
  }
  int sign = 1;
  if (!washers) {
    const std::optional<int> proved =
        ProvedSign(outer, a->convert_to<double>(), b->convert_to<double>());
    if (!proved) {
      return std::nullopt;
    }
    sign = *proved;
  }
  // The start alone decides the side, which relies on the interval not crossing the axis. For f =
  // 1 on -2 to 0 the integral of x is -2, and 2 times -1 times -2 gives 4, the cylinder's 4 pi.
  const Rational side = *a >= 0 ? 1 : -1;
  const Polynomial height = outerPolynomial->Scaled(sign) - *innerPolynomial;
  return 2 * side * (Polynomial::X() * height).Integral(*a, *b);
}

std::string PiMultipleText(const Rational& multiple) {
  if (multiple == 0) {
    return "0";
  }
  const boost::multiprecision::cpp_int top = abs(numerator(multiple));
  const boost::multiprecision::cpp_int bottom = denominator(multiple);
  const std::string topText = top.str();
  const std::string bottomText = bottom.str();
  // The limit applies to numerator and denominator separately, with the sign not counted.
  if (static_cast<int>(topText.size()) > kMaxNamedDigits ||
      static_cast<int>(bottomText.size()) > kMaxNamedDigits) {
    return "";
  }
  std::string text = multiple < 0 ? "-" : "";
  text += top == 1 ? "pi" : topText + " pi";
  if (bottom != 1) {
    text += " / " + bottomText;
  }
  return text;
}

std::optional<Rational> NamedExactMultiple(std::int16_t profile) {
  const TypedProfile* typed = CurrentTypedProfile();
  if (profile != kTypedProfile || typed == nullptr || typed->Scale() != 1.0 ||
      typed->InexactEnds()) {
    return std::nullopt;
  }
  // A changed count means another profile may be installed, so the multiple and name are both
  // worked out again.
  if (!cache.known || cache.changes != TypedProfileChanges()) {
    cache.changes = TypedProfileChanges();
    cache.known = true;
    cache.multiple =
        ExactVolumeOverPi(typed->RadiusText(), typed->InnerRadiusText(), typed->RadiusFromText(),
                          typed->RadiusToText(), typed->Axis());
    cache.name = cache.multiple ? PiMultipleText(*cache.multiple) : "";
    // A multiple too long to name is dropped as well, so that the number and the name are present
    // or absent together. Zero is named "0" and stays.
    if (cache.name.empty()) {
      cache.multiple.reset();
    }
  }
  return cache.multiple;
}

// The call comes before the name is read because it refreshes the cache, and because the cache may
// still hold a typed region's name when another profile is asked for.
std::string NamedExactVolume(std::int16_t profile) {
  return NamedExactMultiple(profile) ? cache.name : "";
}

}  // namespace measure
