#include "measure/Approximations.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Tables.h"
#include "model/RoundedTrig.h"

namespace measure {
namespace {

constexpr double pi = std::numbers::pi;

// Samples per piece for the bound, ends included. Odd counts of cylinders put 0, where the
// built-in profiles have their kink or cusp, in the middle of a piece: the middle is sampled.
constexpr int kBoundIntervals = 8;
constexpr double kOnSurface = 1e-12;
constexpr double kRounding = 1e-12;

// The drawn section: `sectors` - 1 sectors of the mesh's angle and a last one that closes the
// turn. Per unit radius: its area, and for both kinds of sector the chord and the distance of
// the chord from the axis.
struct Section {
  int regularCount;
  double regularChord;
  double regularApothem;
  double lastChord;
  double lastApothem;
  double area;
};

Section DrawnSection(int sectors) {
  assert(sectors >= kSectorsMin && sectors <= kSectorsMax && "the drawn section needs 3..99 sectors");
  const double angle = kFullTurn / sectors;
  const double last = 2.0 * pi - (sectors - 1) * angle;
  Section section;
  section.regularCount = sectors - 1;
  section.regularChord = 2.0 * Rounded(Trig::Sin, 0.5 * angle);
  section.regularApothem = Rounded(Trig::Cos, 0.5 * angle);
  section.lastChord = 2.0 * Rounded(Trig::Sin, 0.5 * last);
  section.lastApothem = Rounded(Trig::Cos, 0.5 * last);
  section.area = 0.5 * ((sectors - 1) * Rounded(Trig::Sin, angle) + Rounded(Trig::Sin, last));
  return section;
}

// One wall of a piece: the outer one (radii r0, r1) or a washer's inner one (q0, q1).
struct WallRadii {
  double r0;
  double r1;
};

WallRadii Outer(const ApproximationPiece& piece) {
  return {piece.r0, piece.r1};
}

WallRadii Inner(const ApproximationPiece& piece) {
  return {piece.q0, piece.q1};
}

// r0^2 + r0 r1 + r1^2: three times the mean section of a frustum, over pi.
double FrustumSquares(const WallRadii& wall) {
  return wall.r0 * wall.r0 + wall.r0 * wall.r1 + wall.r1 * wall.r1;
}

// Of the solid between the walls: the outer frustum's less the hole's.
double FrustumSquares(const ApproximationPiece& piece) {
  return FrustumSquares(Outer(piece)) - FrustumSquares(Inner(piece));
}

// |r1^2 - r0'^2| summed over the steps between neighbouring pieces, of both walls; 0 for
// frustums.
double StepSquares(const ApproximationPiece* pieces, int count) {
  double sum = 0.0;
  for (int i = 0; i + 1 < count; ++i) {
    sum += std::fabs(pieces[i].r1 * pieces[i].r1 - pieces[i + 1].r0 * pieces[i + 1].r0);
    sum += std::fabs(pieces[i].q1 * pieces[i].q1 - pieces[i + 1].q0 * pieces[i + 1].q0);
  }
  return sum;
}

// (r0 + r1) times the slant height: a frustum's side area over pi.
double IdealSide(const WallRadii& wall, double h) {
  const double rise = wall.r1 - wall.r0;
  return (wall.r0 + wall.r1) * std::sqrt(h * h + rise * rise);
}

// The side of one wall of the drawn solid. Each side face is a trapezoid: parallel edges r0 and
// r1 times the chord, as far apart as the rings are along x and, across, the change of radius
// times the chord's distance.
double DrawnSide(const WallRadii& wall, double h, const Section& section) {
  const double rise = wall.r1 - wall.r0;
  const double regularRise = rise * section.regularApothem;
  const double lastRise = rise * section.lastApothem;
  return 0.5 * (wall.r0 + wall.r1) *
         (section.regularCount * section.regularChord * std::sqrt(h * h + regularRise * regularRise) +
          section.lastChord * std::sqrt(h * h + lastRise * lastRise));
}

}  // namespace

double PieceVolume(const ApproximationPiece& piece) {
  return pi * (piece.x1 - piece.x0) * FrustumSquares(piece) / 3.0;
}

SolidMeasures MeasureIdeal(const ApproximationPiece* pieces, int count) {
  double squares = 0.0;
  double sides = 0.0;
  for (int i = 0; i < count; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double h = piece.x1 - piece.x0;
    squares += h * FrustumSquares(piece);
    sides += IdealSide(Outer(piece), h) + IdealSide(Inner(piece), h);
  }
  return {pi * squares / 3.0, pi * sides, pi * StepSquares(pieces, count)};
}

SolidMeasures MeasureDrawn(const ApproximationPiece* pieces, int count, int sectors) {
  const Section section = DrawnSection(sectors);
  double squares = 0.0;
  double sides = 0.0;
  for (int i = 0; i < count; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double h = piece.x1 - piece.x0;
    squares += h * FrustumSquares(piece);
    sides += DrawnSide(Outer(piece), h, section) + DrawnSide(Inner(piece), h, section);
  }
  return {section.area * squares / 3.0, sides, section.area * StepSquares(pieces, count)};
}

BoundSamples SampleForBounds(const ApproximationPiece* pieces, int count) {
  BoundSamples samples;
  const bool washers = HasInnerCurve();
  samples.outer.reserve(static_cast<std::size_t>(count) * (kBoundIntervals + 1));
  if (washers) {
    samples.inner.reserve(samples.outer.capacity());
  }
  for (int i = 0; i < count; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double h = piece.x1 - piece.x0;
    for (int j = 0; j <= kBoundIntervals; ++j) {
      const double t = static_cast<double>(j) / kBoundIntervals;
      const double x = j == kBoundIntervals ? piece.x1 : piece.x0 + t * h;
      samples.outer.push_back(std::fabs(OuterCurve(x)));
      if (washers) {
        samples.inner.push_back(InnerCurve(x));
      }
    }
  }
  return samples;
}

Bound ClassifyBound(const ApproximationPiece* pieces, int count, const BoundSamples& samples,
                    double flats) {
  assert(samples.outer.size() == static_cast<std::size_t>(count) * (kBoundIntervals + 1) &&
         "the samples belong to pieces of the same count");
  double largest = 0.0;
  for (int i = 0; i < count; ++i) {
    largest = std::max({largest, pieces[i].r0, pieces[i].r1});
  }
  const double tolerance = kOnSurface * std::max(largest, std::numeric_limits<double>::min());
  // At each sample the solids' sections are annuli: the piece's from q to r (empty where the
  // hole is as wide as the cylinder), the exact one's from g to f. The piece lies inside where
  // its annulus is within the exact one, outside where it holds it, and an empty annulus is
  // within every other: where a lower sum's slice holds nothing, it adds nothing either. A drawn
  // section's polygons reach their circles at the corners and `flats` of them between, so that
  // its annulus runs from flats q to q on the inside and from flats r to r on the outside.
  bool inside = false;
  bool outside = false;
  const bool washers = !samples.inner.empty();
  std::size_t k = 0;
  for (int i = 0; i < count; ++i) {
    const ApproximationPiece& piece = pieces[i];
    for (int j = 0; j <= kBoundIntervals; ++j, ++k) {
      const double t = static_cast<double>(j) / kBoundIntervals;
      const double radius = piece.r0 + (piece.r1 - piece.r0) * t;
      const double hole = washers ? piece.q0 + (piece.q1 - piece.q0) * t : 0.0;
      const double outer = samples.outer[k];
      const double inner = washers ? samples.inner[k] : 0.0;
      const bool pieceEmpty = !(radius > hole + tolerance);
      const bool exactEmpty = !(outer > inner + tolerance);
      // Part of the piece beyond the exact solid: a hole narrower than the true one, or a
      // radius beyond the curve.
      outside = outside ||
                (!pieceEmpty && (flats * hole < inner - tolerance || radius > outer + tolerance));
      // Part of the exact solid the piece leaves out.
      inside = inside || (!exactEmpty && (pieceEmpty || hole > inner + tolerance ||
                                          flats * radius < outer - tolerance));
    }
  }
  if (inside && outside) {
    return Bound::Neither;
  }
  if (inside) {
    return Bound::Lower;
  }
  return outside ? Bound::Upper : Bound::Coincides;
}

namespace {

ApproximationMeasures MeasurePieces(std::int16_t approximation, const ApproximationPiece* pieces,
                                    int cylinders, int sectors, const BoundSamples& samples) {
  ApproximationMeasures measures;
  measures.approximation = approximation;
  measures.sectors = SolidSectors(approximation, cylinders, sectors);
  measures.ideal = MeasureIdeal(pieces, cylinders);
  measures.drawn = MeasureDrawn(pieces, cylinders, measures.sectors);
  measures.volumeBound = ClassifyBound(pieces, cylinders, samples);
  measures.drawnVolumeBound =
      ClassifyBound(pieces, cylinders, samples, DrawnFlats(measures.sectors));
  return measures;
}

}  // namespace

ApproximationMeasures MeasureApproximation(std::int16_t approximation, int cylinders,
                                           int sectors) {
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(approximation, cylinders, pieces);
  return MeasurePieces(approximation, pieces, cylinders, sectors,
                       SampleForBounds(pieces, cylinders));
}

void MeasureEveryApproximation(int cylinders, int sectors,
                               ApproximationMeasures (&rows)[kApproximationCount]) {
  ApproximationPiece pieces[kMaxPieces];
  BoundSamples samples;
  for (int a = 0; a < kApproximationCount; ++a) {
    const auto approximation = static_cast<std::int16_t>(a);
    ApproximationPieces(approximation, cylinders, pieces);
    if (a == 0) {
      samples = SampleForBounds(pieces, cylinders);
    }
    rows[a] = MeasurePieces(approximation, pieces, cylinders, sectors, samples);
  }
}

double IdealBandArea(double r0, double r1, double axial) {
  return pi * IdealSide(WallRadii{r0, r1}, axial);
}

double DrawnBandArea(double r0, double r1, double axial, int sectors) {
  return DrawnSide(WallRadii{r0, r1}, axial, DrawnSection(sectors));
}

double DrawnFlats(int sectors) {
  const Section section = DrawnSection(sectors);
  return std::min(section.regularApothem, section.lastApothem);
}

double SectionAreaFactor(int sectors) {
  return DrawnSection(sectors).area / pi;
}

double ErrorPercent(double value, double exact) {
  if (exact == 0.0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return (value - exact) / exact * 100.0;
}

bool WithinRounding(double value, double exact) {
  return std::fabs(value - exact) <= kRounding * std::fabs(exact);
}

Bound ReconciledBound(Bound sampled, double volume, double exactVolume) {
  if (std::isnan(exactVolume) || !std::isfinite(volume) || WithinRounding(volume, exactVolume)) {
    return sampled;
  }
  const bool smaller = volume < exactVolume;
  switch (sampled) {
    case Bound::Coincides:
      return smaller ? Bound::Lower : Bound::Upper;
    case Bound::Lower:
      return smaller ? Bound::Lower : Bound::Neither;
    case Bound::Upper:
      return smaller ? Bound::Neither : Bound::Upper;
    case Bound::Neither:
      break;
  }
  return Bound::Neither;
}

Bound AreaBound(double area, double exactArea) {
  if (std::isnan(exactArea) || std::isnan(area)) {
    return Bound::Neither;
  }
  if (WithinRounding(area, exactArea)) {
    return Bound::Coincides;
  }
  return area < exactArea ? Bound::Lower : Bound::Upper;
}

const char* BoundName(Bound bound) {
  switch (bound) {
    case Bound::Lower:
      return "lower";
    case Bound::Upper:
      return "upper";
    case Bound::Coincides:
      return "coincides";
    case Bound::Neither:
      break;
  }
  return "neither";
}

}  // namespace measure
