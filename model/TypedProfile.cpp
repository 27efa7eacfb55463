#include "model/TypedProfile.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/SamplePoints.h"

namespace {

// The continuation beyond each end runs through the value at the end and the one this far inside.
constexpr double kContinuationStep = 0.01;

// The dense grid of the value check: this many equal steps across [-1, 1].
constexpr int kDenseSteps = 20000;

double Abs(double v) {
  return std::fabs(v);
}
double Sqrt(double v) {
  return std::sqrt(v);
}
double Exp(double v) {
  return std::exp(v);
}
double Log(double v) {
  return std::log(v);
}
double Sin(double v) {
  return std::sin(v);
}
double Cos(double v) {
  return std::cos(v);
}
double Tan(double v) {
  return std::tan(v);
}
double Asin(double v) {
  return std::asin(v);
}
double Acos(double v) {
  return std::acos(v);
}
double Atan(double v) {
  return std::atan(v);
}
double Sinh(double v) {
  return std::sinh(v);
}
double Cosh(double v) {
  return std::cosh(v);
}
double Tanh(double v) {
  return std::tanh(v);
}
// Without a value for either argument there is none for the result.
double Min(double a, double b) {
  return std::isnan(a) || std::isnan(b) ? a + b : std::min(a, b);
}
double Max(double a, double b) {
  return std::isnan(a) || std::isnan(b) ? a + b : std::max(a, b);
}
double Negate(double v) {
  return -v;
}

// The characters the language is written with. The parser itself knows more operators
// (comparisons, logic, assignment, the conditional), all spelt with characters outside this
// set, so refusing every other character keeps exactly + - * / ^ and the function commas.
bool Allowed(char c) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  const bool digit = c >= '0' && c <= '9';
  switch (c) {
    case ' ':
    case '.':
    case ',':
    case '(':
    case ')':
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
      return true;
    default:
      return letter || digit;
  }
}

std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  char buffer[16];
  if (byte >= 0x21 && byte < 0x7F) {
    std::snprintf(buffer, sizeof buffer, "\"%c\"", c);
  } else {
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(byte));
  }
  return buffer;
}

std::string At(std::size_t position) {
  return " at position " + std::to_string(position);
}

// The parser's message for its error, with the position kept within the text: the parser
// reads a blank appended to the text, so a text that ends too early is reported one past its
// end. Messages without a position get one, but for the empty text.
std::string ParserMessage(const mu::ParserError& error, std::size_t length) {
  const int reported = error.GetPos();
  const std::size_t position =
      reported < 0 ? length : std::min(static_cast<std::size_t>(reported), length);
  if (error.GetCode() == mu::ecUNEXPECTED_EOF) {
    return "Unexpected end of expression" + At(position);
  }
  std::string message =
      mu::ParserError(error.GetCode(), static_cast<int>(position), error.GetToken()).GetMsg();
  if (length > 0 && message.find("position") == std::string::npos) {
    message += At(position);
  }
  return message;
}

// The first comma that does not separate the arguments of a function: one outside every
// parenthesis, or inside parentheses that no function name opens. The parser takes "a, b" as a
// list of results.
std::size_t StrayComma(std::string_view text) {
  std::vector<bool> opensFunction;
  bool afterName = false;  // the last character but blanks ends a name
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      continue;
    }
    if (c == '(') {
      opensFunction.push_back(afterName);
    } else if (c == ')' && !opensFunction.empty()) {
      opensFunction.pop_back();
    } else if (c == ',' && (opensFunction.empty() || !opensFunction.back())) {
      return i;
    }
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    afterName = letter || (digit && afterName);
  }
  return std::string_view::npos;
}

// Two decimals, or as many more as it takes to show that a value lies beyond -1 or 1; three
// significant digits and an exponent for a value too large to read in full.
std::string FormatValue(double value, bool beyondOne) {
  char buffer[64];
  if (std::fabs(value) >= 1e6) {
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
  }
  for (int decimals = 2; decimals <= 17; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (!beyondOne || std::fabs(std::strtod(buffer, nullptr)) > 1.0) {
      break;
    }
  }
  std::string text = buffer;
  return text == "-0.00" ? "0.00" : text;
}

}  // namespace

struct TypedProfile::Evaluator {
  mu::Parser parser;
  double x = 0.0;
};

TypedProfile::TypedProfile(std::string text, bool scaleToFit, std::unique_ptr<Evaluator> evaluator)
    : text_(std::move(text)), scaleToFit_(scaleToFit), evaluator_(std::move(evaluator)) {}

TypedProfile::TypedProfile(TypedProfile&&) noexcept = default;
TypedProfile& TypedProfile::operator=(TypedProfile&&) noexcept = default;
TypedProfile::~TypedProfile() = default;

double TypedProfile::Raw(double x) const {
  evaluator_->x = x;
  // A parsed expression evaluates without throwing: every function of the language answers
  // NaN or an infinity where it has no value.
  return evaluator_->parser.Eval() / scale_;
}

double TypedProfile::Value(double x) const {
  if (x > 1.0) {
    return right_ + (x - 1.0) * rightSlope_;
  }
  if (x < -1.0) {
    return left_ + (x + 1.0) * leftSlope_;
  }
  return Raw(x);
}

