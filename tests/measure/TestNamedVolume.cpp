// The exact volume named as a book prints it: textbook exercises worked by hand, each against
// the quadrature's decimal; the regions whose volume has no proved name; and where the name is
// shown (the caption, the table, the ledger, the shells' state line).
#include <gtest/gtest.h>

#include <algorithm>

#include <numbers>
#include <string>
#include <vector>
#include <utility>

#include "MeasureFixture.h"
#include "measure/Caption.h"
#include "measure/Exact.h"
#include "measure/Ledger.h"
#include "measure/NamedVolume.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/AxisLine.h"
#include "model/CurvesInY.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr RevolutionAxis kX = RevolutionAxis::kX;
constexpr RevolutionAxis kY = RevolutionAxis::kY;

class NamedVolume : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }

  static void UseRegion(const char* outer, const char* inner, const char* from, const char* to,
                        RevolutionAxis axis, bool scaleToFit = false) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, scaleToFit, axis);
    ASSERT_TRUE(check.profile.has_value()) << outer << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
  }

  static double QuadratureVolume(RevolutionAxis axis) {
    return axis == kX ? measure::CurrentRegionMeasures().volume
                      : measure::CurrentShellExact().volume;
  }
};

struct Exercise {
  const char* name;
  const char* outer;
  const char* inner;
  const char* from;
  const char* to;
  RevolutionAxis axis;
  const char* book;  // as the book prints the answer
  double overPi;     // the same, worked by hand
};

TEST_F(NamedVolume, TextbookExercisesAsTheBookPrintsThem) {
  const Exercise exercises[] = {
      // pi * integral of x over [0, 4].
      {"paraboloid", "sqrt(x)", "", "0", "4", kX, "8 pi", 8.0},
      {"paraboloid with a root sign", "√x", "", "0", "4", kX, "8 pi", 8.0},
      // pi * integral of (x - x^4) over [0, 1] = pi (1/2 - 1/5).
      {"sqrt(x) over x^2", "sqrt(x)", "x^2", "0", "1", kX, "3 pi / 10", 0.3},
      // pi * integral of (x^2 - x^4) over [0, 1] = pi (1/3 - 1/5).
      {"x over x^2", "x", "x^2", "0", "1", kX, "2 pi / 15", 2.0 / 15.0},
      // pi * integral of 4 x^4 over [0, 2] = 4 pi 32 / 5.
      {"2x² on [0, 2]", "2x²", "", "0", "2", kX, "128 pi / 5", 128.0 / 5.0},
      // pi * integral of 0.25 x^2 over [0, 1.5] = pi 0.25 3.375 / 3: the decimals as typed.
      {"decimals", "0.5x", "", "0", "1.5", kX, "9 pi / 32", 9.0 / 32.0},
      // pi * integral of x^2 over [0, 1/2].
      {"a fraction as an end", "x", "", "0", "1/2", kX, "pi / 24", 1.0 / 24.0},
      // pi * integral of x^2 over [-1, 1].
      {"absolute value", "|x|", "", "-1", "1", kX, "2 pi / 3", 2.0 / 3.0},
      // pi * integral of x^2 (4 - x^2) over [0, 2] = pi (32/3 - 32/5).
      {"a product with a root", "x sqrt(4 - x^2)", "", "0", "2", kX, "64 pi / 15", 64.0 / 15.0},
      // pi * integral of x^3 over [0, 1].
      {"a half power", "x^(3/2)", "", "0", "1", kX, "pi / 4", 0.25},
      {"a sphere", "sqrt(1 - x^2)", "", "-1", "1", kX, "4 pi / 3", 4.0 / 3.0},
      // 2 pi * integral of x (x - x^2) over [0, 1] = 2 pi (1/3 - 1/4).
      {"shells under x - x^2", "x - x^2", "", "0", "1", kY, "pi / 6", 1.0 / 6.0},
      // 2 pi * integral of x x^2 over [0, 2].
      {"shells under x^2", "x^2", "", "0", "2", kY, "8 pi", 8.0},
      // 2 pi * integral of |x| x^2 over [-2, 0]: left of the axis.
      {"shells left of the axis", "x^2", "", "-2", "0", kY, "8 pi", 8.0},
      // 2 pi * integral of x (1 - x^2) over [0, 1]: f below the axis, |f| = 1 - x^2.
      {"shells below the x axis", "x^2 - 1", "", "0", "1", kY, "pi / 2", 0.5},
      // 2 pi * integral of x (2x - x^2) over [0, 2] = 2 pi (16/3 - 4).
      {"washer shells", "2x", "x^2", "0", "2", kY, "8 pi / 3", 8.0 / 3.0},
  };
  for (const Exercise& e : exercises) {
    UseRegion(e.outer, e.inner, e.from, e.to, e.axis);
    EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), e.book) << e.name;
    EXPECT_TRUE(RelativelyNear(QuadratureVolume(e.axis), e.overPi * pi, 1e-12)) << e.name;
  }
}

