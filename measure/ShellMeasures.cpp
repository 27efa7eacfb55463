#include "measure/ShellMeasures.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "measure/CertifiedExact.h"
#include "measure/IntegralText.h"
#include "measure/Ledger.h"
#include "measure/NamedVolume.h"
#include "model/TypedProfile.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/ScopedState.h"
#include "settings/PieceCounts.h"

namespace measure {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double kTolerance = 1e-12;
// What the quadrature must reach to be shown as exact, as for the measures about the x axis.
constexpr double kReachedTolerance = 1e-10;
// The slopes of the swept surfaces are differences of this share of b - a, whose error of a few
// 1e-10 of the slope is what the surface is shown as exact to.
constexpr double kSlopeStep = 1e-5;
constexpr double kSurfaceTolerance = 1e-8;
// Each slice is compared with h at this many equal steps to find the bound.
constexpr int kBoundSamples = 16;

struct Integral {
  double value = 0.0;
  bool reached = true;
};

template <class Integrand>
Integral Integrate(const Integrand& integrand, double a, double b) {
  static boost::math::quadrature::tanh_sinh<double> integrator;
  double error = 0.0;
  double l1 = 0.0;
  Integral result;
  try {
    result.value = integrator.integrate(integrand, a, b, kTolerance, &error, &l1);
    result.reached = std::isfinite(result.value) && error * l1 <= kReachedTolerance * std::fabs(result.value);
  } catch (const std::exception&) {
    // The library refuses an integrand it meets as not finite: no value then.
    result.value = std::numeric_limits<double>::quiet_NaN();
    result.reached = false;
  }
  return result;
}

// The slope of the curve at x of [a, b] from its values on [a, b] alone: beyond the ends the
// curves continue straight, and a difference across an end would mix that in. Second order both
// in the middle (central) and within a step of an end (one-sided).
template <class Curve>
double SlopeInside(const Curve& curve, double x, double a, double b) {
  const double h = kSlopeStep * (b - a);
  if (x - h < a) {
    return (-3.0 * curve(x) + 4.0 * curve(x + h) - curve(x + 2.0 * h)) / (2.0 * h);
  }
  if (x + h > b) {
    return (3.0 * curve(x) - 4.0 * curve(x - h) + curve(x - 2.0 * h)) / (2.0 * h);
  }
  return (curve(x + h) - curve(x - h)) / (2.0 * h);
}

// The area of the surface that y = curve(x) sweeps about the y axis over [a, b]:
// 2 pi * integral of |x| sqrt(1 + curve'^2). Gauss-Kronrod's points keep away from the ends,
// where tanh-sinh's would crowd the differences into rounding.
template <class Curve>
Integral SweptArea(const Curve& curve, double a, double b) {
  constexpr unsigned kMaxDepth = 15;
  const auto integrand = [&curve, a, b](double x) {
    const double slope = SlopeInside(curve, x, a, b);
    return 2.0 * pi * std::fabs(x) * std::sqrt(1.0 + slope * slope);
  };
  Integral result;
  double error = 0.0;
  double l1 = 0.0;
  try {
    result.value = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
        integrand, a, b, kMaxDepth, kTolerance, &error, &l1);
    result.reached =
        std::isfinite(result.value) && error <= kSurfaceTolerance * std::fabs(result.value);
  } catch (const std::exception&) {
    result.value = std::numeric_limits<double>::quiet_NaN();
    result.reached = false;
  }
  return result;
}

// The straight height of a shell at radius r between its walls.
double HeightAt(const Shell& shell, double r) {
  const double h0 = shell.top0 - shell.bottom0;
  const double h1 = shell.top1 - shell.bottom1;
  return h0 + (h1 - h0) * (r - shell.r0) / (shell.r1 - shell.r0);
}