void TypedProfile::FixEnds() {
  const double leftInside = -1.0 + kContinuationStep;
  const double rightInside = 1.0 - kContinuationStep;
  left_ = Raw(-1.0);
  right_ = Raw(1.0);
  // Divided by the true distances, so that a straight profile continues exactly as itself.
  leftSlope_ = (Raw(leftInside) - left_) / (leftInside - -1.0);
  rightSlope_ = (right_ - Raw(rightInside)) / (1.0 - rightInside);
}

TypedProfileCheck CheckTypedProfile(std::string_view text, bool scaleToFit) {
  TypedProfileCheck check;
  if (text.size() > kMaxExpressionLength) {
    check.message =
        "the expression is longer than " + std::to_string(kMaxExpressionLength) + " characters";
    return check;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!Allowed(text[i])) {
      check.message = "Unexpected character " + Describe(text[i]) + At(i);
      return check;
    }
  }
  const std::size_t comma = StrayComma(text);
  if (comma != std::string_view::npos) {
    check.message =
        "Unexpected \",\"" + At(comma) + "; commas only separate the arguments of min and max";
    return check;
  }

  auto evaluator = std::make_unique<TypedProfile::Evaluator>();
  mu::Parser& parser = evaluator->parser;
  try {
    parser.ClearFun();
    parser.ClearConst();
    parser.ClearInfixOprt();
    parser.ClearPostfixOprt();
    const std::pair<const char*, double (*)(double)> functions[] = {
        {"abs", Abs},   {"sqrt", Sqrt}, {"exp", Exp},   {"log", Log},   {"sin", Sin},
        {"cos", Cos},   {"tan", Tan},   {"asin", Asin}, {"acos", Acos}, {"atan", Atan},
        {"sinh", Sinh}, {"cosh", Cosh}, {"tanh", Tanh},
    };
    for (const auto& [name, function] : functions) {
      parser.DefineFun(name, function);
    }
    parser.DefineFun("min", Min);
    parser.DefineFun("max", Max);
    parser.DefineInfixOprt("-", Negate);
    parser.DefineConst("pi", std::numbers::pi);
    parser.DefineConst("e", std::numbers::e);
    parser.DefineVar("x", &evaluator->x);
    parser.SetExpr(std::string(text));
    // The first evaluation parses; syntax errors surface here.
    evaluator->x = 0.0;
    parser.Eval();
  } catch (const mu::ParserError& error) {
    check.message = ParserMessage(error, text.size());
    return check;
  } catch (const std::exception& error) {
    // Nothing the parser is known to throw; a text it cannot take is refused all the same.
    check.message = std::string("the expression cannot be read: ") + error.what();
    return check;
  }

  TypedProfile profile(std::string(text), scaleToFit, std::move(evaluator));

  // Every value the viewer can ask for inside [-1, 1]: the dense grid (which holds both ends)
  // and the generators' own sample points.
  double worst = 0.0;
  double worstX = 0.0;
  auto visit = [&](double x) -> bool {
    const double value = profile.Raw(x);
    if (!std::isfinite(value)) {
      const std::string where = " at x = " + FormatValue(x, false);
      if (std::isnan(value)) {
        check.message = "no value" + where + "; the profile must be defined from -1 to 1";
      } else {
        check.message = std::string("values reach ") + (value > 0 ? "" : "-") + "infinity" + where +
                        "; the profile must stay within -1 and 1";
      }
      return false;
    }
    if (std::fabs(value) > std::fabs(worst)) {
      worst = value;
      worstX = x;
    }
    return true;
  };
  for (int i = 0; i <= kDenseSteps; ++i) {
    if (!visit(-1.0 + i * (2.0 / kDenseSteps))) {
      return check;
    }
  }
  for (const double x : ProfileSamplePoints()) {
    if (x >= -1.0 && x <= 1.0 && !visit(x)) {
      return check;
    }
  }
  // The points the continuations run through.
  if (!visit(-1.0 + kContinuationStep) || !visit(1.0 - kContinuationStep)) {
    return check;
  }

  if (std::fabs(worst) > 1.0) {
    if (!scaleToFit) {
      check.message = "values reach " + FormatValue(worst, true) +
                      " at x = " + FormatValue(worstX, false) +
                      "; the profile must stay within -1 and 1";
      check.scalable = true;
      return check;
    }
    // Every checked value divided by the largest of them stays within [-1, 1].
    profile.scale_ = std::fabs(worst);
  }
  profile.FixEnds();

  // Beyond the ends the continuation answers: finite, since the values it runs through are.
  for (const double x : ProfileSamplePoints()) {
    if ((x < -1.0 || x > 1.0) && !std::isfinite(profile.Value(x))) {
      check.message =
          "no value at x = " + FormatValue(x, false) + "; the profile must be defined from -1 to 1";
      return check;
    }
  }
  check.profile = std::move(profile);
  return check;
}

namespace {

std::optional<TypedProfile>& Installed() {
  static std::optional<TypedProfile> installed;
  return installed;
}

}  // namespace

void InstallTypedProfile(TypedProfile profile) {
  Installed() = std::move(profile);
}

const TypedProfile* CurrentTypedProfile() {
  return Installed() ? &*Installed() : nullptr;
}

void ClearTypedProfile() {
  Installed().reset();
}
