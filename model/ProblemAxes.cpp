#include "model/ProblemAxes.h"

#include <cmath>

#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

const TypedProfile* SelectedTypedProfile() {
  return viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
}

}  // namespace

bool ProblemAxesShown() {
  if (viewSettings.axisNumbers != 0) {
    return true;
  }
  const TypedProfile* typed = SelectedTypedProfile();
  return typed != nullptr && typed->AboutLine();
}

ProblemAxes CurrentProblemAxes() {
  ProblemAxes axes;
  const PictureFit fit = CurrentPictureFit();
  const TypedProfile* typed = SelectedTypedProfile();
  // A region scaled to fit has its curves' values divided before the picture's scale: the radii
  // about the x axis, the heights along the y axis.
  const double divisor = typed != nullptr ? typed->Scale() : 1.0;
  const bool aboutY = RegionAxis() == RevolutionAxis::kY;
  axes.along = {fit.centre, aboutY ? fit.scale / divisor : fit.scale};
  axes.across = {0.0, aboutY ? fit.scale : fit.scale / divisor};
  const char variable = typed != nullptr ? typed->Variable() : 'x';
  const char other = variable == 'x' ? 'y' : 'x';
  axes.alongName = aboutY ? other : variable;
  axes.acrossName = aboutY ? variable : other;
  axes.crossX = AxisCrossPictureX();
  if (typed != nullptr && typed->AboutLine()) {
    axes.line = typed->AxisLine();
    axes.across.offset = typed->AxisLineValue();
    // About y = k the problem's y runs up the picture from the line, y - k: a region below its
    // line is drawn below the axis of revolution (RegionRadiusSide), and the solid is whole about
    // it. About x = h the flat region and the shells stand at x - h as they are.
    axes.parallelY = axes.across.ToModel(0.0);
    axes.parallelInView = std::fabs(axes.parallelY) <= kAxisShaftEnd;
  }
  return axes;
}