Bound ShellBound(const Shell* shells, int count) {
  bool below = false;
  bool above = false;
  double largest = 0.0;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k <= kBoundSamples; ++k) {
      largest = std::max(largest, std::fabs(RegionHeight(shells[i].x0 + k * (shells[i].x1 - shells[i].x0) / kBoundSamples)));
    }
  }
  const double slack = 1e-12 * largest;
  for (int i = 0; i < count; ++i) {
    const Shell& shell = shells[i];
    for (int k = 0; k <= kBoundSamples; ++k) {
      const double x = shell.x0 + k * (shell.x1 - shell.x0) / kBoundSamples;
      const double difference = HeightAt(shell, std::fabs(x)) - RegionHeight(x);
      below = below || difference < -slack;
      above = above || difference > slack;
    }
  }
  if (below && above) {
    return Bound::Neither;
  }
  if (below) {
    return Bound::Lower;
  }
  return above ? Bound::Upper : Bound::Coincides;
}

// The height of the shells at radius r, 0 beyond them.
double ShellsHeightAt(const Shell* shells, int count, double r) {
  for (int i = 0; i < count; ++i) {
    if (shells[i].r0 <= r && r <= shells[i].r1 && shells[i].r1 > shells[i].r0) {
      return HeightAt(shells[i], r);
    }
  }
  return 0.0;
}

// The bound of the shells as drawn: their sections are polygons that reach their circles at the
// corners and `flats` of them between, so that along a direction the shell of radius r stands at
// rho r, for a rho from flats to 1 that depends on the direction. Along it the drawn solid leaves
// out the point at radius s and height z below the region's where its shell of radius s / rho is
// lower, and passes the exact one where its height passes the region's at rho r, or where rho r
// falls short of the region's nearest radius (its hole). Sampled at three rho, as the ideal
// bound samples x.
Bound DrawnShellBound(const Shell* shells, int count, double flats) {
  const bool leftOfAxis = RegionTo() <= 0.0 && RegionFrom() < 0.0;
  const double nearest = std::min(std::fabs(RegionFrom()), std::fabs(RegionTo()));
  const double farthest = std::max(std::fabs(RegionFrom()), std::fabs(RegionTo()));
  const auto exactAt = [&](double s) {
    return s < nearest || s > farthest ? 0.0 : RegionHeight(leftOfAxis ? -s : s);
  };
  const double rhos[] = {flats, (1.0 + flats) / 2.0, 1.0};
  double largest = 0.0;
  for (int i = 0; i < count; ++i) {
    largest = std::max({largest, shells[i].top0 - shells[i].bottom0,
                        shells[i].top1 - shells[i].bottom1});
  }
  const double slack = 1e-12 * std::max(largest, std::numeric_limits<double>::min());
  bool inside = false;
  bool outside = false;
  for (int i = 0; i < count; ++i) {
    const Shell& shell = shells[i];
    for (int k = 0; k <= kBoundSamples; ++k) {
      const double r = shell.r0 + k * (shell.r1 - shell.r0) / kBoundSamples;
      const double height = HeightAt(shell, r);
      for (const double rho : rhos) {
        outside = outside || height > exactAt(rho * r) + slack;
        inside = inside || exactAt(r) > ShellsHeightAt(shells, count, r / rho) + slack;
      }
    }
  }
  if (inside && outside) {
    return Bound::Neither;
  }
  if (inside) {
    return Bound::Lower;
  }
  return outside ? Bound::Upper : Bound::Coincides;
}

// The drawn section of `sectors` corners against its circle: the area of the regular polygon
// inscribed in it, and its perimeter 2 M sin(pi / M) r against 2 pi r.
double PerimeterFactor(int sectors) {
  return sectors * std::sin(pi / sectors) / pi;
}

std::string Cell(double value) {
  return std::isnan(value) ? "-" : FormatValue(value);
}

// "10 shells", or while the growth runs "3 of 10 shells".
std::string ShellsShown(const ShellTable& table) {
  if (table.shown < table.shells) {
    return std::to_string(table.shown) + " of " + Counted(table.shells, "shell");
  }
  return Counted(table.shells, "shell");
}

