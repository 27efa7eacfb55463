#include "model/Profiles.h"

#include <string>

#include "model/BuiltInProfiles.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

double Profile(double x) {
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(viewSettings.profile)) {
    return builtIn->function(x);
  }
  if (viewSettings.profile == kTypedProfile) {
    if (const TypedProfile* typed = CurrentTypedProfile()) {
      return typed->Value(x);
    }
  }
  return x;
}

std::string ProfileLabel(std::int16_t profile) {
  if (const BuiltInProfile* builtIn = FindBuiltInProfile(profile)) {
    return std::string(builtIn->label);
  }
  if (profile == kTypedProfile) {
    if (const TypedProfile* typed = CurrentTypedProfile()) {
      return "y = " + typed->Text() + (typed->Scale() != 1.0 ? " (scaled to fit)" : "");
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
