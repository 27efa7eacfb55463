#include "measure/IntegralParts.h"

#include <string_view>
#include <utility>

#include "formula/ExpressionParser.h"
#include "formula/NameReplacement.h"
#include "model/BuiltInProfiles.h"
#include "model/TypedProfile.h"
#include "text/DecimalText.h"

namespace measure {
namespace {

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

// `text` written, read from `inX`, the same formula in x (the two differ only for curves in y).
IntegralFormula Formula(std::string text, const std::string& inX) {
  IntegralFormula formula;
  if (text.empty()) {
    return formula;
  }
  formula.text = std::move(text);
  ParsedExpression parsed = ParseExpression(inX);
  if (parsed.expression) {
    formula.reading = std::make_shared<const Expression>(std::move(*parsed.expression));
  }
  return formula;
}

IntegralFormula Formula(const std::string& text) { return Formula(text, text); }

std::optional<ExactForm> FormOf(const IntegralFormula& formula) {
  return formula.reading ? ReadExactForm(*formula.reading) : std::nullopt;
}

// A profile scaled to fit is measured as its values divided by the scale.
std::string Divided(const std::string& text, const std::string& divisor) {
  return text.empty() || divisor.empty() ? text : "(" + text + ")" + divisor;
}

}  // namespace

std::string Grouped(const std::string& text) {
  return IsAtom(text) ? text : "(" + text + ")";
}

std::optional<IntegralParts> IntegralPartsOf(std::int16_t profile) {
  IntegralParts parts;
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(profile)) {
    // A built-in profile's label is "y = " and its formula.
    std::string_view label = builtIn->label;
    constexpr std::string_view kPrefix = "y = ";
    if (label.substr(0, kPrefix.size()) == kPrefix) {
      label.remove_prefix(kPrefix.size());
    }
    parts.radius = parts.outer = Formula(std::string(label));
    parts.from = Formula("-1");
    parts.to = Formula("1");
  } else {
    const TypedProfile* typed = profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
    if (typed == nullptr) {
      return std::nullopt;
    }
    parts.axis = typed->Axis();
    parts.variable = typed->Variable();
    parts.from = Formula(typed->FromText());
    parts.to = Formula(typed->ToText());
    parts.fromValue = typed->From();
    parts.toValue = typed->To();
    const std::string divisor =
        typed->Scale() != 1.0 ? " / " + text::ShortestText(typed->Scale()) : "";
    // In y the curves are written as typed and read as the same formulas in x, which the region
    // revolves; in x about a line the radii are the distances from it.
    const bool inY = parts.variable != 'x';
    const std::string& outerInX = inY ? typed->RadiusText() : typed->Text();
    const std::string& innerInX = inY ? typed->InnerRadiusText() : typed->InnerText();
    parts.outer = Formula(Divided(typed->Text(), divisor), Divided(outerInX, divisor));
    parts.inner = Formula(Divided(typed->InnerText(), divisor), Divided(innerInX, divisor));
    if (inY && typed->AboutLine()) {
      // About a line the radii are the distances from it, written in y as the person reads
      // them and read in x as the region revolves them.
      const std::string& radius = typed->RadiusText();
      const std::string& innerRadius = typed->InnerRadiusText();
      parts.radius = Formula(Divided(WithNameReplaced(radius, "x", "y"), divisor),
                             Divided(radius, divisor));
      parts.innerRadius = Formula(Divided(WithNameReplaced(innerRadius, "x", "y"), divisor),
                                  Divided(innerRadius, divisor));
    } else if (inY) {
      parts.radius = parts.outer;
      parts.innerRadius = parts.inner;
    } else {
      parts.radius = Formula(Divided(typed->RadiusText(), divisor));
      parts.innerRadius = Formula(Divided(typed->InnerRadiusText(), divisor));
    }
    const std::string v(1, parts.variable);
    const std::string line = typed->AxisLine();
    constexpr std::string_view kAboutX = "x = ";
    constexpr std::string_view kAboutY = "y = ";
    if (!inY && line.rfind(kAboutX, 0) == 0) {
      const std::string h = Grouped(line.substr(kAboutX.size()));
      parts.shellRadius = Formula("|x - " + h + "|");
    } else if (inY && line.rfind(kAboutY, 0) == 0) {
      const std::string k = Grouped(line.substr(kAboutY.size()));
      parts.shellRadius = Formula("|y - " + k + "|", "|x - " + k + "|");
    } else if (parts.fromValue >= 0.0) {
      parts.shellRadius = Formula(v, "x");
    } else {
      parts.shellRadius = Formula("(-" + v + ")", "(-x)");
    }
  }
  const std::optional<ExactForm> f = FormOf(parts.radius);
  const std::optional<ExactForm> g = parts.innerRadius.Empty() ? ExactForm{} : FormOf(parts.innerRadius);
  if (f && g) {
    parts.squares = f->Square() - g->Square();
  }
  return parts;
}

}  // namespace measure
