// The shells of an approximation of the region revolved about the y axis (model/Region.h): the
// slices [x_i, x_(i+1)] of [a, b] of equal width, each a cylindrical shell whose height is
// h(x) = |f(x)| - g(x) by the approximation's rule, listed from the axis outward.
//
// Everything is in the problem's units. The slice ends are sums of the width accumulated from a,
// as the pieces along the x axis are (model/Pieces.h). The mesh and the measures read the same
// shells from here.
#pragma once

#include <cstdint>

#include "model/Pieces.h"

// A shell between the radii r0 < r1 (the slice's ends' |x|, nearer the axis first). Its walls
// rise from bottom0 to top0 at r0 and from bottom1 to top1 at r1, and between them the bottom
// and the top are straight. Every rule but "Frustums" stands on the base: bottoms 0 and one
// height at both radii.
struct Shell {
  double x0;  // the slice in x, x0 < x1
  double x1;
  double r0;
  double r1;
  double bottom0;
  double bottom1;
  double top0;
  double top1;
};

// h(x) of the current region: |f(x)| - g(x), the height of the region over x.
double RegionHeight(double x);

// Fills shells[0 .. count - 1] for the approximation and the current region, for 1..99 shells:
// - "Frustums": the bottom g and the top |f| at the two radii, so that the shells together make
//   the solid of the region's piecewise-linear interpolation;
// - "Centered": the mean of h at the slice's ends; "Minimum": the smaller of them;
// - Left, Right, Midpoint: h at x_i, x_(i+1), the middle;
// - Lower, Upper: the smallest and the largest h over the slice, looked for between its ends as
//   well (model/Shells.cpp says how).
// Any other number is built as "Minimum".
void ApproximationShells(std::int16_t approximation, int count, Shell* shells);

// The shells the viewer shows: `shown` of the `count` of the approximation. While the growth
// animation runs (cylinders below targetCylinders), the first `cylinders` shells of the
// `targetCylinders` it runs toward, so that the shells are added from the axis outward; else all
// `cylinders` of them.
struct ShellCounts {
  int count;
  int shown;
};
ShellCounts CurrentShellCounts();

// The volume of one shell: 2 pi times the integral over its radii of r (top - bottom).
double ShellVolume(const Shell& shell);