// About a line y = k the radii are the distances from it, the washers' outer one the curve
// farther from the line; about x = h the shells' radii are |x - h|: the exercises worked by hand.
TEST_F(NamedVolume, AboutALineTheRadiiAreTheDistancesFromIt) {
  const struct {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    char variable;
    const char* line;
    const char* label;
    const char* book;
    double overPi;
  } exercises[] = {
      // pi * integral of (x + 1)^2 - (x^2 + 1)^2 over [0, 1] = pi (1 - 1/3 - 1/5).
      {"x", "x^2", "0", "1", 'y', "-1", "y = x over y = x^2 from 0 to 1 about y = -1", "7 pi / 15",
       7.0 / 15.0},
      // Below the line the lower curve is outer: (2 - x^2)^2 - (2 - x)^2.
      {"x", "x^2", "", "", 'y', "2", "y = x over y = x^2 from 0 to 1 about y = 2", "8 pi / 15",
       8.0 / 15.0},
      // Disks between the curve and the line: pi * integral of (4 - x^2)^2 over [0, 2].
      {"x^2", "", "0", "2", 'y', "4", "y = x^2 from 0 to 2 about y = 4", "256 pi / 15", 256.0 / 15.0},
      // The same between the curve's crossings of the line, x = -2 and x = 2.
      {"x^2", "", "#1", "#2", 'y', "4", "y = x^2 from -2 to 2 about y = 4", "512 pi / 15",
       512.0 / 15.0},
      // 2 pi * integral of (x + 1)(x - x^2) over [0, 1] = 2 pi (1/2 - 1/4).
      {"x - x^2", "", "0", "1", 'x', "-1", "y = x - x^2 from 0 to 1 about x = -1", "pi / 2", 0.5},
      // 2 pi * integral of (2 - x)(x - x^2) over [0, 1], between the crossings.
      {"x", "x^2", "", "", 'x', "2", "y = x over y = x^2 from 0 to 1 about x = 2", "pi / 2", 0.5},
      // 2 pi * integral of (3 - x) x^2 over [0, 2] = 2 pi (8 - 4).
      {"x^2", "", "0", "2", 'x', "3", "y = x^2 from 0 to 2 about x = 3", "8 pi", 8.0},
  };
  for (const auto& e : exercises) {
    TypedProfileCheck check =
        e.variable == 'y' ? CheckRegionAboutLine(e.outer, e.inner, e.from, e.to, false, e.line)
                          : CheckRegionAboutVerticalLine(e.outer, e.inner, e.from, e.to, false, e.line);
    ASSERT_TRUE(check.profile.has_value()) << e.label << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    EXPECT_EQ(ProfileLabel(kTypedProfile), e.label);
    EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), e.book) << e.label;
    EXPECT_TRUE(RelativelyNear(QuadratureVolume(e.variable == 'y' ? kX : kY), e.overPi * pi, 1e-12))
        << e.label;
  }
}

