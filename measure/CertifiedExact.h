// Bounds of the exact volumes of the current typed region (model/CurrentRegion.h) from interval
// bounds of its curves (measure/EnclosedIntegral.h), which the quadrature's values are certified
// against: about the x axis pi * integral of (f^2 - g^2), about the y axis
// 2 pi * integral of |x| (|f| - g), both over [a, b]. Unknown for a built-in profile, and where
// a curve's bounds meet a fault somewhere on the interval.
#pragma once

#include "measure/EnclosedIntegral.h"

namespace measure {

// The significant digits a value is shown with (measure/Table.h's FormatValue), which its
// bounds certify.
constexpr int kShownDigits = 6;

IntegralBounds EncloseRegionVolume();
IntegralBounds EncloseShellVolume();

// Bounds of the side area of the outer wall (2 pi * integral of |f| sqrt(1 + f'^2)) or of the
// inner one (g's), about the x axis, narrow enough to certify six digits where the curve's
// curvature is bounded over the interval; elsewhere (a kink, a slope unbounded at an end) they
// narrow only as their pieces do, and certify nothing, but they still hold the true area.
IntegralBounds EncloseSideArea(bool inner);
// The same of the surface f (or g) sweeps about the y axis, 2 pi * integral of |x| sqrt(1 + f'^2).
IntegralBounds EncloseSweptArea(bool inner);
// Bounds of the rest of the shells' solid's boundary about the y axis: the upright walls at a
// and b, 2 pi (|b| h(b) + |a| h(a)) with h = |f| - g, and the flat base, pi |b^2 - a^2|, where
// there is no inner curve to sweep the bottom.
IntegralBounds EncloseShellEnds();

}  // namespace measure
