// The largest or smallest value of a curve over a slice, made sure of by interval bounds: a
// sampled search (model/Pieces.cpp, model/Shells.cpp) can step over a spike narrower than its
// samples, and a lower or upper sum built on it would then not be one. Here every part of the
// slice whose bounds may pass the value found is halved and its middle tried, until no part
// may pass it by more than a billionth, so that a value the samples missed is found.
#pragma once

#include "formula/IntervalRounding.h"

// Bounds of the curve over an interval within the region; false where there are none (a
// built-in profile, or a fault of the enclosure), and then the value found stands.
using CurveBounds = bool (*)(const Interval& x, Interval* bounds);

// `found` is the best value of curve over [x0, x1] that the search found, the largest when
// `largest`, else the smallest; the answer is it or a better value of the curve in the slice.
double AssuredExtreme(double (*curve)(double), CurveBounds bounds, double x0, double x1,
                      double found, bool largest);

// The bounds of the current region's radius |f|, of its hole g and of its height |f| - g.
bool OuterRadiusBounds(const Interval& x, Interval* bounds);
bool InnerCurveBounds(const Interval& x, Interval* bounds);
bool RegionHeightBounds(const Interval& x, Interval* bounds);
