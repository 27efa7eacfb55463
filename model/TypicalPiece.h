// The typical piece (View > Typical Piece): the one disk, washer or shell of the approximation
// that is shown apart, with its radii and its term. It is chosen by an x in the problem's units
// as the person typed the region (viewSettings.typicalPieceX) and is the piece whose slice holds that x: the pieces' own ends
// decide (model/Pieces.h), an end shared by two slices belonging to the one after it and b to
// the last. An x not yet chosen stands for the middle of the interval, and one beyond an end
// (left from a region since replaced) for the piece at that end, so that the view never lacks
// a piece. While the growth animation runs, the piece is the newest one instead.
#pragma once

#include <string_view>

#include "model/Pieces.h"
#include "model/Shells.h"
#include "model/TypedProfile.h"

struct TypicalPiece {
  int index = 0;  // in the approximation's order: along x, or the shells from the axis outward
  int count = 0;  // the pieces the approximation has
  // Whether it is drawn now: growing shells have not always reached it.
  bool shown = true;
  bool shells = false;
  double x0 = 0.0;  // its slice, x0 < x1
  double x1 = 0.0;
  ApproximationPiece piece{};  // about the x axis
  Shell shell{};               // about the y axis (shells)
};

// The current state's typical piece.
TypicalPiece CurrentTypicalPiece();

// The x a person chooses by is the region's own, as typed; about a line x = h the pieces stand
// in x - h (model/AxisLine.h), and this is h (0 for every other region), by which the x kept in
// viewSettings, the one typed and the one written are the person's. The interval in the
// person's x, of a region and of the current one.
double PersonsXShift(const TypedProfile& typed);
struct PersonsInterval {
  double from = -1.0;
  double to = 1.0;
};
PersonsInterval IntervalOf(const TypedProfile* typed);
PersonsInterval CurrentPersonsInterval();

// The person's x of fewest significant digits within a hundredth of the piece's width of its
// middle, which chooses it again: what the address and the dialog write for the piece shown
// (0.1 rather than 0.09999999999999995).
double RoundMiddle(const TypicalPiece& typical);

// The x typed for the piece, as the region's ends are typed: a number or a formula without x
// ("1/2", "pi/4", "sqrt(2)/2"), blanks around it allowed; NaN for any other text or a value
// that is not finite.
double TypedPieceX(std::string_view text);

// Whether the person's x lies in the current interval, both ends included.
bool InCurrentInterval(double x);

// The middle of the slice `steps` pieces after the current typical one along x (before it where
// negative), held at the first and the last: the person's x the keys step to.
double SteppedTypicalPieceX(int steps);
