#include "render/AxisNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "render/StrokeText.h"
#include "settings/ViewSettings.h"

namespace {

// The ticks cover the axes' shafts, short of the arrowheads at 1.3 picture units.
constexpr double kTickedExtent = 1.25;
constexpr int kMostTicks = 8;
// Half a tick mark's length and the names' place beyond the shafts' ends, in picture units.
constexpr double kHalfMark = 0.035;
constexpr double kNamePlace = 1.48;

int TicksOver(double lo, double hi, double step) {
  return static_cast<int>(std::floor(hi / step) - std::ceil(lo / step)) + 1;
}

// The number with as many decimals as the step has, never "-0".
std::string NumberText(double value, double step) {
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  const bool zero = std::string_view(text).find_first_not_of("-0.") == std::string_view::npos;
  return zero ? std::string(1, '0') : std::string(text);
}

// Where a value stands on an axis, in picture units: (value - offset) x factor.
struct AxisMap {
  double offset = 0.0;
  double factor = 1.0;
};

void AddTicks(std::vector<AxisTick>* ticks, bool alongRevolution, const AxisMap& map,
              double cross) {
  const double lo = map.offset - kTickedExtent / map.factor;
  const double hi = map.offset + kTickedExtent / map.factor;
  const double step = RoundTickStep(lo, hi);
  const auto first = static_cast<long long>(std::ceil(lo / step));
  const auto last = static_cast<long long>(std::floor(hi / step));
  for (long long k = first; k <= last; ++k) {
    AxisTick tick;
    tick.alongRevolution = alongRevolution;
    tick.value = static_cast<double>(k) * step;
    const double at = (tick.value - map.offset) * map.factor;
    tick.point[0] = alongRevolution ? at : cross;
    tick.point[1] = alongRevolution ? 0.0 : at;
    // The upright axis's 0 is the axis of revolution, numbered there already or crossing it
    // between its numbers; its mark stays.
    tick.number = alongRevolution || k != 0 ? NumberText(tick.value, step) : "";
    ticks->push_back(tick);
  }
}

// The axes' names: the horizontal one is the variable the region's curves are typed in about
// the x axis, the other one about the y axis (the heights then lie along the axis).
struct AxisNames {
  char alongRevolution = 'x';
  char upright = 'y';
};

AxisNames CurrentAxisNames() {
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  const char variable = typed != nullptr ? typed->Variable() : 'x';
  const char other = variable == 'x' ? 'y' : 'x';
  if (RegionAxis() == RevolutionAxis::kY) {
    return {other, variable};
  }
  return {variable, other};
}

// About a line y = k or x = h the picture's upright axis measures from that line, in units the
// region's text gives only as a formula; its ticks are left out there rather than numbered from
// the wrong place.
bool UprightNumbered() {
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  return typed == nullptr || typed->AxisLine().empty();
}

struct ProjectedNumbers {
  std::vector<std::int16_t> marks;  // x1, y1, x2, y2 of each half mark, from the tick outward
  std::vector<PlacedText> texts;
  double glyphHeight = 0.0;
  int strokeWidth = 1;
};

ProjectedNumbers projected;

void ProjectPoint(const Rotation& rotation, const PictureFrame& picture, const double point[3],
                  std::int16_t* column, std::int16_t* row) {
  double eye[3];
  rotation.Apply(point, eye);
  Project(picture, eye, *column, *row);
}

}  // namespace

double RoundTickStep(double lo, double hi) {
  const double extent = std::max(hi - lo, 1e-12);
  double step = std::pow(10.0, std::floor(std::log10(extent / kMostTicks)));
  for (int i = 0; TicksOver(lo, hi, step) > kMostTicks; ++i) {
    step *= i % 3 == 1 ? 2.5 : 2.0;  // 1, 2, 5, 10, 20, 50, ...
  }
  return step;
}

std::vector<AxisTick> CurrentAxisTicks() {
  const PictureFit fit = CurrentPictureFit();
  // A region scaled to fit has its curves' values divided before the picture's scale is applied:
  // the radii about the x axis, the heights along the y axis.
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  const double divisor = typed != nullptr ? typed->Scale() : 1.0;
  const bool aboutY = RegionAxis() == RevolutionAxis::kY;
  const AxisMap along{fit.centre, aboutY ? fit.scale / divisor : fit.scale};
  const AxisMap upright{0.0, aboutY ? fit.scale : fit.scale / divisor};
  std::vector<AxisTick> ticks;
  AddTicks(&ticks, true, along, 0.0);
  if (UprightNumbered()) {
    AddTicks(&ticks, false, upright, AxisCrossPictureX());
  }
  return ticks;
}

