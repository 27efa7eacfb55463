#include "model/Profiles.h"

#include <string>

#include "model/BuiltInProfiles.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

double Profile(double x) {
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(viewSettings.profile)) {
    return builtIn->function(x);
  }
  if (viewSettings.profile == kTypedProfile && CurrentTypedProfile() != nullptr) {
    // The curve of the picture: the region's outer curve through the picture's fit, and the axis
    // beyond the region's ends, so that the curve outlines the region and stays in the picture.
    const PictureFit fit = CurrentPictureFit();
    const double margin = 1e-9;
    if (x < fit.ToPicture(RegionFrom()) - margin || x > fit.ToPicture(RegionTo()) + margin) {
      return 0.0;
    }
    return RegionRadiusSide() * PictureOuter(fit, x);
  }
  return x;
}

std::string ProfileLabel(std::int16_t profile) {
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(profile)) {
    return std::string(builtIn->label);
  }
  if (profile == kTypedProfile) {
    if (const TypedProfile* typed = CurrentTypedProfile()) {
      // Curves in x are y = f(x); curves in y, x = f(y).
      const std::string curve = typed->Variable() == 'x' ? "y = " : "x = ";
      std::string label = curve + typed->Text();
      if (typed->HasInner()) {
        label += " over " + curve + typed->InnerText();
      }
      if (typed->FromText() != "-1" || typed->ToText() != "1") {
        label += " from " + typed->FromText() + " to " + typed->ToText();
      }
      if (!typed->AxisLine().empty()) {
        label += " about " + typed->AxisLine();
      } else if (typed->NamedAxis() == RevolutionAxis::kY) {
        label += " about the y axis";
      } else if (typed->Variable() == 'y') {
        label += " about the x axis";
      }
      return label + (typed->Scale() != 1.0 ? " (scaled to fit)" : "");
    }
  }
  return "profile " + std::to_string(profile);
}

std::int16_t XToColumn(double x) {
  return static_cast<std::int16_t>(static_cast<int>((x - (-2.0)) * 100.0));
}

std::int16_t YToRow(double y) {
  // The product is truncated before it is subtracted, so rows of points just below a pixel
  // boundary round the same way as the projection of the renderer.
  return static_cast<std::int16_t>(300 - static_cast<int>((y - (-1.5)) * 100.0));
}

double ColumnToX(std::int16_t column) {
  return -2.0 - (column * (-0.01));
}