// The boundary of the solid that shells[0 .. count - 1] make, the loops of model/ShellMesh.cpp
// revolved: `band` gives the area a segment of the profile sweeps.
template <class Band>
ShellBoundary Boundary(const Shell* shells, int count, bool frustums, bool inner,
                       const Band& band) {
  ShellBoundary boundary;
  double rest = 0.0;
  if (frustums) {
    // One loop: the bottom outward, the outer wall, the top inward, the inner wall.
    for (int i = 0; i < count; ++i) {
      const Shell& shell = shells[i];
      const double bottom = band(shell.r0, shell.r1, shell.bottom1 - shell.bottom0);
      (inner ? boundary.sides : rest) += bottom;
      boundary.sides += band(shell.r0, shell.r1, shell.top1 - shell.top0);
    }
    const Shell& last = shells[count - 1];
    rest += band(last.r1, last.r1, last.top1 - last.bottom1);
    rest += band(shells[0].r0, shells[0].r0, shells[0].top0 - shells[0].bottom0);
  } else {
    // A loop for each run of shells with height; a shell without any leaves the base bare.
    for (int j = 0; j < count;) {
      if (!(shells[j].top0 > 0.0)) {
        ++j;
        continue;
      }
      int last = j;
      while (last + 1 < count && shells[last + 1].top0 > 0.0) {
        ++last;
      }
      for (int i = j; i <= last; ++i) {
        const double ring = band(shells[i].r0, shells[i].r1, 0.0);
        rest += ring;
        boundary.sides += ring;
        if (i < last) {
          boundary.steps += band(shells[i].r1, shells[i].r1,
                                 std::fabs(shells[i].top1 - shells[i + 1].top0));
        }
      }
      rest += band(shells[last].r1, shells[last].r1, shells[last].top1);
      rest += band(shells[j].r0, shells[j].r0, shells[j].top0);
      j = last + 1;
    }
  }
  boundary.area = boundary.sides + boundary.steps + rest;
  return boundary;
}

// The book's sum of a rule over the slices of the shells: 2 pi |x| h dx at the point where the
// rule takes its height, the trapezoid of the ends for "Frustums", and for the rules that take
// one height over the whole slice otherwise, the slice's middle radius, where 2 pi m h dx is the
// shell's own volume.
double BookTerm(std::int16_t approximation, const Shell& shell) {
  const double dx = shell.x1 - shell.x0;
  const double middle = (shell.x0 + shell.x1) * 0.5;
  switch (RuleOf(approximation).pick) {
    case RulePick::AtLeft:
      return 2.0 * pi * std::fabs(shell.x0) * RegionHeight(shell.x0) * dx;
    case RulePick::AtRight:
      return 2.0 * pi * std::fabs(shell.x1) * RegionHeight(shell.x1) * dx;
    case RulePick::Sloped:
      return pi *
             (std::fabs(shell.x0) * RegionHeight(shell.x0) +
              std::fabs(shell.x1) * RegionHeight(shell.x1)) *
             dx;
    case RulePick::Mean:
    case RulePick::Smaller:
    case RulePick::AtMiddle:
    case RulePick::Smallest:
    case RulePick::Largest:
      break;
  }
  return 2.0 * pi * std::fabs(middle) * (shell.top0 - shell.bottom0) * dx;
}

double BookVolume(std::int16_t approximation, const Shell* shells, int count) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    sum += BookTerm(approximation, shells[i]);
  }
  return sum;
}

// A swept area with the bounds of the curve's (measure/CertifiedExact.h): where they miss the
// quadrature's value, a spike between its points, their middle is taken.
struct CheckedArea {
  Integral area;
  IntegralBounds bounds;
};

CheckedArea Checked(Integral area, bool inner) {
  const IntegralBounds bounds = EncloseSweptArea(inner);
  if (!std::isnan(area.value) && bounds.known &&
      !(bounds.low <= area.value && area.value <= bounds.high)) {
    area = Integral{bounds.low + (bounds.high - bounds.low) / 2.0, false};
  }
  return {area, bounds};
}

}  // namespace

