#include "model/TypedProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/ExpressionParser.h"
#include "model/SamplePoints.h"
#include "process/FreshProcess.h"

namespace {

// The continuation beyond each end runs through the value at the end and the one this far inside.
constexpr double kContinuationStep = 0.01;

// The dense grid of the value check: this many equal steps across [-1, 1].
constexpr int kDenseSteps = 20000;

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

TypedProfile::TypedProfile(std::string text, bool scaleToFit, Expression expression)
    : text_(std::move(text)), scaleToFit_(scaleToFit), expression_(std::move(expression)) {}

TypedProfile::TypedProfile(TypedProfile&&) noexcept = default;
TypedProfile& TypedProfile::operator=(TypedProfile&&) noexcept = default;
TypedProfile::~TypedProfile() = default;

double TypedProfile::Raw(double x) const {
  return expression_.Value(x) / scale_;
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
  ParsedExpression parsed = ParseExpression(text);
  if (!parsed.expression) {
    check.message = std::move(parsed.refusal.message);
    return check;
  }
  TypedProfile profile(std::string(text), scaleToFit, std::move(*parsed.expression));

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

namespace {

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ClearTypedProfile);

}  // namespace