// A line typed as a formula whose value no double is (pi/4, sqrt(2), e): the region between
// y = x and y = x^2, bounded by its crossings 0 and 1, is proved on its own curves, so their
// contacts there stay exact; only the side of the line uses the line's enclosure. Worked by hand:
// washers about y = k below the region pi (2/15 - k/3), above it pi (k/3 - 2/15); shells about
// x = h right of it pi (h/3 - 1/6), left of it pi (1/6 - h/3). A line through the region is
// refused where it crosses, in the person's own x.
TEST_F(NamedVolume, AboutALineTypedAsAFormula) {
  const double root2 = std::numbers::sqrt2;
  const double e = std::numbers::e;
  const struct {
    char variable;
    const char* line;
    double overPi;        // 0 where refused
    const char* refusal;  // the message, where refused
  } lines[] = {
      {'y', "-pi/4", 2.0 / 15.0 + pi / 12.0, ""},
      {'y', "-sqrt(2)", 2.0 / 15.0 + root2 / 3.0, ""},
      {'y', "sqrt(2)", root2 / 3.0 - 2.0 / 15.0, ""},
      {'y', "e", e / 3.0 - 2.0 / 15.0, ""},
      {'y', "sqrt(2)/2", 0.0,
       "f(x): about y = sqrt(2)/2 the region must lie on one side of the line, its radii finite, "
       "and that could not be shown: f(x) is above the line at x = 0.707; the region must stay "
       "on one side of it"},
      {'x', "pi/2", pi / 6.0 - 1.0 / 6.0, ""},
      {'x', "-pi/4", 1.0 / 6.0 + pi / 12.0, ""},
      {'x', "sqrt(2)", root2 / 3.0 - 1.0 / 6.0, ""},
      {'x', "e", e / 3.0 - 1.0 / 6.0, ""},
      // On the line, where the region ends, and a hair inside it.
      {'x', "1", 1.0 / 6.0, ""},
      {'x', "1 - 1e-17", 0.0,
       "axis: about x = 1 - 1e-17 the region must lie on one side of the line (a >= 1 - 1e-17 or "
       "b <= 1 - 1e-17), but it runs from x = 0 to x = 1"},
      {'x', "pi/4", 0.0,
       "axis: about x = pi/4 the region must lie on one side of the line (a >= pi/4 or "
       "b <= pi/4), but it runs from x = 0 to x = 1"},
  };
  for (const auto& l : lines) {
    TypedProfileCheck check =
        l.variable == 'y' ? CheckRegionAboutLine("x", "x^2", "", "", false, l.line)
                          : CheckRegionAboutVerticalLine("x", "x^2", "", "", false, l.line);
    const std::string name = std::string(1, l.variable) + " = " + l.line;
    if (l.overPi == 0.0) {
      EXPECT_FALSE(check.profile.has_value()) << name;
      EXPECT_EQ(check.message, l.refusal) << name;
      continue;
    }
    ASSERT_TRUE(check.profile.has_value()) << name << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    EXPECT_TRUE(RelativelyNear(QuadratureVolume(l.variable == 'y' ? kX : kY), l.overPi * pi, 1e-12))
        << name;
  }
}