ShellExact CurrentShellExact() {
  const double a = RegionFrom();
  const double b = RegionTo();
  const bool inner = HasInnerCurve();
  ShellExact exact;
  const Integral volume =
      Integrate([](double x) { return 2.0 * pi * std::fabs(x) * RegionHeight(x); }, a, b);
  // Shown as exact only where bounds of the curves certify every digit (measure/CertifiedExact.h).
  const CertifiedValue certified =
      std::isnan(volume.value) ? CertifiedValue{volume.value, false}
                               : Certify(volume.value, EncloseShellVolume(), kShownDigits);
  exact.volume = certified.value;
  exact.volumeReached = certified.certified;

  // |f| has the slopes of f but a kink where f changes sign, so f itself is differentiated.
  const CheckedArea top = Checked(SweptArea([](double x) { return OuterCurve(x); }, a, b), false);
  const CheckedArea bottom =
      inner ? Checked(SweptArea([](double x) { return InnerCurve(x); }, a, b), true)
            : CheckedArea{{pi * std::fabs(b * b - a * a), true}, {}};
  const double walls = 2.0 * pi * (std::fabs(b) * RegionHeight(b) + std::fabs(a) * RegionHeight(a));
  exact.surface = top.area.value + bottom.area.value + walls;
  exact.curvedSurface = top.area.value + (inner ? bottom.area.value : 0.0);
  exact.outerCurveSurface = top.area.value;
  exact.outerCurveCertified = Certify(top.area.value, top.bounds, kShownDigits).certified;
  if (inner) {
    exact.innerCurveSurface = bottom.area.value;
    exact.innerCurveCertified = Certify(bottom.area.value, bottom.bounds, kShownDigits).certified;
  }
  // Both shown as exact only where the bounds certify every digit, as the volume is.
  const IntegralBounds curved = inner ? Sum(top.bounds, bottom.bounds) : top.bounds;
  exact.surfaceReached =
      Certify(exact.curvedSurface, curved, kShownDigits).certified &&
      Certify(exact.surface, Sum(curved, EncloseShellEnds()), kShownDigits).certified;
  return exact;
}

ShellRuleMeasures MeasureShellRule(std::int16_t approximation, int count, int sectors,
                                   int shown) {
  Shell shells[kMaxPieces];
  ApproximationShells(approximation, count, shells);
  const int measured = shown > 0 && shown < count ? shown : count;
  ShellRuleMeasures row;
  row.approximation = approximation;
  for (int i = 0; i < measured; ++i) {
    const Shell& shell = shells[i];
    row.volume += ShellVolume(shell);
    row.outerWallArea += 2.0 * pi * shell.r1 * (shell.top1 - shell.bottom1);
    row.innerWallArea += 2.0 * pi * shell.r0 * (shell.top0 - shell.bottom0);
  }
  // Every section of the drawn solid is the circle's inscribed polygon, so its volume and walls
  // are the ideal ones times the polygon's share of the circle's area and perimeter.
  row.drawnVolume = row.volume * SectionAreaFactor(sectors);
  row.drawnOuterWallArea = row.outerWallArea * PerimeterFactor(sectors);
  row.drawnInnerWallArea = row.innerWallArea * PerimeterFactor(sectors);
  row.volumeBound = ShellBound(shells, measured);
  row.drawnVolumeBound = DrawnShellBound(shells, measured, DrawnFlats(sectors));
  row.bookVolume = BookVolume(approximation, shells, measured);
  const bool frustums = approximation == kFrustumsApproximation;
  row.boundary = Boundary(shells, measured, frustums, HasInnerCurve(), IdealBandArea);
  row.drawnBoundary =
      Boundary(shells, measured, frustums, HasInnerCurve(),
               [sectors](double r0, double r1, double axial) {
                 return DrawnBandArea(r0, r1, axial, sectors);
               });
  return row;
}

