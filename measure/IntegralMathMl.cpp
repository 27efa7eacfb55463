/*
 * Typesets a profile's volume integral as one math element, from the parts IntegralPartsOf gives
 * for it. Written turns a part into a MathPiece, and Integrand combines the pieces into shells
 * about a vertical axis or into disks and washers otherwise. VolumeIntegralMathMl adds the
 * matching factor, the limits and the values. Integrand and factor both depend on parts.axis and
 * must change together.
 */
#include "measure/IntegralMathMl.h"

#include "measure/FormulaMathMl.h"
#include "measure/IntegralParts.h"

namespace measure {
namespace {

// Whole elements, unlike the bare entities of the same names in FormulaMathMl.cpp, so they are
// joined to the markup directly and must not pass through MathElement.
constexpr const char* kInvisibleTimes = "<mo>&#x2062;</mo>";
constexpr const char* kMinus = "<mo>&#x2212;</mo>";
constexpr const char* kPi = "<mi>&#x3C0;</mi>";

MathPiece Written(const IntegralFormula& formula, char variable) {
  if (formula.reading) {
    return FormulaMathMl(*formula.reading, variable);
  }
  // A part that does not read (none of a region's) is shown as its text.
  MathPiece piece;
  piece.markup = MathElement("mtext", formula.text);
  return piece;
}

// Requires an atom, so a radius x^2 is written (x^2)^2 while a root or a function call stays
// without added parentheses.
std::string Squared(const IntegralFormula& formula, char variable) {
  return "<msup>" + MathGrouped(Written(formula, variable), MathBinding::kAtom) +
         "<mn>2</mn></msup>";
}

MathPiece Integrand(const IntegralParts& parts) {
  const char v = parts.variable;
  MathPiece piece;
  if (parts.axis == RevolutionAxis::kY) {
    // The shell's height: one curve is measured from the axis y = 0, hence the bars, while two
    // curves give a bracketed difference whose second part keeps parentheses if it is a sum or
    // starts with a minus.
    const std::string height =
        parts.inner.Empty()
            ? MathRow("<mo>|</mo>" + Written(parts.outer, v).markup + "<mo>|</mo>")
            : MathRow("<mo>(</mo>" + MathGrouped(Written(parts.outer, v), MathBinding::kSum) +
                      kMinus + MathGrouped(Written(parts.inner, v), MathBinding::kProduct, false) +
                      "<mo>)</mo>");
    // A radius read from (-x) has lost its typed parentheses and binds as a product, so they are
    // put back here; |x - 2| is an atom and stays as it is.
    piece.markup = MathRow(MathGrouped(Written(parts.shellRadius, v), MathBinding::kPower, false) +
                           kInvisibleTimes + height);
    piece.binding = MathBinding::kProduct;
    return piece;
  }
  // The difference of squares already multiplied out: for a radius 1 - x^2 with no inner one it
  // reads 1 - 2x^2 + x^4.
  if (parts.squares) {
    return PolynomialMathMl(*parts.squares, v);
  }
  if (parts.innerRadius.Empty()) {
    piece.markup = Squared(parts.radius, v);
    piece.binding = MathBinding::kPower;
    return piece;
  }
  piece.markup = MathRow(Squared(parts.radius, v) + kMinus + Squared(parts.innerRadius, v));
  piece.binding = MathBinding::kSum;
  return piece;
}

// k pi as a book prints it: 8 pi, pi over 6, 3 pi over 10.
std::string PiMultiple(const Rational& multiple) {
  if (multiple == 0) {
    return "<mn>0</mn>";
  }
  // For -3/10 the top is 3 and the bottom 10, giving 3 pi over 10 with the minus set before the
  // fraction; a top of 1 is left out, so 1/6 is pi over 6.
  const std::string top = boost::multiprecision::cpp_int(abs(numerator(multiple))).str();
  const std::string bottom = denominator(multiple).str();
  const std::string numerator =
      top == "1" ? kPi : MathRow(MathElement("mn", top) + kInvisibleTimes + kPi);
  const std::string value =
      bottom == "1" ? numerator : "<mfrac>" + numerator + MathElement("mn", bottom) + "</mfrac>";
  return multiple < 0 ? MathRow(kMinus + value) : value;
}

}  // namespace

std::string VolumeIntegralMathMl(std::int16_t profile, const std::optional<Rational>& exactOverPi,
                                 const std::string& exactDecimal,
                                 const std::string& accessibleText) {
  const std::optional<IntegralParts> parts = IntegralPartsOf(profile);
  if (!parts) {
    return "";
  }
  const char v = parts->variable;
  // Shells carry 2 pi and disks or washers pi, in step with the form Integrand chooses.
  const std::string factor = parts->axis == RevolutionAxis::kY
                                 ? std::string("<mn>2</mn>") + kInvisibleTimes + kPi
                                 : std::string(kPi);
  // An integrand that is a sum gets parentheses so that the d and variable after it apply to the
  // whole; the limits need none.
  const std::string integral =
      MathRow("<msubsup><mo>&#x222B;</mo>" + MathRow(Written(parts->from, v).markup) +
              MathRow(Written(parts->to, v).markup) + "</msubsup>" +
              MathGrouped(Integrand(*parts), MathBinding::kProduct) + kInvisibleTimes +
              MathRow("<mi>d</mi>" + MathElement("mi", std::string(1, v))));
  std::string line = "<mi>V</mi><mo>=</mo>" + factor + kInvisibleTimes + integral;
  // The exact name is optional, but the decimal follows in either case.
  if (exactOverPi) {
    line += "<mo>=</mo>" + PiMultiple(*exactOverPi);
  }
  line += "<mo>=</mo>" + MathElement("mn", exactDecimal);
  return "<math display=\"block\" alttext=\"" + MathEscaped(accessibleText) + "\">" +
         MathRow(line) + "</math>";
}

}  // namespace measure