// The same solid described both ways, by curves in x and by curves in y, has the same exact
// volume: disks and shells about either axis.
TEST_F(NamedVolume, TheSameSolidDescribedBothWays) {
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    char variable;
    RevolutionAxis axis;  // as the book names it
    const char* label;
  } descriptions[] = {
      // The paraboloid: disks under y = sqrt(x), or shells between x = y^2 and x = 4.
      {"disks in x", "sqrt(x)", "", "0", "4", 'x', kX, "y = sqrt(x) from 0 to 4"},
      {"shells in y", "4", "y^2", "0", "2", 'y', kX, "x = 4 over x = y^2 from 0 to 2 about the x axis"},
      // The bowl: shells under y = x^2 about the y axis, or washers between x = 2 and x = sqrt(y).
      {"shells in x", "x^2", "", "0", "2", 'x', kY, "y = x^2 from 0 to 2 about the y axis"},
      {"washers in y", "2", "sqrt(y)", "0", "4", 'y', kY,
       "x = 2 over x = sqrt(y) from 0 to 4 about the y axis"},
  };
  for (const auto& d : descriptions) {
    TypedProfileCheck check =
        d.variable == 'x' ? CheckTypedRegion(d.outer, d.inner, d.from, d.to, false, d.axis)
                          : CheckRegionInY(d.outer, d.inner, d.from, d.to, false, d.axis);
    ASSERT_TRUE(check.profile.has_value()) << d.name << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    EXPECT_EQ(ProfileLabel(kTypedProfile), d.label);
    EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), "8 pi") << d.name;
    EXPECT_TRUE(RelativelyNear(QuadratureVolume(CurrentTypedProfile()->Axis()), 8.0 * pi, 1e-12))
        << d.name;
  }
  // About lines: x = y over x = y^2 between their crossings, washers about x = -1 and shells
  // about y = 2, the solids of y = x over y = x^2 about y = -1 (pi (2/15 + 1/3) = 7 pi / 15) and
  // about x = 2 (pi (2/3 - 1/6) = pi / 2).
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* axis;
    char variable;
    const char* named;
    double overPi;
  } aboutLines[] = {
      {"washers in x", "x", "x^2", "y = -1", 'x', "7 pi / 15", 7.0 / 15.0},
      {"washers in y", "y", "y^2", "x = -1", 'y', "7 pi / 15", 7.0 / 15.0},
      {"shells in x", "x", "x^2", "x = 2", 'x', "pi / 2", 0.5},
      {"shells in y", "y", "y^2", "y = 2", 'y', "pi / 2", 0.5},
  };
  for (const auto& d : aboutLines) {
    TypedProfileCheck check =
        CheckRegionAboutAxis(d.outer, d.inner, "", "", false, d.axis, d.variable);
    ASSERT_TRUE(check.profile.has_value()) << d.name << ": " << check.message;
    EXPECT_EQ(check.profile->AxisLine(), d.axis) << d.name;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), d.named) << d.name;
    EXPECT_TRUE(RelativelyNear(QuadratureVolume(CurrentTypedProfile()->Axis()), d.overPi * pi,
                               1e-12))
        << d.name;
  }
  // A line the region in y reaches across, said in y.
  EXPECT_EQ(CheckRegionAboutAxis("y", "y^2", "", "", false, "x = 1/2", 'y').message.rfind(
                "f(y): about x = 1/2 the region must lie on one side of the line", 0),
            0u);
  // A text in y with x in it, and a message said in y.
  EXPECT_EQ(CheckRegionInY("x + y", "", "0", "1", false, kY).message,
            "f(y): x at character 1: the curves are in y, x = f(y)");
  EXPECT_EQ(CheckRegionInY("y", "", "-1", "1", false, kX).message,
            "a: about the x axis the region must lie on one side of it (a >= 0 or b <= 0), but it "
            "runs from y = -1 to y = 1");
}

// Where any part has no exact form, or |f| cannot be shown to be f or -f, there is no name.
TEST_F(NamedVolume, NoNameWhereNoneIsProved) {
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    RevolutionAxis axis;
  } regions[] = {
      {"a sine", "sin(x)", "", "0", "pi", kX},
      {"an end of pi", "x", "", "0", "pi", kX},
      {"pi in the curve", "pi x", "", "0", "1", kX},
      {"a cube root", "x^(1/3)", "", "0", "1", kX},
      {"two roots summed", "sqrt(x) + sqrt(x + 1)", "", "0", "1", kX},
      {"a negative power", "x^-1", "", "1", "2", kX},
      {"a root in shells", "sqrt(x)", "", "0", "4", kY},
      {"a curve across the axis in shells", "x - 1", "", "0", "2", kY},
      {"min", "min(x, 1)", "", "0", "2", kX},
      // Between the crossings 0.1 and 1: no double is 0.1, so the end is only near it, even
      // where its shortest decimal reads "0.1".
      {"an end near a crossing", "10x^2 - 11x + 1", "", "", "", kX},
  };
  for (const auto& r : regions) {
    UseRegion(r.outer, r.inner, r.from, r.to, r.axis);
    EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), "") << r.name;
  }
  // Scaled to fit, the values measured are no longer the ones typed.
  UseRegion("2x", "", "0", "1", kX, /*scaleToFit*/ true);
  EXPECT_EQ(measure::NamedExactVolume(kTypedProfile), "");
  // A built-in profile keeps its decimal.
  UseProfile(2);
  EXPECT_EQ(measure::NamedExactVolume(2), "");
}

