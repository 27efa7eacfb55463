#include "measure/CertifiedExact.h"

#include <boost/numeric/interval/constants.hpp>

#include <cmath>
#include <optional>
#include <vector>

#include "formula/ExactForm.h"
#include "formula/ExpressionParser.h"
#include "formula/PreciseValue.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace measure {
namespace {

namespace bn = boost::numeric;

// Pieces at most, about a tenth of a second: enough for the six digits shown of a region that
// turns as fast as sin(20 x), and for a spike far narrower than any quadrature's nodes. Most
// regions are bounded closely enough after a few thousand.
constexpr int kBudget = 120000;
// The pieces are halved until the bounds are this share of the value wide, a fifth of the
// narrowest half unit of a sixth digit (5e-7 of the value, for a value just below a power of 10).
constexpr double kBoundsWidth = 1e-7;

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

// Bounds of 2 pi times the integral of the element over [a, b], made as narrow as the volume's.
IntegralBounds TwoPiTimesIntegral(const EnclosedFunction& element) {
  IntegralBounds bounds = EncloseIntegral(element, RegionFrom(), RegionTo(), kBoundsWidth, kBudget);
  if (bounds.known) {
    const Interval scaled = Interval(2.0) * Pi() * Interval(bounds.low, bounds.high);
    bounds.low = scaled.lower();
    bounds.high = scaled.upper();
  }
  return bounds;
}

// The bounds of 2 pi * integral of R sqrt(1 + f'^2) for the outer or the inner curve f, where
// the radius R is |f| about the x axis and |x| about the y axis. With f's curvature the element's
// slope is known, R' sqrt(1 + f'^2) + R f' f'' / sqrt(1 + f'^2), and the bounds narrow as the
// volume's do; without it (a kink, a slope unbounded at an end) only as the pieces do, which
// certifies no digits but still shows a wall the quadrature missed.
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
    Interval r;
    Interval rSlope;
    radius(x, curve, &r, &rSlope);
    const Interval stretch = sqrt(Interval(1.0) + square(curve.slope));
    bounds->value = r * stretch;
    bounds->slopeKnown = curve.curvatureKnown;
    if (bounds->slopeKnown) {
      bounds->slope = rSlope * stretch + r * curve.slope * curve.curvature / stretch;
    }
    return true;
  };
  return TwoPiTimesIntegral(element);
}

// The square of the curve, F = f^2, as a polynomial of interval coefficients (divided by the
// square of the region's scale), where the curve as revolved has an exact form
// (formula/ExactForm.h): a root such as sqrt(x) or sqrt(1 - x^2), whose slope is unbounded where
// it reaches 0, has a square without that fault.
std::optional<std::vector<Interval>> SquareOfCurve(bool inner) {
  const TypedProfile* profile = CurrentTypedProfile();
  const ParsedExpression parsed =
      ParseExpression(inner ? profile->InnerRadiusText() : profile->RadiusText());
  const std::optional<ExactForm> form =
      parsed.expression ? ReadExactForm(*parsed.expression) : std::nullopt;
  if (!form) {
    return std::nullopt;
  }
  const Polynomial square = form->Square();
  const Interval scale(profile->Scale());
  std::vector<Interval> coefficients;
  for (int k = 0; k <= square.Degree(); ++k) {
    const Rational c = square.Coefficient(k);
    coefficients.push_back(DoublesAround(c, c) / bn::square(scale));
  }
  return coefficients;
}

// The polynomial's value and its first two derivatives over x, by Horner's rule.
void Evaluate(const std::vector<Interval>& p, const Interval& x, Interval* value, Interval* slope,
              Interval* curvature) {
  *value = *slope = *curvature = Interval(0.0);
  for (auto c = p.rbegin(); c != p.rend(); ++c) {
    *curvature = *curvature * x + Interval(2.0) * *slope;
    *slope = *slope * x + *value;
    *value = *value * x + *c;
  }
}

// |f| sqrt(1 + f'^2) = sqrt(G), G = F + F'^2 / 4, from F = f^2: bounded where the curve's own
// slope is not. Its slope is G' / (2 sqrt(G)), G' = F' (1 + F'' / 2), known where G stays above 0.
IntegralBounds EncloseSideAreaOfSquare(const std::vector<Interval>& square) {
  const auto element = [&square](const Interval& x, PieceBounds* bounds) {
    Interval f2;
    Interval f2Slope;
    Interval f2Curvature;
    Evaluate(square, x, &f2, &f2Slope, &f2Curvature);
    Interval g = f2 + bn::square(f2Slope) / Interval(4.0);
    if (g.upper() < 0.0) {
      return false;
    }
    g = Interval(std::fmax(g.lower(), 0.0), g.upper());
    bounds->value = sqrt(g);
    bounds->slopeKnown = bounds->value.lower() > 0.0;
    if (bounds->slopeKnown) {
      bounds->slope = f2Slope * (Interval(1.0) + f2Curvature / Interval(2.0)) /
                      (Interval(2.0) * bounds->value);
    }
    return true;
  };
  return TwoPiTimesIntegral(element);
}

IntegralBounds EncloseSideArea(bool inner) {
  if (TypedRegionShown()) {
    if (const std::optional<std::vector<Interval>> square = SquareOfCurve(inner)) {
      return EncloseSideAreaOfSquare(*square);
    }
  }
  return EncloseSurface(inner, [](const Interval&, const Enclosure& curve, Interval* r,
                                  Interval* rSlope) {
    Absolute(curve.value, curve.slope, r, rSlope);
  });
}

IntegralBounds EncloseSweptArea(bool inner) {
  return EncloseSurface(inner, [](const Interval& x, const Enclosure&, Interval* r,
                                  Interval* rSlope) { Absolute(x, Interval(1.0), r, rSlope); });
}

IntegralBounds EncloseShellEnds() {
  if (!TypedRegionShown()) {
    return {};
  }
  Interval walls(0.0);
  for (const double end : {RegionFrom(), RegionTo()}) {
    Enclosure outer;
    Enclosure inner;
    if (!EncloseCurves(Interval(end), &outer, &inner)) {
      return {};
    }
    walls += abs(Interval(end)) * (abs(outer.value) - inner.value);
  }
  Interval ends = Interval(2.0) * Pi() * walls;
  if (!HasInnerCurve()) {
    const Interval a(RegionFrom());
    const Interval b(RegionTo());
    ends += Pi() * abs(square(b) - square(a));
  }
  return {true, ends.lower(), ends.upper()};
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
  return TwoPiTimesIntegral(moments);
}

}  // namespace measure
