// The measures of shells about the y axis: the exact volume and surface, every rule's bound, the
// walls' areas and the drawn sections, checked on regions whose values are known by hand; and
// while the growth runs, the measures are those of the shells it has added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>

#include "measure/Ledger.h"
#include "measure/IntegralText.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Shells.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

constexpr double pi = std::numbers::pi;

class ShellMeasures : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
  void TearDown() override {
    ClearTypedProfile();
    viewSettings = StartViewSettings();
  }

  static void SelectShells(const char* outer, const char* inner, const char* from, const char* to,
                           int shells, int sectors) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false, RevolutionAxis::kY);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    viewSettings.profile = kTypedProfile;
    viewSettings.cylinders = viewSettings.targetCylinders = static_cast<std::int16_t>(shells);
    viewSettings.sectors = static_cast<std::int16_t>(sectors);
  }
};

// The worked check, 2 pi * integral of x (x - x^2) over [0, 1] = pi / 6, and the surface: the
// top swept by the parabola, 2 pi * integral of x sqrt(1 + (1 - 2x)^2), which with u = 1 - 2x is
// (pi / 2) * integral of (1 - u) sqrt(1 + u^2) over [-1, 1] / 2 = (pi / 2) (sqrt 2 + asinh 1),
// and the base pi. A region
// between two curves, sqrt(x) over x / 2 on [1, 4]: V = 2 pi [2/5 x^(5/2) - x^3 / 6] = 3.8 pi.
TEST_F(ShellMeasures, ExactVolumesAsWorkedByHand) {
  SelectShells("x - x^2", "", "0", "1", 4, 7);
  const measure::ShellExact parabola = measure::CurrentShellExact();
  EXPECT_NEAR(parabola.volume, pi / 6.0, 1e-13);
  EXPECT_TRUE(parabola.volumeReached);
  const double top = pi / 2.0 * (std::sqrt(2.0) + std::asinh(1.0));
  EXPECT_NEAR(parabola.surface, top + pi, 1e-9);
  EXPECT_TRUE(parabola.surfaceReached);
  SelectShells("sqrt(x)", "x/2", "1", "4", 4, 7);
  EXPECT_NEAR(measure::CurrentShellExact().volume, 3.8 * pi, 1e-12);
}

// y = 1 on [1, 2] in 2 shells: a tube. Every rule holds pi (4 - 1), the walls at 1.5 and 2 (outer)
// and at 1 and 1.5 (inner) are 2 pi (1.5 + 2) and 2 pi (1 + 1.5), and the exact solid's surface
// is its top and base, 3 pi each, and its walls, 4 pi and 2 pi. The drawn sections, hexagons,
// hold (3 sqrt 3 / 2) / pi of the circle's area and 6 / (2 pi) of its perimeter.
TEST_F(ShellMeasures, TheWallsOfATubeAndItsDrawnSections) {
  SelectShells("1", "", "1", "2", 2, 6);
  const measure::ShellTable table = measure::MeasureCurrentShells();
  EXPECT_NEAR(table.exact.surface, 12.0 * pi, 1e-10);
  for (const measure::ShellRuleMeasures& row : table.rows) {
    SCOPED_TRACE(row.approximation);
    EXPECT_NEAR(row.volume, 3.0 * pi, 1e-12);
    EXPECT_EQ(row.volumeBound, measure::Bound::Coincides);
    EXPECT_NEAR(row.outerWallArea, 7.0 * pi, 1e-12);
    EXPECT_NEAR(row.innerWallArea, 5.0 * pi, 1e-12);
    EXPECT_NEAR(row.drawnVolume, 3.0 * pi * (3.0 * std::sqrt(3.0) / 2.0) / pi, 1e-6);
    EXPECT_NEAR(row.drawnOuterWallArea, 7.0 * pi * 3.0 / pi, 1e-12);
  }
  // Its solid's boundary is the exact one, every rule; drawn, the rings take the hexagon's share
  // of the area and the walls of the perimeter.
  for (const measure::ShellRuleMeasures& row : table.rows) {
    EXPECT_NEAR(row.boundary.area, 12.0 * pi, 1e-12) << row.approximation;
    EXPECT_NEAR(row.boundary.sides, 3.0 * pi, 1e-12) << row.approximation;
    EXPECT_NEAR(row.drawnBoundary.area, 6.0 * 3.0 * std::sqrt(3.0) / 2.0 + 6.0 * pi * 3.0 / pi,
                1e-12)
        << row.approximation;
  }
  EXPECT_EQ(measure::ShellCellText(table, measure::TableRow::Ideal, 0, measure::kAreaBoundColumn),
            "coincides");
  // The same tube left of the axis keeps both its walls, the outer one now at x = a.
  SelectShells("1", "", "-2", "-1", 2, 6);
  EXPECT_NEAR(measure::MeasureCurrentShells().exact.surface, 12.0 * pi, 1e-10);
}

