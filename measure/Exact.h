// The exact volume and side area of the solid of revolution of a profile y = f(x), x in [-1, 1],
// about the x axis: volume = pi * integral of f^2, side area = 2 pi * integral of |f| sqrt(1 + f'^2)
// (the surface without the two end discs). pi here is the true value, not the viewer's ten-digit
// one: these are the values the approximations converge to.
#pragma once

#include <cstdint>
#include <functional>

#include "model/BuiltInProfiles.h"

namespace measure {

using ::ExactMeasures;

// A profile y = f(x) on [-1, 1], signed as Profile answers it.
using ProfileFunction = std::function<double(double)>;

// The measures of any profile by adaptive quadrature (tanh-sinh, to 1e-12 relative where the
// profile allows), the slope estimated from the profile's values alone. This is the path of
// every profile without a closed form: give it the profile's evaluation.
//
// The side-area integrand is taken as sqrt(g + (g'/2)^2) with g = f^2, which equals
// |f| sqrt(1 + f'^2) but stays smooth where f is the square root of something smooth, so a slope
// that grows without bound at a point (a semicircle at its ends, sqrt|x| at 0) costs little
// accuracy. The end pieces are integrated in u with x = +-(1 - u^2), where a slope like asin's
// at its ends is bounded, the interval is split at 0 and wherever f changes sign (a kink of
// |f|), and no value of f is asked for beyond -1 and 1. Where the quadrature's error estimate
// stays above 1e-10 relative (a kink elsewhere, an end such as (1 - x^2)^(1/5)'s), the measure is
// marked as not reached. A profile that is not finite somewhere on [-1, 1] has no measures: both
// are not a number then.
ExactMeasures IntegrateProfile(const ProfileFunction& f);

// The exact measures of a region's solid: the washer between f and g (or the disks under f when
// g is null) revolved over [a, b], volume = pi * integral of (f^2 - g^2), and the side areas of
// the outer and the inner wall, by the quadrature above on [a, b] mapped onto [-1, 1] (so its end
// pieces are at a and b), split also at x = 0 when it lies between them.
struct RegionMeasures {
  double volume = 0.0;
  double outerSideArea = 0.0;
  double innerSideArea = 0.0;
  // As in ExactMeasures: false where the quadrature stayed above what is shown as exact.
  bool volumeReached = true;
  bool sideAreaReached = true;
  // For a typed region, whether each wall's area is certified to its digits on its own: the
  // surface its curve sweeps about the axis (measure/CurveSurface.h).
  bool outerSideCertified = false;
  bool innerSideCertified = false;
  double SideArea() const { return outerSideArea + innerSideArea; }
};
RegionMeasures IntegrateRegion(const ProfileFunction& f, const ProfileFunction* g, double a,
                               double b);
// Of the current region (model/CurrentRegion.h), in the problem's units.
RegionMeasures CurrentRegionMeasures();

// The measures of profile `profile`: the closed forms of a built-in profile that has them, the
// region's quadrature above for any other (which reads viewSettings.profile, so that must be
// `profile` then), its side area both walls'.
ExactMeasures ExactMeasuresOf(std::int16_t profile);

}  // namespace measure
