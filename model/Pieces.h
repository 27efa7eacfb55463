// The pieces of an approximation along the axis: where each of the `cylinders` pieces begins and
// ends and which radii it has there, exactly as the mesh generation places and sizes its rings.
// The mesh and everything that measures it read the same numbers from here.
//
// Everything is in the problem's units (model/CurrentRegion.h): the piece ends are sums of the
// width (b - a) / cylinders accumulated from a (so they differ from a + i x width in the last
// bits), and the radii come from the curves' values at those sums. For [-1, 1] these are the
// sums of 2 / cylinders from -1.
#pragma once

#include <cstdint>

#include "settings/ViewSettings.h"

// A frustum ("Frustums") or a cylinder (every other approximation, where r0 equals r1) over
// x0..x1, of radius r0 at x0 and r1 at x1, with a hole of radius q0 at x0 and q1 at x1 for a
// washer (0 for disks). Each piece begins where the one before it ends.
struct ApproximationPiece {
  double x0;
  double x1;
  double r0;
  double r1;
  double q0;
  double q1;
};

constexpr int kMaxPieces = kCylindersMax;

// Fills pieces[0 .. cylinders - 1] for the approximation (settings/ViewSettings.h) and the
// current region, for 1..99 cylinders:
// - "Frustums": r0 = |f(x0)|, r1 = |f(x1)|;
// - "Centered": both the mean of |f(x0)| and |f(x1)|, not the radius at the middle;
// - "Minimum" (and any number that names no approximation): both the smaller of |f(x0)| and
//   |f(x1)|;
// - "Left", "Right", "Midpoint": |f| at x0, at x1, at the middle;
// - "Lower", "Upper": the smallest and the largest |f| over [x0, x1], searched on the curve (a
//   fine sampling refined by Brent's method), not only at the ends.
// The hole's radii follow the same rule from g, except that the lower sum takes the largest g
// and the upper one the smallest, so that each hole makes its sum lower or upper too. Since
// 0 <= g <= f, the holes stay within the outer radii; where the largest g of a slice passes its
// smallest |f|, the lower sum's hole is as wide as the cylinder.
void ApproximationPieces(std::int16_t approximation, int cylinders, ApproximationPiece* pieces);