// sqrt(1 + x^3) on [0, 1] in 5 shells: the book's left and right sums take 2 pi x h(x) dx at
// the slices' left and right ends, 2.83842 and 4.61557, while the shells drawn of those heights
// hold pi (x1^2 - x0^2) h, 3.51296 and 3.88898; at the middles the two agree. Each is worked
// here from the curve alone.
TEST_F(ShellMeasures, TheBooksSumsBesideTheShellsDrawn) {
  SelectShells("sqrt(1 + x^3)", "", "0", "1", 5, 7);
  const measure::ShellTable table = measure::MeasureCurrentShells();
  const auto h = [](double x) { return std::sqrt(1.0 + x * x * x); };
  double left = 0.0;
  double right = 0.0;
  double leftShells = 0.0;
  double rightShells = 0.0;
  double middle = 0.0;
  for (int i = 0; i < 5; ++i) {
    const double x0 = 0.2 * i;
    const double x1 = 0.2 * (i + 1);
    const double m = (x0 + x1) / 2.0;
    left += 2.0 * pi * x0 * h(x0) * 0.2;
    right += 2.0 * pi * x1 * h(x1) * 0.2;
    leftShells += pi * (x1 * x1 - x0 * x0) * h(x0);
    rightShells += pi * (x1 * x1 - x0 * x0) * h(x1);
    middle += 2.0 * pi * m * h(m) * 0.2;
  }
  const auto& rows = table.rows;
  EXPECT_NEAR(rows[kLeftSum].bookVolume, left, 1e-12);
  EXPECT_NEAR(rows[kRightSum].bookVolume, right, 1e-12);
  EXPECT_NEAR(rows[kLeftSum].volume, leftShells, 1e-12);
  EXPECT_NEAR(rows[kRightSum].volume, rightShells, 1e-12);
  EXPECT_NEAR(rows[kMidpointSum].bookVolume, middle, 1e-12);
  EXPECT_NEAR(rows[kMidpointSum].volume, middle, 1e-12);
  EXPECT_EQ(measure::FormatValue(rows[kLeftSum].bookVolume), "2.83842");
  EXPECT_EQ(measure::FormatValue(rows[kRightSum].bookVolume), "4.61557");
  // The sum line says which of the two the picture is.
  viewSettings.approximation = kLeftSum;
  const measure::ShellTable shown = measure::MeasureCurrentShells();
  EXPECT_EQ(measure::BookSumDecimal(shown), "2.83842");
  const std::string sum = measure::DrawnSumLine(
      kTypedProfile, kLeftSum, shown.shells,
      measure::ShellCellText(shown, measure::TableRow::Ideal, kLeftSum, measure::kVolumeColumn),
      measure::BookSumDecimal(shown));
  EXPECT_NE(sum.find("of pi (x1^2 - x0^2) h = 3.51296, "), std::string::npos) << sum;
  EXPECT_NE(sum.find("the book's left sum of 2 pi x0 h(x0) dx = 2.83842"), std::string::npos) << sum;
}

