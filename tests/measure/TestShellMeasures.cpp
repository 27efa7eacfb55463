// The measures of shells about the y axis: the exact volume and surface, every rule's bound, the
// walls' areas and the drawn sections, checked on regions whose values are known by hand; and
// while the growth runs, the measures are those of the shells it has added.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "measure/ShellMeasures.h"
#include "measure/Table.h"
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
  // The same tube left of the axis keeps both its walls, the outer one now at x = a.
  SelectShells("1", "", "-2", "-1", 2, 6);
  EXPECT_NEAR(measure::MeasureCurrentShells().exact.surface, 12.0 * pi, 1e-10);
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
  ASSERT_EQ(rows.size(), 4u + 2u + 3u);
  EXPECT_EQ(rows.back().back(), "pi / 6");
  EXPECT_EQ(rows[5][0], "2");
  EXPECT_EQ(rows[5][2], "0.5");
  EXPECT_NE(measure::ShellCaptionText(table, "the region").find("2 of 4 shells: V = 0.159534"),
            std::string::npos)
      << measure::ShellCaptionText(table, "the region");
}

}  // namespace
