#include "render/AxisNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "model/ProblemAxes.h"
#include "process/FreshProcess.h"
#include "render/LabelPlacement.h"
#include "render/ProblemAxesPicture.h"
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

// The ticks over the model extent [lo, hi] of one axis: along the axis of revolution at model
// y = `at`, across it at model x = `at`. The axis across leaves the number out where the ticks
// along stand, which they number already or cross between their numbers; its mark stays.
void AddTicks(std::vector<AxisTick>* ticks, bool alongRevolution, const AxisMap& map, double lo,
              double hi, double at, double uncounted) {
  const double first = map.offset + lo / map.factor;
  const double second = map.offset + hi / map.factor;
  const double low = std::min(first, second);
  const double high = std::max(first, second);
  const double step = RoundTickStep(low, high);
  const auto firstTick = static_cast<long long>(std::ceil(low / step));
  const auto lastTick = static_cast<long long>(std::floor(high / step));
  for (long long k = firstTick; k <= lastTick; ++k) {
    AxisTick tick;
    tick.alongRevolution = alongRevolution;
    tick.value = static_cast<double>(k) * step;
    const double place = map.ToModel(tick.value);
    tick.point[0] = alongRevolution ? place : at;
    tick.point[1] = alongRevolution ? at : place;
    const bool counted = alongRevolution || std::fabs(place - uncounted) > 1e-9;
    tick.number = counted ? NumberText(tick.value, step) : "";
    ticks->push_back(tick);
  }
}