ShellTable MeasureShells(const ViewSettings& state) {
  // The region, its counts and its exact measures are read through state.
  const ScopedState measured(state);
  ShellTable table;
  table.profile = state.profile;
  table.approximation = state.approximation;
  const ShellCounts counts = CurrentShellCounts();
  table.shells = counts.count;
  table.shown = counts.shown;
  table.sectors = state.sectors;
  table.exact = CurrentShellExact();
  table.exactVolumeName = NamedExactVolume(state.profile);
  table.curveSurfaces =
      NameCurveSurfaces(table.exact.outerCurveSurface, table.exact.outerCurveCertified,
                        table.exact.innerCurveSurface, table.exact.innerCurveCertified);
  for (int rule = 0; rule < kApproximationCount; ++rule) {
    table.rows[rule] = MeasureShellRule(static_cast<std::int16_t>(rule), table.shells,
                                        table.sectors, table.shown);
    // While the growth runs the shells shown are a part of the solid, and lie inside it.
    if (table.shown >= table.shells) {
      table.rows[rule].volumeBound = ReconciledBound(table.rows[rule].volumeBound,
                                                     table.rows[rule].volume, table.exact.volume);
      table.rows[rule].drawnVolumeBound =
          ReconciledBound(table.rows[rule].drawnVolumeBound, table.rows[rule].drawnVolume,
                          table.exact.volume);
    }
  }
  return table;
}

ShellTable MeasureCurrentShells() {
  return MeasureShells(viewSettings);
}

std::string ShellCellText(const ShellTable& table, TableRow row, int approximation, int column) {
  if (!HasCell(row, column)) {
    return "";
  }
  const ShellExact& exact = table.exact;
  const char* const volumeMark = exact.volumeReached ? "" : "~";
  const char* const surfaceMark = exact.surfaceReached ? "" : "~";
  if (row == TableRow::Exact) {
    switch (column) {
      case kVolumeColumn:
        return volumeMark + Cell(exact.volume);
      case kSidesColumn:
        return surfaceMark + Cell(exact.curvedSurface);
      case kAreaColumn:
        return surfaceMark + Cell(exact.surface);
      default:
        return "";
    }
  }
  const ShellRuleMeasures& rule = table.rows[approximation];
  const bool drawn = row == TableRow::Drawn;
  const double volume = drawn ? rule.drawnVolume : rule.volume;
  const ShellBoundary& boundary = drawn ? rule.drawnBoundary : rule.boundary;
  // Against an exact value only near, an error is only near too.
  const auto error = [](const char* mark, double value, double exactValue) {
    const std::string text = FormatErrorPercent(value, exactValue);
    return text == "-" ? text : mark + text;
  };
  switch (column) {
    case kVolumeColumn:
      return Cell(volume);
    case kVolumeErrorColumn:
      return error(volumeMark, volume, exact.volume);
    case kVolumeBoundColumn:
      return BoundName(drawn ? rule.drawnVolumeBound : rule.volumeBound);
    case kSidesColumn:
      return Cell(boundary.sides);
    case kSidesErrorColumn:
      return error(surfaceMark, boundary.sides, exact.curvedSurface);
    case kStepsColumn:
      return Cell(boundary.steps);
    case kAreaColumn:
      return Cell(boundary.area);
    case kAreaErrorColumn:
      return error(surfaceMark, boundary.area, exact.surface);
    case kAreaBoundColumn:
      return std::isnan(exact.surface) ? "-" : BoundName(AreaBound(boundary.area, exact.surface));
    default:
      return "";
  }
}

std::string ShellStateText(const ShellTable& table, const std::string& region) {
  const bool reached = table.exact.volumeReached && table.exact.surfaceReached;
  return region + ", " + ShellsShown(table) + ", " + Counted(table.sectors, "sector") +
         ": the picture shows " +
         ApproximationName(table.approximation) + "." +
         (table.exactVolumeName.empty() ? "" : " Exact volume " + table.exactVolumeName + ".") +
         (reached ? "" : " ~: near, not exact to its digits.");
}

