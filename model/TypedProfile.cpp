#include "model/TypedProfile.h"
#include "model/BoundedRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "formula/ExpressionParser.h"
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
    : text_(std::move(text)), scaleToFit_(scaleToFit) {
  outer_.expression = std::move(expression);
}

TypedProfile::TypedProfile(TypedProfile&&) noexcept = default;
TypedProfile& TypedProfile::operator=(TypedProfile&&) noexcept = default;
TypedProfile::~TypedProfile() = default;

double TypedProfile::Raw(const Curve& curve, double x) const {
  return curve.expression.Value(x) / scale_;
}

double TypedProfile::Raw(double x) const {
  return Raw(outer_, x);
}

double TypedProfile::Continued(const Curve& curve, double x) const {
  if (x > to_) {
    return curve.right + (x - to_) * curve.rightSlope;
  }
  if (x < from_) {
    return curve.left + (x - from_) * curve.leftSlope;
  }
  return Raw(curve, x);
}

double TypedProfile::Value(double x) const {
  return Continued(outer_, x);
}

double TypedProfile::InnerValue(double x) const {
  return inner_ ? Continued(*inner_, x) : 0.0;
}

namespace {

Enclosure Scaled(Enclosure enclosure, double scale) {
  if (enclosure.fault == EnclosureFault::kNone && scale != 1.0) {
    enclosure.value /= scale;
    enclosure.slope /= scale;
    enclosure.curvature /= scale;
  }
  return enclosure;
}

}  // namespace

Enclosure TypedProfile::EncloseValue(const Interval& x) const {
  return Scaled(Enclose(outer_.expression, x), scale_);
}

Enclosure TypedProfile::EncloseInnerValue(const Interval& x) const {
  if (!inner_) {
    Enclosure zero;
    zero.value = Interval(0.0);
    zero.slope = Interval(0.0);
    zero.slopeKnown = true;
    zero.curvature = Interval(0.0);
    zero.curvatureKnown = true;
    return zero;
  }
  return Scaled(Enclose(inner_->expression, x), scale_);
}

void TypedProfile::FixEnds(Curve& curve) const {
  // The step is 0.01 of the picture, so that the continuation is the same line on the screen
  // whatever the region's size; but never more than half the interval, so that the point inside
  // stays inside, where the curve is proven finite (a region far taller than wide, whose 0.01 of
  // the picture is wider than itself, would take its slope from beyond the other end).
  const double step = std::min(kContinuationStep / pictureScale_, (to_ - from_) / 2.0);
  const double leftInside = from_ + step;
  const double rightInside = to_ - step;
  curve.left = Raw(curve, from_);
  curve.right = Raw(curve, to_);
  // Divided by the true distances, so that a straight profile continues exactly as itself.
  curve.leftSlope = (Raw(curve, leftInside) - curve.left) / (leftInside - from_);
  curve.rightSlope = (curve.right - Raw(curve, rightInside)) / (to_ - rightInside);
}

void TypedProfile::FixEnds() {
  FixEnds(outer_);
  if (inner_) {
    FixEnds(*inner_);
  }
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

// x where a value could not be computed, as the refusal names it.
std::string FormatRegionX(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", x);
  return buffer;
}

}  // namespace

TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                   std::string_view from, std::string_view to, bool scaleToFit) {
  return CheckTypedRegion(outer, inner, from, to, scaleToFit, RevolutionAxis::kX);
}

TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                   std::string_view from, std::string_view to, bool scaleToFit,
                                   RevolutionAxis axis) {
  if (from.find_first_not_of(' ') == std::string_view::npos &&
      to.find_first_not_of(' ') == std::string_view::npos) {
    return CheckBoundedRegion(outer, inner, scaleToFit, axis, std::nullopt);
  }
  const std::optional<int> first = CrossingNumber(from);
  const std::optional<int> second = CrossingNumber(to);
  if (first && second) {
    return CheckBoundedRegion(outer, inner, scaleToFit, axis, CrossingPair{*first, *second});
  }
  if (first || second) {
    TypedProfileCheck check;
    check.refusal = {first ? RegionField::kTo : RegionField::kFrom, 0,
                     std::string(first ? "b" : "a") +
                         ": the other end picks a crossing by its number; pick both that way, as "
                         "#1 and #2"};
    check.message = check.refusal.message;
    return check;
  }
  TypedProfileCheck check;
  RegionCheck proved = CheckRegion(outer, inner, from, to);
  if (!proved.region) {
    check.refusal = std::move(proved.refusal);
    check.message = check.refusal.message;
    return check;
  }
  Region& region = *proved.region;
  // A region across the y axis would sweep its two sides through each other.
  if (axis == RevolutionAxis::kY && region.from < 0.0 && region.to > 0.0) {
    check.refusal = {RegionField::kFrom, 0,
                     "a: about the y axis the region must lie on one side of it (a >= 0 or "
                     "b <= 0), but it runs from x = " +
                         FormatRegionX(region.from) + " to x = " + FormatRegionX(region.to)};
    check.message = check.refusal.message;
    return check;
  }
  return FitProvedRegion(std::move(region), scaleToFit, axis);
}

TypedProfileCheck FitProvedRegion(Region region, bool scaleToFit, RevolutionAxis axis) {
  TypedProfileCheck check;
  TypedProfile profile(region.outerText, scaleToFit, std::move(region.outer));
  profile.innerText_ = region.innerText;
  profile.fromText_ = region.fromText;
  profile.toText_ = region.toText;
  profile.from_ = region.from;
  profile.to_ = region.to;
  if (region.inner) {
    profile.inner_ = TypedProfile::Curve{std::move(*region.inner)};
  }

  // The proof shows the curves finite on [a, b]; the largest radius is found on the dense grid,
  // which also catches a value that rounding alone makes uncomputable.
  const double a = profile.from_;
  const double b = profile.to_;
  double largest = 0.0;
  for (int i = 0; i <= kDenseSteps; ++i) {
    const double x = i == kDenseSteps ? b : a + i * ((b - a) / kDenseSteps);
    const double f = profile.Raw(profile.outer_, x);
    const double g = profile.inner_ ? profile.Raw(*profile.inner_, x) : 0.0;
    if (!std::isfinite(f) || !std::isfinite(g)) {
      const bool outerFails = !std::isfinite(f);
      check.refusal = {outerFails ? RegionField::kOuter : RegionField::kInner, 0,
                       std::string(outerFails ? "f(x)" : "g(x)") +
                           ": its value cannot be computed at x = " + FormatRegionX(x) +
                           "; a simpler form of the formula may be"};
      check.message = check.refusal.message;
      return check;
    }
    largest = std::max(largest, std::fabs(f));
  }
  if (scaleToFit && largest > 1.0) {
    profile.scale_ = largest;
    largest = 1.0;
  }
  profile.axis_ = axis;
  if (axis == RevolutionAxis::kY) {
    // The solid stands on the picture's x axis, its radii up to max(|a|, |b|) on either side of
    // the upright axis and its heights from 0 to the largest |f|, each within 1.
    const double radiusScale = 1.0 / std::max(std::fabs(a), std::fabs(b));
    profile.pictureScale_ = largest > 0.0 ? std::min(radiusScale, 1.0 / largest) : radiusScale;
  } else {
    const double widthScale = 2.0 / (b - a);
    profile.pictureScale_ = largest > 0.0 ? std::min(widthScale, 1.0 / largest) : widthScale;
  }
  profile.FixEnds();
  check.profile = std::move(profile);
  return check;
}

namespace {

std::optional<TypedProfile>& Installed() {
  static std::optional<TypedProfile> installed;
  return installed;
}

std::uint64_t changes = 0;

}  // namespace

void InstallTypedProfile(TypedProfile profile) {
  Installed() = std::move(profile);
  ++changes;
}

const TypedProfile* CurrentTypedProfile() {
  return Installed() ? &*Installed() : nullptr;
}

void ClearTypedProfile() {
  Installed().reset();
  ++changes;
}

std::uint64_t TypedProfileChanges() {
  return changes;
}

namespace {

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ClearTypedProfile);

}  // namespace
