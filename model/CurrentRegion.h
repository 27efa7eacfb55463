// The region that the mesh and the measures work on, in the problem's units: a built-in
// profile's curve on [-1, 1] without an inner curve, or the typed region of model/TypedProfile.h;
// and the one uniform scale that fits it into the picture, the same in both directions, with the
// axis of revolution on the picture's x axis and the interval centred on x = 0.
//
// The fit is the identity for [-1, 1] with radii within 1 (every built-in profile), and the
// picture functions then evaluate the curves exactly as Profile does, bit for bit.
#pragma once

#include "formula/Enclosure.h"
#include "model/Region.h"

struct PictureFit {
  double centre = 0.0;  // the problem's x shown at picture x = 0
  double scale = 1.0;   // picture units per problem unit
  bool Identity() const { return centre == 0.0 && scale == 1.0; }
  double ToPicture(double x) const { return Identity() ? x : (x - centre) * scale; }
  double FromPicture(double x) const { return Identity() ? x : centre + x / scale; }
};

double RegionFrom();
double RegionTo();
// f(x) of the current region, signed, and beyond [a, b] its straight continuation.
double OuterCurve(double x);
bool HasInnerCurve();
// The axis the current region is revolved about; the x axis for every built-in profile.
RevolutionAxis RegionAxis();
// g(x), 0 without an inner curve.
double InnerCurve(double x);

// Which side of the axis of revolution the region's flat picture lies on: 1 above it, -1 for a
// region below its line y = k (model/AxisLine.h), whose radii k - y are drawn downward so that
// the line stands above the region as the book draws it.
double RegionRadiusSide();

// For a typed region, bounds of f and of g and of their slopes for every x of an interval
// within [a, b] (formula/Enclosure.h), each only where its pointer is not null; false for a
// built-in profile, whose curves have none, and where an enclosure meets a fault.
bool EncloseCurves(const Interval& x, Enclosure* outer, Enclosure* inner);

// About the y axis the base of the solid, height 0, stands on the picture's x axis, and the
// radii |x| are scaled from the axis of revolution.
PictureFit CurrentPictureFit();
// The curves as the picture shows them, at picture x: scale x f(x in the problem's units). A value
// that cannot be computed is drawn as 0, so that no point of the mesh leaves the picture.
double PictureOuter(const PictureFit& fit, double x);
double PictureInner(const PictureFit& fit, double x);

// Where the axis cross's vertical lines, the y and z axes, stand at picture x: in Graph mode at
// the problem's x = 0 when [a, b] holds it, so that the flat region is seen against its own
// axes; otherwise at picture x = 0, the interval's middle. Where the problem's own axes are shown
// (model/ProblemAxes.h), at the problem's 0 of the coordinate along the axis of revolution in
// every mode, wherever that is in view.
double AxisCrossPictureX();