std::string ShellCaptionText(const ShellTable& table, const std::string& region) {
  const int rule = RuleRow(table.approximation);
  const double volume = table.rows[rule].volume;
  return region + ", " + ApproximationName(table.approximation) + ", " +
         ShellsShown(table) + ": V = " + FormatValue(volume) + ", exact " +
         NamedValue(table.exactVolumeName,
                    (table.exact.volumeReached ? "" : "~") + FormatValue(table.exact.volume)) +
         " (" +
         ErrorInWords(volume, table.exact.volume) + ")";
}

std::string BookSumDecimal(const ShellTable& table) {
  return FormatValue(table.rows[RuleRow(table.approximation)].bookVolume);
}

const char* HeightRule(std::int16_t approximation) {
  return RuleOf(approximation).heightWords;
}

std::string FormatShellTable(const ShellTable& table) {
  const TypedProfile* typed = CurrentTypedProfile();
  const std::string axis =
      typed != nullptr && !typed->AxisLine().empty() ? typed->AxisLine()
      : typed != nullptr && typed->Variable() == 'y' ? "the x axis"
                                                     : "the y axis";
  std::string text = "About " + axis + ", " + ShellsShown(table) + ", " +
                     Counted(table.sectors, "sector") + "; h(x) = |f(x)| - g(x)\n" +
                     CrossingsLine(table.profile);
  const char* const mark = table.exact.volumeReached ? "" : "~";
  text += "exact volume 2 pi * integral of |x| h(x) dx: " + std::string(mark) +
          Cell(table.exact.volume) +
          (table.exactVolumeName.empty() ? "" : " = " + table.exactVolumeName) + "   surface: " +
          (table.exact.surfaceReached ? "" : "~") + Cell(table.exact.surface) +
          "   curved surface: " + (table.exact.surfaceReached ? "" : "~") +
          Cell(table.exact.curvedSurface) + "\n" + CurveSurfaceLines(table.curveSurfaces) + "\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-9s %12s %10s %-9s %12s %12s %12s %12s\n", "rule",
                "volume", "error", "bound", "outer walls", "inner walls", "drawn volume",
                "drawn error");
  text += line;
  for (const ShellRuleMeasures& row : table.rows) {
    std::snprintf(line, sizeof line, "%-9s %12s %10s %-9s %12s %12s %12s %12s\n",
                  ApproximationName(row.approximation), Cell(row.volume).c_str(),
                  FormatErrorPercent(row.volume, table.exact.volume).c_str(),
                  BoundName(row.volumeBound), Cell(row.outerWallArea).c_str(),
                  Cell(row.innerWallArea).c_str(), Cell(row.drawnVolume).c_str(),
                  FormatErrorPercent(row.drawnVolume, table.exact.volume).c_str());
    text += line;
  }
  // The book's sums beside the shells' volumes: the picture is of the shells, whose volume is
  // pi (x1^2 - x0^2) h each, where a book writes 2 pi x h(x) dx at a point of the slice.
  text += "\nthe book's sums, beside the shells' volumes pi (x1^2 - x0^2) h the picture shows:\n";
  for (const ShellRuleMeasures& row : table.rows) {
    std::snprintf(line, sizeof line, "%-9s %12s %10s  %s %s\n",
                  ApproximationName(row.approximation), Cell(row.bookVolume).c_str(),
                  FormatErrorPercent(row.bookVolume, table.exact.volume).c_str(),
                  RuleOf(row.approximation).bookSumName, RuleOf(row.approximation).bookSumTerm);
    text += line;
  }
  text += "\nsurfaces: the tops against the curved surface, the steps between shells, the whole "
          "boundary\n";
  std::snprintf(line, sizeof line, "%-9s %12s %10s %12s %12s %10s %s\n", "rule", "tops",
                "error", "steps", "area", "error", "bound");
  text += line;
  for (const ShellRuleMeasures& row : table.rows) {
    const ShellBoundary& b = row.boundary;
    std::snprintf(line, sizeof line, "%-9s %12s %10s %12s %12s %10s %s\n",
                  ApproximationName(row.approximation), Cell(b.sides).c_str(),
                  FormatErrorPercent(b.sides, table.exact.curvedSurface).c_str(),
                  Cell(b.steps).c_str(), Cell(b.area).c_str(),
                  FormatErrorPercent(b.area, table.exact.surface).c_str(),
                  BoundName(AreaBound(b.area, table.exact.surface)));
    text += line;
  }
  text += IntegralBlock(
      table.profile, table.approximation, table.shells, table.exactVolumeName,
      std::string(mark) + Cell(table.exact.volume),
      ShellCellText(table, TableRow::Ideal, table.approximation, kVolumeColumn),
      BookSumDecimal(table));
  return text;
}

