// How the errors fall as the cylinders get thinner: the relative errors of volume and area of
// every approximation for 1..99 cylinders at a fixed number of sectors, for the ideal solid
// (circular sections) and the drawn one (polygon sections). drawing/ConvergencePlot.h draws them.
#pragma once

#include <cstdint>

#include "measure/Table.h"

namespace measure {

constexpr int kPlotCylinders = kCylindersMax;

struct ErrorCurve {
  // |value - exact| / exact at 1 .. 99 cylinders (index N - 1); 0 where the value is exact
  // within rounding (WithinRounding), whose errors of 1e-16 to 1e-13 are noise; not a number
  // where the exact value is 0.
  double volume[kPlotCylinders];
  double area[kPlotCylinders];
};

struct ConvergenceSeries {
  std::int16_t profile = 0;
  int sectors = 0;
  ErrorCurve ideal[kApproximationCount];
  ErrorCurve drawn[kApproximationCount];
};

// For the profile Profile evaluates now (viewSettings.profile) and the given sectors (3..99).
ConvergenceSeries ComputeConvergence(std::int16_t profile, int sectors);

}  // namespace measure
