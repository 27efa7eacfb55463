// Volume and area of the solid that one approximation builds, with the radii exactly as the
// mesh has them (model/Pieces.h). Two solids are measured:
// - the ideal one, whose sections are circles: the frustums or cylinders themselves;
// - the drawn one, whose sections are the mesh's polygons of `sectors` corners: sector angles of
//   the viewer's full turn 6.283185308 / sectors, the last sector closing the true turn. Its
//   sections are inscribed in the circles, so it is always the smaller of the two.
// Areas leave out the two end discs, as the exact side area does; the flat rings of the steps
// between neighbouring cylinders are counted apart from the sides.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Pieces.h"

namespace measure {

struct SolidMeasures {
  double volume = 0.0;
  double sideArea = 0.0;  // frustum or cylinder sides
  double stepArea = 0.0;  // flat rings between cylinders of different radii
  double Area() const { return sideArea + stepArea; }
};

// Where a measure lies against the exact one. For the volume, from |f| and a washer's g sampled
// along every piece, where each section is an annulus (the piece's from its hole to its radius,
// empty where they meet; the exact one's from g to |f|): the ideal solid inside the exact one
// everywhere (a lower sum), outside everywhere (an upper sum), on both sides, or on its surface
// everywhere (it coincides: a lower and an upper sum at once); differences within 1e-12 of the
// largest radius count as on the surface. A solid inside
// another may still have the larger surface (the step rings), so the area's bound is its value
// against the exact side area: below, above, or equal within rounding (AreaBound).
enum class Bound { Lower, Upper, Neither, Coincides };

struct ApproximationMeasures {
  std::int16_t approximation = 0;
  int sectors = 0;  // the corners of the drawn solid's sections
  SolidMeasures ideal;
  SolidMeasures drawn;
  Bound volumeBound = Bound::Neither;
  Bound drawnVolumeBound = Bound::Neither;  // of the solid as drawn, its sections polygons
};

// The ideal solid over pieces[0 .. count - 1].
SolidMeasures MeasureIdeal(const ApproximationPiece* pieces, int count);
// The volume of one piece: its frustum or cylinder, less a washer's hole.
double PieceVolume(const ApproximationPiece& piece);
// The drawn solid over the pieces, with sections of `sectors` corners (3..99).
SolidMeasures MeasureDrawn(const ApproximationPiece* pieces, int count, int sectors);
// The curves where the bound compares a piece with them: kBoundIntervals + 1 points along each
// piece, |f| and a washer's g. Every rule cuts [a, b] at the same ends, so one set of samples
// serves the bounds of all the rules at one count.
struct BoundSamples {
  std::vector<double> outer;
  std::vector<double> inner;  // empty for disks
};
BoundSamples SampleForBounds(const ApproximationPiece* pieces, int count);
// The volume's bound of the ideal solid against the curves, from samples of these pieces; with
// `flats` below 1 that of the drawn solid, whose polygons reach their circles at the corners and
// flats times their radius between them.
Bound ClassifyBound(const ApproximationPiece* pieces, int count, const BoundSamples& samples,
                    double flats = 1.0);

// The sampled bound kept only where the volumes allow it, so that the word and the error never
// disagree: a solid sampled as on the surface whose volume is not the exact one within rounding
// (a spike between the samples) lies inside it where its volume is the smaller, outside where
// the larger; a lower sum above the exact volume or an upper one below it is neither. Where the
// exact volume is not a number the sampled bound stands.
Bound ReconciledBound(Bound sampled, double volume, double exactVolume);

// An area against the exact side area: Lower, Upper, or Coincides when WithinRounding; Neither
// when the exact area is not a number.
Bound AreaBound(double area, double exactArea);

// All of the above for the approximation at `cylinders` (1..99) and `sectors` (3..99), for the
// profile Profile evaluates now; the drawn solid has as many sectors as its mesh
// (model/Generate.h's SolidSectors: fewer for a washer at large counts).
ApproximationMeasures MeasureApproximation(std::int16_t approximation, int cylinders,
                                           int sectors);
// The same for every approximation, numbered as in settings/ViewSettings.h, sampling the curves
// for the bounds once.
void MeasureEveryApproximation(int cylinders, int sectors,
                               ApproximationMeasures (&rows)[kApproximationCount]);

// The area of the band that a segment from radius r0 to radius r1, `axial` apart along the
// axis, sweeps about the axis: with circular sections pi (r0 + r1) times the segment's length;
// as drawn, the faces between two polygons of `sectors` corners (3..99). A flat ring and an
// upright wall are bands of no axial length and of no change of radius.
double IdealBandArea(double r0, double r1, double axial);
double DrawnBandArea(double r0, double r1, double axial, int sectors);

// The share of its circle's radius that a drawn section of `sectors` corners reaches at the
// middle of its narrowest side: cos(pi / M) for a regular M-gon.
double DrawnFlats(int sectors);

// Area of the drawn section over the area of its circle: (M / 2 pi) sin(2 pi / M) for a regular
// M-gon, 0.9003 at M = 8. The drawn volume is the ideal one times this factor.
double SectionAreaFactor(int sectors);

// (value - exact) / exact in per cent; not a number when exact is 0.
double ErrorPercent(double value, double exact);

// Whether value and exact differ by no more than the rounding of the sums and the quadrature,
// 1e-12 relative: such a value is shown as exact.
bool WithinRounding(double value, double exact);

const char* BoundName(Bound bound);        // "lower", "upper", "neither", "coincides"

}  // namespace measure