// The line revolved about as the book writes it, "y = -1", where its number is typed in the
// characters there are glyphs for; otherwise with its value to four digits ("x = 1.571" for
// x = pi/2).
std::string LineLabel(const ProblemAxes& axes) {
  if (std::all_of(axes.line.begin(), axes.line.end(), HasStrokeGlyph)) {
    return axes.line;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%c = %.4g", axes.line[0], axes.across.offset);
  return text;
}

struct ProjectedNumbers {
  std::vector<std::int16_t> marks;  // x1, y1, x2, y2 of each half mark, from the tick outward
  std::vector<PlacedText> texts;  // the ticks' numbers first, then the names
  std::size_t numbers = 0;
  double glyphHeight = 0.0;
  int strokeWidth = 1;
};

ProjectedNumbers projected;

[[maybe_unused]] const bool kProjectedReset =
    RegisterFreshProcessReset(ResetStage::kGlobals, [] { projected = ProjectedNumbers{}; });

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
  const ProblemAxes axes = CurrentProblemAxes();
  // The numbers along the axis of revolution stand on the problem's axis parallel to it where
  // that is in view, and so do their marks; the axis across is ticked over its shaft.
  const double alongAt = axes.parallelInView ? axes.parallelY : 0.0;
  std::vector<AxisTick> ticks;
  AddTicks(&ticks, true, axes.along, std::min(-kTickedExtent, axes.crossX),
           std::max(kTickedExtent, axes.crossX), alongAt, 0.0);
  AddTicks(&ticks, false, axes.across, -kTickedExtent, kTickedExtent, axes.crossX, alongAt);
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
    ProjectModelPoint(rotation, picture, tick.point, column, row);
    for (const double side : {-kHalfMark, kHalfMark}) {
      double end[3] = {tick.point[0], tick.point[1], tick.point[2]};
      end[tick.alongRevolution ? 1 : 0] += side;
      std::int16_t endColumn = 0;
      std::int16_t endRow = 0;
      ProjectModelPoint(rotation, picture, end, endColumn, endRow);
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
    ProjectModelPoint(rotation, picture, ahead, aheadColumn, aheadRow);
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
  projected.numbers = projected.texts.size();
  // The names at the shafts' ends: the coordinate along the axis of revolution at the end of
  // its own axis, and the line revolved about, where there is one, at the end of that.
  const ProblemAxes axes = CurrentProblemAxes();
  const double alongAt = axes.parallelInView ? axes.parallelY : 0.0;
  const double alongEnd[3] = {std::max(kNamePlace, axes.crossX + kNamePlace - kTickedExtent),
                              alongAt, 0.0};
  const double acrossEnd[3] = {axes.crossX, kNamePlace, 0.0};
  std::int16_t column = 0;
  std::int16_t row = 0;
  ProjectModelPoint(rotation, picture, alongEnd, column, row);
  projected.texts.push_back(
      {std::string(1, axes.alongName), column - height * 0.3, row - height * 0.5});
  if (!axes.line.empty()) {
    // Under the end of a line that runs across the picture, left of one that runs up it, so
    // that the label stays clear of the parallel axis's name.
    const double lineEnd[3] = {alongEnd[0], 0.0, 0.0};
    const double lineStart[3] = {0.0, 0.0, 0.0};
    std::int16_t startColumn = 0;
    std::int16_t startRow = 0;
    ProjectModelPoint(rotation, picture, lineStart, startColumn, startRow);
    ProjectModelPoint(rotation, picture, lineEnd, column, row);
    const std::string label = LineLabel(axes);
    const double width = StrokeTextWidth(label) * height;
    const bool across = std::abs(column - startColumn) >= std::abs(row - startRow);
    PlacedText placed = across ? PlacedText{label, column - height * 0.3, row + gap / 2.0}
                               : PlacedText{label, column - gap - width, row + 0.0};
    // A line whose end stands near the picture's edge keeps its whole label inside the
    // picture ("y = -0.7854", not "y = -0."), moved back along its shaft and down below the
    // arrowhead's strokes, which then stand over it.
    const double inside = std::clamp(placed.left, 1.0, std::max(1.0, picture.width - width - 1.0));
    if (across && inside != placed.left) {
      placed.top += kAxisArrowhead * picture.scale;
    }
    placed.left = inside;
    placed.top = std::clamp(placed.top, 1.0, std::max(1.0, picture.height - height - 1.0));
    projected.texts.push_back(placed);
  }
  ProjectModelPoint(rotation, picture, acrossEnd, column, row);
  projected.texts.push_back({std::string(1, axes.acrossName), column + gap, row - height * 0.5});
}

LabelObstacles AxisNumberObstacles() {
  LabelObstacles obstacles;
  const double margin = PlateMargin(projected.strokeWidth);
  for (std::size_t i = 0; i < projected.texts.size(); ++i) {
    const TextBox box = BoxOf(projected.texts[i], projected.glyphHeight, margin);
    (i < projected.numbers ? obstacles.yielding : obstacles.boxes).push_back(box);
  }
  obstacles.segments = SegmentsOf(projected.marks);
  return obstacles;
}

void LeaveOutAxisNumbersMeeting(const LabelObstacles& footprint) {
  const double margin = PlateMargin(projected.strokeWidth);
  const auto first = projected.texts.begin();
  const auto kept = std::remove_if(
      first, first + static_cast<std::ptrdiff_t>(projected.numbers), [&](const PlacedText& text) {
        return BoxMeetsObstacles(BoxOf(text, projected.glyphHeight, margin), footprint, true);
      });
  const auto left = static_cast<std::size_t>(
      first + static_cast<std::ptrdiff_t>(projected.numbers) - kept);
  projected.texts.erase(kept, first + static_cast<std::ptrdiff_t>(projected.numbers));
  projected.numbers -= left;
}

void DrawAxisNumbersInBand(FillBand& band) {
  // Each text on a plate of the background, so that it reads over the solid and the region.
  DrawPlatedStrokeTexts(band, projected.texts, projected.glyphHeight, projected.strokeWidth,
                        kAxisNumberColour);
  // The marks last, so that no text's plate covers the point a mark stands at.
  const std::vector<std::int16_t>& m = projected.marks;
  for (std::size_t i = 0; i + 3 < m.size(); i += 4) {
    DrawLineInBand(band, m[i], m[i + 1], m[i + 2], m[i + 3], kAxisNumberColour);
  }
}
