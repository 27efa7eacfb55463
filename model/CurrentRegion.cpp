/*
 * Answers questions about the region now selected by reading viewSettings.profile afresh on each
 * call, so nothing here has to be updated when the selection changes. Typed regions answer from
 * their TypedProfile, and the rest fall back to [-1, 1] about the x axis without an inner curve.
 * The picture functions put a PictureFit on top of the same curves.
 */
#include "model/CurrentRegion.h"

#include <cmath>

#include "model/BuiltInProfiles.h"
#include "model/ProblemAxes.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

const TypedProfile* SelectedTypedProfile() {
  return viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
}

double InPicture(const PictureFit& fit, double (*curve)(double), double x) {
  if (fit.Identity()) {
    return curve(x);
  }
  const double value = fit.scale * curve(fit.FromPicture(x));
  // Only a scaled curve has its non-finite values replaced by 0; the identity path above returns
  // the curve's value untouched.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

double RegionFrom() {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr ? typed->From() : -1.0;
}

double RegionTo() {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr ? typed->To() : 1.0;
}

double OuterCurve(double x) {
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(viewSettings.profile)) {
    return builtIn->function(x);
  }
  if (const TypedProfile* typed = SelectedTypedProfile()) {
    return typed->Value(x);
  }
  // Reached when the number names no built-in profile and no typed one is available: the curve is
  // then y = x.
  return x;
}

bool HasInnerCurve() {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr && typed->HasInner();
}

double InnerCurve(double x) {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr ? typed->InnerValue(x) : 0.0;
}

// The outer curve is enclosed first, so after a false result *outer may already be written while
// *inner is untouched.
bool EncloseCurves(const Interval& x, Enclosure* outer, Enclosure* inner) {
  const TypedProfile* typed = SelectedTypedProfile();
  if (typed == nullptr) {
    return false;
  }
  if (outer != nullptr) {
    *outer = typed->EncloseValue(x);
    if (outer->fault != EnclosureFault::kNone) {
      return false;
    }
  }
  if (inner != nullptr) {
    *inner = typed->EncloseInnerValue(x);
    if (inner->fault != EnclosureFault::kNone) {
      return false;
    }
  }
  return true;
}

double RegionRadiusSide() {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr && typed->BelowAxisLine() ? -1.0 : 1.0;
}

RevolutionAxis RegionAxis() {
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr ? typed->Axis() : RevolutionAxis::kX;
}

PictureFit CurrentPictureFit() {
  const TypedProfile* typed = SelectedTypedProfile();
  if (typed == nullptr) {
    return PictureFit{};
  }
  if (typed->Axis() == RevolutionAxis::kY) {
    return PictureFit{0.0, typed->PictureScale()};
  }
  // For [0, 4] at a scale of 0.5 the centre is 2, so x = 0 is shown at -1 and x = 4 at 1.
  return PictureFit{(typed->From() + typed->To()) / 2.0, typed->PictureScale()};
}

double PictureOuter(const PictureFit& fit, double x) {
  return InPicture(fit, OuterCurve, x);
}

double PictureInner(const PictureFit& fit, double x) {
  return InPicture(fit, InnerCurve, x);
}

double AxisCrossPictureX() {
  if (ProblemAxesShown()) {
    const double zero = CurrentPictureFit().ToPicture(0.0);
    return std::fabs(zero) <= kCrossInView ? zero : 0.0;
  }
  const double from = RegionFrom();
  const double to = RegionTo();
  // Both ends count as inside: [0, 4] passes this test, while [1, 3] leaves the cross at picture x
  // = 0.
  if (viewSettings.drawMode != kGraphMode || from > 0.0 || to < 0.0) {
    return 0.0;
  }
  return CurrentPictureFit().ToPicture(0.0);
}
