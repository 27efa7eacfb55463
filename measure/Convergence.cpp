/*
 * Fills the error curves by rebuilding each approximation at each cylinder count into one reused
 * array of pieces, then measuring its ideal and its drawn solid against exact measures taken once
 * before the loops.
 */
#include "measure/Convergence.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "measure/Approximations.h"
#include "measure/Exact.h"
#include "model/Generate.h"
#include "model/Pieces.h"

namespace measure {
namespace {

// An exact 0 is tested first, so it gives not a number even for a value of 0, and the division
// never meets it. The result is an unsigned fraction: 1.26379 against 1.25664 gives about 0.00569.
double RelativeError(double value, double exact) {
  if (exact == 0.0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (WithinRounding(value, exact)) {
    return 0.0;
  }
  return std::fabs(value - exact) / std::fabs(exact);
}

}  // namespace

ConvergenceSeries ComputeConvergence(std::int16_t profile, int sectors) {
  ConvergenceSeries series;
  series.profile = profile;
  series.sectors = sectors;
  const ExactMeasures exact = ExactMeasuresOf(profile);
  ApproximationPiece pieces[kMaxPieces];
  for (int a = 0; a < kApproximationCount; ++a) {
    for (int n = 1; n <= kPlotCylinders; ++n) {
      ApproximationPieces(static_cast<std::int16_t>(a), n, pieces);
      const SolidMeasures ideal = MeasureIdeal(pieces, n);
      // The sectors enter only here, so the ideal curves are the same for any sector count.
      const SolidMeasures drawn =
          MeasureDrawn(pieces, n, SolidSectors(static_cast<std::int16_t>(a), n, sectors));
      series.ideal[a].volume[n - 1] = RelativeError(ideal.volume, exact.volume);
      series.ideal[a].area[n - 1] = RelativeError(ideal.Area(), exact.sideArea);
      series.drawn[a].volume[n - 1] = RelativeError(drawn.volume, exact.volume);
      series.drawn[a].area[n - 1] = RelativeError(drawn.Area(), exact.sideArea);
    }
  }
  return series;
}

}  // namespace measure