TEST_F(NamedVolume, MultiplesOfPiInTheWordsOfABook) {
  const struct {
    Rational multiple;
    const char* text;
  } cases[] = {
      {Rational(0), "0"},
      {Rational(1), "pi"},
      {Rational(8), "8 pi"},
      {Rational(3, 10), "3 pi / 10"},
      {Rational(1, 6), "pi / 6"},
      {Rational(-2), "-2 pi"},
      {Rational(1, 999999999999), "pi / 999999999999"},
      {Rational(1, 1000000000000), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measure::PiMultipleText(c.multiple), c.text) << c.multiple;
  }
}

// The name stands beside the decimal wherever the exact volume is shown.
TEST_F(NamedVolume, ShownBesideTheDecimal) {
  UseRegion("sqrt(x)", "", "0", "4", kX);
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_NE(measure::CaptionText(table).find(", exact 8 pi = 25.1327 ("), std::string::npos)
      << measure::CaptionText(table);
  EXPECT_NE(measure::FormatTable(table).find("\nthe exact volume: 8 pi = 25.1327\n"),
            std::string::npos)
      << measure::FormatTable(table);
  const auto rows = measure::LedgerRows(measure::BuildLedger(table));
  const auto nameRow = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
    return !row.empty() && row.front() == measure::kExactNameRow;
  });
  ASSERT_NE(nameRow, rows.end());
  // Under the running volume, as the exact volume's decimal above it.
  const std::vector<std::string>& header = rows[3];
  const auto volumeColumn = static_cast<std::size_t>(
      std::find(header.begin(), header.end(), "running volume") - header.begin());
  ASSERT_LT(volumeColumn, header.size());
  EXPECT_EQ((*nameRow)[volumeColumn], "8 pi");

  UseRegion("x - x^2", "", "0", "1", kY);
  const measure::ShellTable shells = measure::MeasureCurrentShells();
  EXPECT_NE(measure::ShellCaptionText(shells, "r").find(", exact pi / 6 = 0.523599 ("),
            std::string::npos)
      << measure::ShellCaptionText(shells, "r");
  EXPECT_NE(measure::ShellStateText(shells, "r").find(" Exact volume pi / 6."), std::string::npos);
  const auto shellRows = measure::ShellLedgerRows(shells, "r");
  const auto named = std::find_if(shellRows.begin(), shellRows.end(), [](const auto& row) {
    return !row.empty() && row.front() == measure::kExactNameRow;
  });
  ASSERT_NE(named, shellRows.end());
  EXPECT_EQ((*named)[9], "pi / 6");  // under the running volume

  // Without a name, the decimal alone, as before.
  UseRegion("sin(x)", "", "0", "pi", kX);
  const measure::MeasureTable sine = measure::MeasureCurrentState();
  EXPECT_NE(measure::CaptionText(sine).find(", exact 4.93480 ("), std::string::npos)
      << measure::CaptionText(sine);
  const auto sineRows = measure::LedgerRows(measure::BuildLedger(sine));
  EXPECT_EQ(std::find_if(sineRows.begin(), sineRows.end(),
                         [](const auto& row) {
                           return !row.empty() && row.front() == measure::kExactNameRow;
                         }),
            sineRows.end());
}

}  // namespace