// The surfaces: y = x^2 on [0, 2] sweeps the curved surface a book asks for,
// 2 pi * integral of x sqrt(1 + 4x^2) = (pi / 6) (17^(3/2) - 1) = 36.17690, and its solid's
// whole boundary adds the base, 4 pi, and the outer wall at x = 2 of height 4, 16 pi. The solid
// of shells is measured by its tops, its steps and its whole boundary, worked by hand: y = x on
// [0, 2] in 2 shells by the right sum stands 1 and 2 high, its tops 4 pi, one step 2 pi at
// radius 1, its base 4 pi and its outer wall 8 pi; by the left sum the shell at the axis has no
// height and the other is a tube of 3 pi top and base and walls 4 pi and 2 pi.
TEST_F(ShellMeasures, TheCurvedSurfaceTheWholeBoundaryAndTheShellsFaces) {
  SelectShells("x^2", "", "0", "2", 5, 7);
  const measure::ShellExact parabola = measure::CurrentShellExact();
  const double curved = pi / 6.0 * (std::pow(17.0, 1.5) - 1.0);
  EXPECT_NEAR(parabola.curvedSurface, curved, 1e-7);
  EXPECT_NEAR(parabola.surface, curved + 4.0 * pi + 16.0 * pi, 1e-7);

  SelectShells("x", "", "0", "2", 2, 6);
  const struct {
    std::int16_t rule;
    double sides;
    double steps;
    double area;
  } cases[] = {
      {kRightSum, 4.0 * pi, 2.0 * pi, 18.0 * pi},
      {kLeftSum, 3.0 * pi, 0.0, 12.0 * pi},
  };
  const measure::ShellTable table = measure::MeasureCurrentShells();
  for (const auto& c : cases) {
    const measure::ShellBoundary& boundary = table.rows[c.rule].boundary;
    EXPECT_NEAR(boundary.sides, c.sides, 1e-12) << c.rule;
    EXPECT_NEAR(boundary.steps, c.steps, 1e-12) << c.rule;
    EXPECT_NEAR(boundary.area, c.area, 1e-12) << c.rule;
  }
  // Every cell of the grid is filled, in the exact row the three it has.
  for (int column = 0; column < measure::kTableColumns; ++column) {
    EXPECT_NE(measure::ShellCellText(table, measure::TableRow::Ideal, kRightSum, column), "")
        << column;
    EXPECT_EQ(measure::ShellCellText(table, measure::TableRow::Exact, 0, column).empty(),
              !measure::HasCell(measure::TableRow::Exact, column))
        << column;
  }
}

// The shells as drawn, whose heptagons reach cos(pi / 7) of their circles between the corners:
// what their bound claims holds when looked at far more closely, every radius r of the shells
// standing at rho r for rho from cos(pi / 7) to 1. A tube's drawn inner wall stands in its hole
// and its outer wall inside the exact one: neither; most shells drawn are neither, their inner
// walls pulled in to where the region is lower.
TEST_F(ShellMeasures, TheDrawnShellsBoundHoldsOfTheirPolygons) {
  const double flats = std::cos(pi / 7.0);
  const struct {
    const char* outer;
    const char* from;
    const char* to;
  } regions[] = {{"x - x^2", "0", "1"}, {"1", "1", "2"}, {"sqrt(x)", "0", "4"}, {"1 - x", "0", "1"}};
  for (const auto& region : regions) {
    SelectShells(region.outer, "", region.from, region.to, 4, 7);
    const measure::ShellTable table = measure::MeasureCurrentShells();
    const double a = std::atof(region.from);
    const double b = std::atof(region.to);
    const auto exact = [&](double s) { return s < a || s > b ? 0.0 : RegionHeight(s); };
    for (int rule = 0; rule < kApproximationCount; ++rule) {
      SCOPED_TRACE(std::string(region.outer) + ", rule " + std::to_string(rule));
      Shell shells[kMaxPieces];
      ApproximationShells(static_cast<std::int16_t>(rule), 4, shells);
      const auto height = [&](double r) {
        for (const Shell& shell : shells) {
          if (&shell - shells < 4 && shell.r0 <= r && r <= shell.r1) {
            const double t = (r - shell.r0) / (shell.r1 - shell.r0);
            return (shell.top0 - shell.bottom0) * (1.0 - t) + (shell.top1 - shell.bottom1) * t;
          }
        }
        return 0.0;
      };
      bool inside = false;
      bool outside = false;
      for (int k = 0; k <= 256; ++k) {
        const double r = a + (b - a) * k / 256.0;
        // Along each direction its own rho: the shell of radius r stands at rho r.
        for (int j = 0; j <= 32; ++j) {
          const double rho = flats + (1.0 - flats) * j / 32.0;
          outside = outside || height(r) > exact(rho * r) + 1e-9;
          inside = inside || exact(r) > height(r / rho) + 1e-9;
        }
      }
      const measure::Bound claim = table.rows[rule].drawnVolumeBound;
      if (claim == measure::Bound::Lower) {
        EXPECT_FALSE(outside);
      } else if (claim == measure::Bound::Upper) {
        EXPECT_FALSE(inside);
      } else if (claim == measure::Bound::Neither) {
        EXPECT_TRUE(inside && outside);
      }
      if (std::string(region.outer) == "1") {
        EXPECT_EQ(claim, measure::Bound::Neither);
      }
      // A height that falls away from the axis stands lower still at rho r < r: the lower sum's
      // shells drawn stay inside.
      if (std::string(region.outer) == "1 - x" && rule == kLowerSum) {
        EXPECT_EQ(claim, measure::Bound::Lower);
      }
    }
  }
}