void ProjectAxisNumbers(const Rotation& rotation, const PictureFrame& picture) {
  projected.marks.clear();
  projected.texts.clear();
  // The numbers are a 25th of the picture's height and never below 10 px, so that they read at
  // 400 x 300 and from the back of a room at 1600 x 1200.
  const double height = std::max(10.0, std::round(picture.height / 25.0));
  projected.glyphHeight = height;
  projected.strokeWidth = std::max(1, static_cast<int>(std::lround(height / 9.0)));
  const double gap = height * 0.7;
  // The box of the last number drawn on each axis: a number that would run into it is left
  // out, its mark kept, so that long numbers on close ticks stay apart.
  struct Box {
    double left, top, right, bottom;
  };
  std::optional<Box> lastBox[2];
  for (const AxisTick& tick : CurrentAxisTicks()) {
    std::int16_t column = 0;
    std::int16_t row = 0;
    ProjectPoint(rotation, picture, tick.point, &column, &row);
    for (const double side : {-kHalfMark, kHalfMark}) {
      double end[3] = {tick.point[0], tick.point[1], tick.point[2]};
      end[tick.alongRevolution ? 1 : 0] += side;
      std::int16_t endColumn = 0;
      std::int16_t endRow = 0;
      ProjectPoint(rotation, picture, end, &endColumn, &endRow);
      projected.marks.insert(projected.marks.end(), {column, row, endColumn, endRow});
    }
    if (tick.number.empty()) {
      continue;
    }
    // The number stands beside its mark, under an axis that runs across the picture and left
    // of one that runs up it, as the axis is seen through the rotation.
    double ahead[3] = {tick.point[0], tick.point[1], tick.point[2]};
    ahead[tick.alongRevolution ? 0 : 1] += 1.0;
    std::int16_t aheadColumn = 0;
    std::int16_t aheadRow = 0;
    ProjectPoint(rotation, picture, ahead, &aheadColumn, &aheadRow);
    const bool across = std::abs(aheadColumn - column) >= std::abs(aheadRow - row);
    const double width = StrokeTextWidth(tick.number) * height;
    const PlacedText placed =
        across ? PlacedText{tick.number, column - width / 2.0, row + gap}
               : PlacedText{tick.number, column - gap - width, row - height / 2.0};
    const Box box{placed.left - gap / 2.0, placed.top - gap / 2.0,
                  placed.left + width + gap / 2.0, placed.top + height + gap / 2.0};
    std::optional<Box>& last = lastBox[tick.alongRevolution ? 0 : 1];
    if (last.has_value() && box.left < last->right && last->left < box.right &&
        box.top < last->bottom && last->top < box.bottom) {
      continue;
    }
    last = box;
    projected.texts.push_back(placed);
  }
  const AxisNames names = CurrentAxisNames();
  const double alongEnd[3] = {kNamePlace, 0.0, 0.0};
  const double uprightEnd[3] = {AxisCrossPictureX(), kNamePlace, 0.0};
  std::int16_t column = 0;
  std::int16_t row = 0;
  ProjectPoint(rotation, picture, alongEnd, &column, &row);
  projected.texts.push_back({std::string(1, names.alongRevolution), column - height * 0.3,
                             row - height * 0.5});
  ProjectPoint(rotation, picture, uprightEnd, &column, &row);
  projected.texts.push_back({std::string(1, names.upright), column + gap, row - height * 0.5});
}

void DrawAxisNumbersInBand(FillBand& band) {
  // Each text on a rim of the background first, so that it reads over the solid and the region.
  DrawRimmedStrokeTexts(band, projected.texts, projected.glyphHeight, projected.strokeWidth,
                        kAxisNumberColour);
  // The marks last, so that no text's rim covers the point a mark stands at.
  const std::vector<std::int16_t>& m = projected.marks;
  for (std::size_t i = 0; i + 3 < m.size(); i += 4) {
    DrawLineInBand(band, m[i], m[i + 1], m[i + 2], m[i + 3], kAxisNumberColour);
  }
}