std::vector<std::vector<std::string>> ShellLedgerRows(const ShellTable& table,
                                                      const std::string& region) {
  const std::int16_t approximation = table.approximation;
  std::vector<std::vector<std::string>> rows = {
      {"region", "axis", "approximation", "shells", "sectors"},
      {region, "y", ApproximationName(approximation), std::to_string(table.shells),
       std::to_string(table.sectors)},
      {},
      {"shell", "x0", "x1", "inner radius", "outer radius", "height rule", "height at inner radius",
       "height at outer radius", "volume term", "running volume",
       std::string("book's ") + RuleOf(approximation).bookSumName + " term"}};
  Shell shells[kMaxPieces];
  ApproximationShells(approximation, table.shells, shells);
  const std::string rule = HeightRule(approximation);
  double running = 0.0;
  for (int i = 0; i < table.shown; ++i) {
    const Shell& shell = shells[i];
    const double term = ShellVolume(shell);
    running += term;
    rows.push_back({std::to_string(i + 1), LedgerNumber(shell.x0), LedgerNumber(shell.x1),
                    LedgerNumber(shell.r0), LedgerNumber(shell.r1), rule,
                    LedgerNumber(shell.top0 - shell.bottom0),
                    LedgerNumber(shell.top1 - shell.bottom1), LedgerNumber(term),
                    LedgerNumber(running), LedgerNumber(BookTerm(approximation, shell))});
  }
  const ShellRuleMeasures& measured =
      table.rows[approximation >= 0 && approximation < kApproximationCount
                     ? approximation
                     : kMinimumApproximation];
  rows.push_back({"total", "", "", "", "", "", "", "", "", LedgerNumber(running),
                  LedgerNumber(measured.bookVolume)});
  rows.push_back({"exact", "", "", "", "", "", "", "", "", LedgerNumber(table.exact.volume), ""});
  if (!table.exactVolumeName.empty()) {
    rows.push_back({kExactNameRow, "", "", "", "", "", "", "", "", table.exactVolumeName, ""});
  }
  // The surfaces, a small table of their own: the shells' solid's and the exact one's.
  const ShellBoundary& boundary = measured.boundary;
  rows.push_back({});
  rows.push_back({"surface", "shells", "exact"});
  rows.push_back({"curved surface (the shells' tops)", LedgerNumber(boundary.sides),
                  LedgerNumber(table.exact.curvedSurface)});
  rows.push_back({"steps between shells", LedgerNumber(boundary.steps), ""});
  rows.push_back({"whole boundary", LedgerNumber(boundary.area), LedgerNumber(table.exact.surface)});
  if (!table.exact.volumeReached || !table.exact.surfaceReached) {
    rows.push_back({"exact only near", table.exact.volumeReached ? "" : "volume",
                    table.exact.surfaceReached ? "" : "surfaces"});
  }
  for (std::vector<std::string>& row : CurveSurfaceRows(table.curveSurfaces)) {
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace measure
