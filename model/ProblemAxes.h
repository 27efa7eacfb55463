// Where the problem's own x and y axes stand in the picture, beside the axis of revolution.
//
// Every solid is built about model x (model/CurrentRegion.h), so the axis of revolution is always
// the picture's x axis, whichever axis or line of the problem it is. The problem's axis parallel
// to it (the x axis about a line y = k, the y axis about x = h) then stands at a model y of its
// own, and the axis across it (the y axis about y = k, the x axis about x = h or the y axis)
// stands at the model x of the problem's 0, where that is in view. About the x or the y axis the
// parallel one is the axis of revolution itself.
//
// Model space throughout: x along the axis of revolution, y across it, in the plane z = 0.
#pragma once

#include <string>

// Where a value of the problem's coordinate lands on a model axis: (value - offset) x factor.
struct AxisMap {
  double offset = 0.0;
  double factor = 1.0;
  double ToModel(double value) const { return (value - offset) * factor; }
};

struct ProblemAxes {
  AxisMap along;   // the coordinate along the axis of revolution, onto model x
  AxisMap across;  // the coordinate across it, onto model y
  // The model y of the problem's axis parallel to the axis of revolution: 0 about an axis,
  // across.ToModel(0) about a line; inView where it lies on the shaft of the axis across.
  double parallelY = 0.0;
  bool parallelInView = false;
  // The model x the axis across stands at (AxisCrossPictureX).
  double crossX = 0.0;
  // The names of the problem's coordinates along and across the axis of revolution, and the line
  // revolved about as the book writes it ("y = -1"), empty about an axis.
  char alongName = 'x';
  char acrossName = 'y';
  std::string line;
};

// The shafts of the axes reach this far from model 0 (the arrowheads at 1.3, the ends at 1.4);
// the problem's 0 is in view within kCrossInView of the middle, where the axis of revolution is
// lengthened to meet the axis across it.
inline constexpr double kAxisShaftEnd = 1.4;
inline constexpr double kCrossInView = 1.75;

// Whether the picture shows the problem's own axes (ProblemAxes) with the axis of revolution in
// its one colour: with Axis Numbers on, and about a line y = k or x = h, whose states are drawn
// so from the first. Every other state keeps the axis cross it has always been drawn with, so
// that the frames of those states stay as they were.
bool ProblemAxesShown();

// The axes of the current state. Without ProblemAxesShown the axis across stands where the axis
// cross always stood (AxisCrossPictureX) and the parallel axis is the axis of revolution.
ProblemAxes CurrentProblemAxes();