// The parabola is concave: its chords lie below it, and so do the smaller ends; the largest
// values over the slices lie above; the midpoints and the ends cross it.
TEST_F(ShellMeasures, EachRulesBoundAgainstTheCurve) {
  SelectShells("x - x^2", "", "0", "1", 4, 7);
  const measure::ShellTable table = measure::MeasureCurrentShells();
  const struct {
    std::int16_t rule;
    measure::Bound bound;
  } cases[] = {
      {kFrustumsApproximation, measure::Bound::Lower}, {kMinimumApproximation, measure::Bound::Lower},
      {kLowerSum, measure::Bound::Lower},              {kUpperSum, measure::Bound::Upper},
      {kMidpointSum, measure::Bound::Neither},         {kLeftSum, measure::Bound::Neither},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.rows[c.rule].volumeBound, c.bound) << c.rule;
  }
  EXPECT_NE(measure::FormatShellTable(table).find("Upper         0.687223     +31.25 upper"),
            std::string::npos)
      << measure::FormatShellTable(table);
}

// Growing toward 4 shells, the second step shows the 2 shells nearest the axis of the 4: the
// measures are theirs, the midpoint ones (pi / 2) (1/8 * 7/64 + 3/8 * 15/64) = 13 pi / 256, and
// the ledger has their 2 rows and the exact volume's name; the words say how many of how many.
TEST_F(ShellMeasures, WhileTheShellsGrowTheMeasuresAreThoseDrawn) {
  SelectShells("x - x^2", "", "0", "1", 2, 7);
  viewSettings.targetCylinders = 4;
  viewSettings.approximation = kMidpointSum;
  const measure::ShellTable table = measure::MeasureCurrentShells();
  EXPECT_EQ(table.shells, 4);
  EXPECT_EQ(table.shown, 2);
  EXPECT_NEAR(table.rows[kMidpointSum].volume, 13.0 * pi / 256.0, 1e-14);
  const auto rows = measure::ShellLedgerRows(table, "the region");
  // The state and the header, the two shells drawn, the totals and the exact volume with its
  // name, then the surfaces: a blank row, their header and three rows; then the curve's own
  // surface: a blank row, its header and one row.
  ASSERT_EQ(rows.size(), 4u + 2u + 3u + 5u + 3u);
  EXPECT_EQ(rows[8][0], measure::kExactNameRow);
  EXPECT_EQ(rows[8][9], "pi / 6");
  EXPECT_EQ(rows[5][0], "2");
  EXPECT_EQ(rows[5][2], "0.5");
  EXPECT_NE(measure::ShellCaptionText(table, "the region").find("2 of 4 shells: V = 0.159534"),
            std::string::npos)
      << measure::ShellCaptionText(table, "the region");
}

}  // namespace
