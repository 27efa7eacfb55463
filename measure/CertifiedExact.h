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
// inner one (g's), about the x axis. The slope enters them only through its bounds, so they
// narrow as the pieces do rather than as their squares: they certify no six digits, but they
// hold the true area, and a quadrature's value outside them has missed part of the wall.
IntegralBounds EncloseSideArea(bool inner);
// The same of the surface f (or g) sweeps about the y axis, 2 pi * integral of |x| sqrt(1 + f'^2).
IntegralBounds EncloseSweptArea(bool inner);

}  // namespace measure
