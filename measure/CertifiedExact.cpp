#include "measure/CertifiedExact.h"

#include <boost/numeric/interval/constants.hpp>

#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace measure {
namespace {

// Pieces at most, about a tenth of a second: enough for the six digits shown of a region that
// turns as fast as sin(20 x), and for a spike far narrower than any quadrature's nodes. Most
// regions are bounded closely enough after a few thousand.
constexpr int kBudget = 120000;
// The pieces are halved until the bounds are this share of the value wide, a fifth of the
// narrowest half unit of a sixth digit (5e-7 of the value, for a value just below a power of 10).
constexpr double kBoundsWidth = 1e-7;

// The side areas' bounds narrow only as their pieces do: they are made to a thousandth, enough to
// tell a wall the quadrature missed, within a budget of a few milliseconds.
constexpr double kSideAreaWidth = 1e-3;
constexpr int kSideAreaBudget = 20000;

Interval Pi() {
  return boost::numeric::interval_lib::pi<Interval>();
}

// |v| with its slope: the slope's sign turns with v's, and where v may be 0 either sign holds.
void Absolute(const Interval& value, const Interval& slope, Interval* absValue, Interval* absSlope) {
  *absValue = abs(value);
  if (value.lower() >= 0.0) {
    *absSlope = slope;
  } else if (value.upper() <= 0.0) {
    *absSlope = -slope;
  } else {
    *absSlope = hull(slope, -slope);
  }
}

// Only a typed region's curves have bounds.
bool TypedRegionShown() {
  return viewSettings.profile == kTypedProfile && CurrentTypedProfile() != nullptr;
}

}  // namespace

IntegralBounds EncloseRegionVolume() {
  if (!TypedRegionShown()) {
    return {};
  }
  const auto squares = [](const Interval& x, PieceBounds* bounds) {
    Enclosure outer;
    Enclosure inner;
    if (!EncloseCurves(x, &outer, &inner)) {
      return false;
    }
    bounds->value = square(outer.value) - square(inner.value);
    bounds->slopeKnown = outer.slopeKnown && inner.slopeKnown;
    if (bounds->slopeKnown) {
      bounds->slope = Interval(2.0) * (outer.value * outer.slope - inner.value * inner.slope);
    }
    return true;
  };
  IntegralBounds bounds =
      EncloseIntegral(squares, RegionFrom(), RegionTo(), kBoundsWidth, kBudget);
  if (bounds.known) {
    const Interval volume = Pi() * Interval(bounds.low, bounds.high);
    bounds.low = volume.lower();
    bounds.high = volume.upper();
  }
  return bounds;
}

// The bounds of 2 pi * integral of radius(x, curve) sqrt(1 + curve'^2) for the outer or the
// inner curve, where the radius is |f| about the x axis and |x| about the y axis.
template <class Radius>
IntegralBounds EncloseSurface(bool inner, const Radius& radius) {
  if (!TypedRegionShown()) {
    return {};
  }
  const auto element = [inner, &radius](const Interval& x, PieceBounds* bounds) {
    Enclosure curve;
    if (!EncloseCurves(x, inner ? nullptr : &curve, inner ? &curve : nullptr)) {
      return false;
    }
    if (!curve.slopeKnown) {
      return false;
    }
    bounds->value = radius(x, curve) * sqrt(Interval(1.0) + square(curve.slope));
    bounds->slopeKnown = false;
    return true;
  };
  IntegralBounds bounds =
      EncloseIntegral(element, RegionFrom(), RegionTo(), kSideAreaWidth, kSideAreaBudget);
  if (bounds.known) {
    const Interval area = Interval(2.0) * Pi() * Interval(bounds.low, bounds.high);
    bounds.low = area.lower();
    bounds.high = area.upper();
  }
  return bounds;
}

IntegralBounds EncloseSideArea(bool inner) {
  return EncloseSurface(inner, [](const Interval&, const Enclosure& curve) {
    return abs(curve.value);
  });
}

IntegralBounds EncloseSweptArea(bool inner) {
  return EncloseSurface(inner, [](const Interval& x, const Enclosure&) { return abs(x); });
}

IntegralBounds EncloseShellVolume() {
  if (!TypedRegionShown()) {
    return {};
  }
  const auto moments = [](const Interval& x, PieceBounds* bounds) {
    Enclosure outer;
    Enclosure inner;
    if (!EncloseCurves(x, &outer, &inner)) {
      return false;
    }
    Interval radius;
    Interval radiusSlope;
    Absolute(x, Interval(1.0), &radius, &radiusSlope);
    Interval top;
    Interval topSlope;
    Absolute(outer.value, outer.slope, &top, &topSlope);
    const Interval height = top - inner.value;
    bounds->value = radius * height;
    bounds->slopeKnown = outer.slopeKnown && inner.slopeKnown;
    if (bounds->slopeKnown) {
      bounds->slope = radiusSlope * height + radius * (topSlope - inner.slope);
    }
    return true;
  };
  IntegralBounds bounds =
      EncloseIntegral(moments, RegionFrom(), RegionTo(), kBoundsWidth, kBudget);
  if (bounds.known) {
    const Interval volume = Interval(2.0) * Pi() * Interval(bounds.low, bounds.high);
    bounds.low = volume.lower();
    bounds.high = volume.upper();
  }
  return bounds;
}

}  // namespace measure
