// The measures of regions in the problem's units: textbook volumes by hand, the approximations'
// volumes of disks and washers, and the exported solid of a washer, closed and as large as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "MeasureFixture.h"
#include "export/Solid.h"
#include "measure/Approximations.h"
#include "measure/Exact.h"
#include "measure/Ledger.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Pieces.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"

namespace {

constexpr double pi = std::numbers::pi;

class RegionMeasures : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }

  static void UseRegion(const char* outer, const char* inner, const char* from, const char* to) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false);
    ASSERT_TRUE(check.profile.has_value()) << outer << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
  }
};

struct ExactCase {
  const char* name;
  const char* outer;
  const char* inner;
  const char* from;
  const char* to;
  double volume;
  double outerSide;
  double innerSide;  // NaN: not checked
};

TEST_F(RegionMeasures, ExactMeasuresOfTextbookRegions) {
  const double unchecked = std::nan("");
  const ExactCase cases[] = {
      // pi * integral of x over [0, 4]; the side by the closed form of the paraboloid.
      {"paraboloid", "sqrt(x)", "", "0", "4", 8.0 * pi, pi / 6.0 * (std::pow(17.0, 1.5) - 1.0),
       0.0},
      // pi * integral of (x^2 - x^4) over [0, 1].
      {"x over x^2", "x", "x^2", "0", "1", 2.0 * pi / 15.0, pi * std::sqrt(2.0), unchecked},
      // pi * integral of (x - x^4) over [0, 1]; the inner side is the paraboloid's of x^2.
      {"sqrt(x) over x^2", "sqrt(x)", "x^2", "0", "1", 3.0 * pi / 10.0,
       pi / 6.0 * (std::pow(5.0, 1.5) - 1.0), unchecked},
      {"tube", "2", "1", "0", "3", 9.0 * pi, 12.0 * pi, 6.0 * pi},
      {"shifted cone", "x", "", "1", "2", 7.0 * pi / 3.0, 3.0 * std::sqrt(2.0) * pi, 0.0},
      {"sine on [0, pi]", "sin(x)", "", "0", "pi", pi * pi / 2.0, unchecked, 0.0},
  };
  for (const ExactCase& c : cases) {
    UseRegion(c.outer, c.inner, c.from, c.to);
    const measure::RegionMeasures exact = measure::CurrentRegionMeasures();
    EXPECT_TRUE(RelativelyNear(exact.volume, c.volume, 1e-10)) << c.name;
    if (!std::isnan(c.outerSide)) {
      EXPECT_TRUE(RelativelyNear(exact.outerSideArea, c.outerSide, 1e-9)) << c.name;
    }
    if (!std::isnan(c.innerSide)) {
      EXPECT_NEAR(exact.innerSideArea, c.innerSide, 1e-9 * c.volume) << c.name;
    }
    EXPECT_EQ(measure::ExactMeasuresOf(kTypedProfile).volume, exact.volume) << c.name;
  }
}

struct RuleCase {
  const char* name;
  const char* outer;
  const char* inner;
  const char* from;
  const char* to;
  std::int16_t approximation;
  int cylinders;
  double volume;
};

// Volumes worked by hand from the radii at the piece ends: sqrt(x) on [0, 4] in two pieces has
// radii 0, sqrt 2 and 2; x over x^2 on [0, 1] in two pieces has outer radii 0, 1/2, 1 and inner
// 0, 1/4, 1.
TEST_F(RegionMeasures, ApproximationsOfDisksAndWashers) {
  const double root2 = std::sqrt(2.0);
  const RuleCase cases[] = {
      {"disks, frustums", "sqrt(x)", "", "0", "4", 0, 2, 2.0 * pi / 3.0 * (8.0 + 2.0 * root2)},
      {"disks, centered", "sqrt(x)", "", "0", "4", 1, 2,
       2.0 * pi * (0.5 + std::pow((root2 + 2.0) / 2.0, 2))},
      {"disks, minimum", "sqrt(x)", "", "0", "4", 2, 2, 4.0 * pi},
      {"washers, frustums", "x", "x^2", "0", "1", 0, 2,
       pi / 6.0 * ((0.25 - 0.0625) + (1.75 - 1.3125))},
      {"washers, centered", "x", "x^2", "0", "1", 1, 2,
       pi / 2.0 * ((0.0625 - 0.125 * 0.125) + (0.5625 - 0.625 * 0.625))},
      {"washers, minimum", "x", "x^2", "0", "1", 2, 2, pi / 2.0 * (0.25 - 0.0625)},
      {"tube, every rule exact", "2", "1", "0", "3", 1, 5, 9.0 * pi},
      // y = x on [0, 1] in two slices of width 1/2: left radii 0 and 1/2, right 1/2 and 1,
      // midpoint 1/4 and 3/4; x rises, so the lower sum is the left one and the upper the right.
      // Left pi/2 (0 + 1/4) = pi/8, right pi/2 (1/4 + 1) = 5 pi/8, midpoint
      // pi/2 (1/16 + 9/16) = 5 pi/16.
      {"disks, left", "x", "", "0", "1", kLeftSum, 2, pi / 8.0},
      {"disks, right", "x", "", "0", "1", kRightSum, 2, 5.0 * pi / 8.0},
      {"disks, midpoint", "x", "", "0", "1", kMidpointSum, 2, 5.0 * pi / 16.0},
      {"disks, lower", "x", "", "0", "1", kLowerSum, 2, pi / 8.0},
      {"disks, upper", "x", "", "0", "1", kUpperSum, 2, 5.0 * pi / 8.0},
      // sin(pi x) on [0, 1] in one slice: 0 at both ends, 1 at the middle. The upper radius is
      // the 1 between the ends, the lower one 0: volumes pi and 0.
      {"one hump, upper", "sin(pi x)", "", "0", "1", kUpperSum, 1, pi},
      {"one hump, midpoint", "sin(pi x)", "", "0", "1", kMidpointSum, 1, pi},
      // 2 - sin(pi x): 2 at the ends, 1 at the middle; the lower radius is that 1.
      {"one dip, lower", "2 - sin(pi x)", "", "0", "1", kLowerSum, 1, pi},
      {"one dip, upper", "2 - sin(pi x)", "", "0", "1", kUpperSum, 1, 4.0 * pi},
      // (x - 1/100)^2 + 1 falls for a hundredth of the slice before it rises: the best sample
      // is the end x = 0 (radius 1.0001), but the lower radius is the 1 just inside it.
      {"dip beside an end, lower", "(x - 1/100)^2 + 1", "", "0", "1", kLowerSum, 1, pi},
      // x over x^2 in two slices: f^2 - g^2 is 0 at x = 0 and 1, 1/4 - 1/16 = 3/16 at 1/2, so
      // left and right both give pi/2 x 3/16 = 3 pi/32. At the middles 1/4 and 3/4:
      // (1/16 - 1/256) + (9/16 - 81/256) = 78/256, times pi/2: 39 pi/256.
      {"washers, left", "x", "x^2", "0", "1", kLeftSum, 2, 3.0 * pi / 32.0},
      {"washers, right", "x", "x^2", "0", "1", kRightSum, 2, 3.0 * pi / 32.0},
      {"washers, midpoint", "x", "x^2", "0", "1", kMidpointSum, 2, 39.0 * pi / 256.0},
      // Upper: the largest outer radius (1/2, 1) around the smallest hole (0, 1/4):
      // pi/2 (1/4 + 15/16) = 19 pi/32. Lower: the smallest outer radius (0, 1/2) around the
      // largest hole (1/4, 1) holds nothing in either slice, not less than nothing.
      {"washers, upper", "x", "x^2", "0", "1", kUpperSum, 2, 19.0 * pi / 32.0},
      {"washers, lower, curves too close", "x", "x^2", "0", "1", kLowerSum, 2, 0.0},
      // 2 over x in two slices: lower holes 1/2 and 1, 4 - 1/4 + 4 - 1 = 27/4, times pi/2;
      // upper holes 0 and 1/2, 4 + 4 - 1/4 = 31/4, times pi/2.
      {"washers, lower", "2", "x", "0", "1", kLowerSum, 2, 27.0 * pi / 8.0},
      {"washers, upper, constant outer", "2", "x", "0", "1", kUpperSum, 2, 31.0 * pi / 8.0},
  };
  for (const RuleCase& c : cases) {
    UseRegion(c.outer, c.inner, c.from, c.to);
    const measure::ApproximationMeasures measures =
        measure::MeasureApproximation(c.approximation, c.cylinders, 8);
    if (c.volume == 0.0) {
      EXPECT_EQ(measures.ideal.volume, 0.0) << c.name;
    } else {
      EXPECT_TRUE(RelativelyNear(measures.ideal.volume, c.volume, 1e-12)) << c.name;
    }
    // The ledger's cylinders add up to the same volume, holes taken out.
    viewSettings.approximation = c.approximation;
    viewSettings.cylinders = static_cast<std::int16_t>(c.cylinders);
    EXPECT_NEAR(measure::BuildLedger(measure::MeasureCurrentState()).totalVolume, c.volume,
                1e-12 * c.volume)
        << c.name;
  }
  // The tube's sides and steps: both walls' sides, no steps, and an exact solid.
  UseRegion("2", "1", "0", "3");
  const measure::ApproximationMeasures tube = measure::MeasureApproximation(1, 5, 8);
  EXPECT_TRUE(RelativelyNear(tube.ideal.sideArea, 18.0 * pi, 1e-12));
  EXPECT_EQ(tube.ideal.stepArea, 0.0);
  EXPECT_EQ(tube.volumeBound, measure::Bound::Coincides);
  // Minimum washers of x over x^2: the outer radius is never above x, but the hole is not
  // always narrower than x^2, so the sum is neither a lower nor an upper one.
  UseRegion("x", "x^2", "0", "1");
  EXPECT_EQ(measure::MeasureApproximation(2, 4, 8).volumeBound, measure::Bound::Neither);
  // The lower and upper sums are what they are named, washers included; the left sum of a
  // rising curve is a lower one too, the midpoint sum of a curved one neither.
  for (const char* inner : {"", "x/4"}) {
    UseRegion("2 + sin(3x)", inner, "0", "2");
    EXPECT_EQ(measure::MeasureApproximation(kLowerSum, 7, 8).volumeBound, measure::Bound::Lower)
        << inner;
    EXPECT_EQ(measure::MeasureApproximation(kUpperSum, 7, 8).volumeBound, measure::Bound::Upper)
        << inner;
  }
  UseRegion("sqrt(x)", "", "0", "4");
  EXPECT_EQ(measure::MeasureApproximation(kLeftSum, 5, 8).volumeBound, measure::Bound::Lower);
  EXPECT_EQ(measure::MeasureApproximation(kMidpointSum, 5, 8).volumeBound, measure::Bound::Neither);
}

// |1 - 100 (x - 0.003)^2| on [0, 1]: its top, 1, lies 0.003 inside the first slice's left end,
// and it is 0 at 0.003 +- 0.1. Over each slice the largest radius is 1 where the slice holds
// the top, else an end's, and the smallest is 0 where the slice holds a zero, else an end's;
// every count puts the top just inside an end, where the samples see the end as the best.
TEST_F(RegionMeasures, LowerAndUpperRadiiWhereverTheExtremeLies) {
  UseRegion("1-100(x-0.003)^2", "", "0", "1");
  const auto radius = [](double x) { return std::fabs(1.0 - 100.0 * (x - 0.003) * (x - 0.003)); };
  const auto holds = [](double x0, double x1, double x) { return x0 <= x && x <= x1; };
  for (const int count : {1, 3, 10, 50, 99}) {
    ApproximationPiece lower[kMaxPieces];
    ApproximationPiece upper[kMaxPieces];
    ApproximationPieces(kLowerSum, count, lower);
    ApproximationPieces(kUpperSum, count, upper);
    for (int i = 0; i < count; ++i) {
      const double x0 = upper[i].x0;
      const double x1 = upper[i].x1;
      const double largest =
          std::max({holds(x0, x1, 0.003) ? 1.0 : 0.0, radius(x0), radius(x1)});
      const double smallest = holds(x0, x1, 0.103) || holds(x0, x1, -0.097)
                                  ? 0.0
                                  : std::min(radius(x0), radius(x1));
      EXPECT_NEAR(upper[i].r0, largest, 1e-12 * largest) << count << " slices, slice " << i;
      // The smallest |f| at a zero is a kink, which Brent's method finds to about half the
      // digits of x, and |f| rises there with slope 20.
      EXPECT_NEAR(lower[i].r0, smallest, 1e-6) << count << " slices, slice " << i;
    }
  }
}

// What the volume's bound claims holds of the pieces, looked at eight times as closely as the
// bound looks: a lower sum's annulus from q to r lies within the exact one from g to f at every
// point (or holds nothing), an upper sum's holds it; and the volumes agree with the claim.
// The lower sums of curves that meet at an end are lower ones, the upper ones upper, and
// "Minimum" of 2 over x, whose hole is the narrower end's, holds more than the exact solid. The
// solid drawn, whose octagons reach only cos(pi / 8) of their circles between the corners, is
// another: the octagon of an upper sum's radius leaves part of the exact solid out, and that of a
// hole leaves part of the hole filled, so that a washer drawn is neither.
TEST_F(RegionMeasures, EveryBoundClaimedHoldsOfThePieces) {
  const struct {
    const char* outer;
    const char* inner;
    const char* to;
    int cylinders;
    std::int16_t rule;
    measure::Bound expected;
    measure::Bound drawn;
  } cases[] = {
      {"x", "x^2", "1", 10, kLowerSum, measure::Bound::Lower, measure::Bound::Neither},
      {"x", "x^2", "1", 50, kLowerSum, measure::Bound::Lower, measure::Bound::Neither},
      {"sqrt(x)", "x^2", "1", 10, kLowerSum, measure::Bound::Lower, measure::Bound::Neither},
      {"sqrt(x)", "x^2", "1", 50, kLowerSum, measure::Bound::Lower, measure::Bound::Neither},
      {"x", "x^2", "1", 10, kUpperSum, measure::Bound::Upper, measure::Bound::Neither},
      {"sqrt(x)", "x^2", "1", 50, kUpperSum, measure::Bound::Upper, measure::Bound::Neither},
      {"2", "x", "2", 10, kMinimumApproximation, measure::Bound::Upper, measure::Bound::Neither},
      {"2", "x", "2", 10, kLowerSum, measure::Bound::Lower, measure::Bound::Neither},
      {"x", "x^2", "1", 10, kMidpointSum, measure::Bound::Neither, measure::Bound::Neither},
      {"sqrt(x)", "", "1", 10, kLowerSum, measure::Bound::Lower, measure::Bound::Lower},
      {"sqrt(x)", "", "1", 10, kUpperSum, measure::Bound::Upper, measure::Bound::Neither},
  };
  constexpr int kCloser = 64;
  const double flats = std::cos(pi / 8.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outer) + " over " + c.inner + ", rule " + std::to_string(c.rule) +
                 ", " + std::to_string(c.cylinders) + " slices");
    UseRegion(c.outer, c.inner, "0", c.to);
    const measure::ApproximationMeasures measures =
        measure::MeasureApproximation(c.rule, c.cylinders, 8);
    EXPECT_EQ(measures.volumeBound, c.expected);
    EXPECT_EQ(measures.drawnVolumeBound, c.drawn);
    // A drawn lower solid is inside the exact one even at its octagons' corners, and a drawn
    // neither has a point on each side: its octagon's corner beyond the curve or its hole's flats
    // inside g, and its flats inside the curve or its hole's corners beyond g.
    bool drawnInside = false;
    bool drawnOutside = false;
    ApproximationPiece pieces[kMaxPieces];
    ApproximationPieces(c.rule, c.cylinders, pieces);
    const double slack = 1e-12;
    for (int i = 0; i < c.cylinders; ++i) {
      const ApproximationPiece& piece = pieces[i];
      for (int j = 0; j <= kCloser; ++j) {
        const double t = static_cast<double>(j) / kCloser;
        const double x = piece.x0 + (piece.x1 - piece.x0) * t;
        const double r = piece.r0 + (piece.r1 - piece.r0) * t;
        const double q = piece.q0 + (piece.q1 - piece.q0) * t;
        const double f = std::fabs(OuterCurve(x));
        const double g = InnerCurve(x);
        if (measures.volumeBound == measure::Bound::Lower && r > q) {
          EXPECT_LE(r, f + slack) << "slice " << i << " at " << x;
          EXPECT_GE(q, g - slack) << "slice " << i << " at " << x;
        }
        if (measures.volumeBound == measure::Bound::Upper && f > g) {
          EXPECT_GE(r, f - slack) << "slice " << i << " at " << x;
          EXPECT_LE(q, g + slack) << "slice " << i << " at " << x;
        }
        if (r > q) {
          drawnOutside = drawnOutside || r > f + 1e-9 || flats * q < g - 1e-9;
        }
        if (f > g) {
          drawnInside = drawnInside || !(r > q) || flats * r < f - 1e-9 || q > g + 1e-9;
        }
      }
    }
    if (c.drawn == measure::Bound::Lower) {
      EXPECT_FALSE(drawnOutside);
    }
    if (c.drawn == measure::Bound::Neither) {
      EXPECT_TRUE(drawnInside && drawnOutside);
    }
    const double exact = measure::CurrentRegionMeasures().volume;
    if (measures.volumeBound == measure::Bound::Lower) {
      EXPECT_LT(measures.ideal.volume, exact);
    }
    if (measures.volumeBound == measure::Bound::Upper) {
      EXPECT_GT(measures.ideal.volume, exact);
    }
  }
}

// A Gaussian exp(-k (x - c)^2) wholly inside [a, b] holds pi * integral of exp(-2k (x - c)^2),
// pi sqrt(pi / (2k)), to far below the digits shown.
double GaussianVolume(double k) {
  return pi * std::sqrt(pi / (2.0 * k));
}

// The exact volume is certified to the digits shown, or marked: a spike far narrower than the
// quadrature's nodes is found by the bounds of the curve and shown with its own digits, not as
// 0; textbook regions are certified; a formula that turns too fast for the bounds to reach six
// digits is marked "~" rather than shown as exact. A side area the quadrature missed is marked.
TEST_F(RegionMeasures, TheExactVolumeIsCertifiedToItsDigitsOrMarked) {
  const struct {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    double volume;  // NaN: only marked
    bool certified;
  } cases[] = {
      {"exp(-1e12*(x-0.123456789)^2)", "", "0", "1", GaussianVolume(1e12), true},
      {"exp(-1e10*(x-0.5)^2)", "", "0", "1", GaussianVolume(1e10), true},
      {"sqrt(x)", "", "0", "4", 8.0 * pi, true},
      {"x", "x^2", "0", "1", 2.0 * pi / 15.0, true},
      {"sqrt(x*(1 - x))", "", "0", "1", pi / 6.0, true},
      {"sin(500*x)^2 + 1", "", "0", "1", std::nan(""), false},
  };
  for (const auto& c : cases) {
    UseRegion(c.outer, c.inner, c.from, c.to);
    viewSettings.cylinders = 10;
    const measure::MeasureTable table = measure::MeasureCurrentState();
    EXPECT_EQ(table.exact.volumeReached, c.certified) << c.outer;
    const std::string shown =
        measure::CellText(table, measure::TableRow::Exact, 0, measure::kVolumeColumn);
    if (std::isnan(c.volume)) {
      EXPECT_EQ(shown.front(), '~') << c.outer;
      continue;
    }
    EXPECT_TRUE(RelativelyNear(table.exact.volume, c.volume, 1e-7)) << c.outer;
    EXPECT_EQ(shown, measure::FormatValue(c.volume)) << c.outer;
  }
  // The spike's wall, which the quadrature misses too: it lies between the integrals of |f f'|,
  // which is 1 for a curve that rises from 0 to 1 and falls again, and of |f| + |f f'|, so the
  // side area is 2 pi to a millionth. Its bounds find it, and it is shown as near.
  UseRegion("exp(-1e12*(x-0.123456789)^2)", "", "0", "1");
  const measure::RegionMeasures spike = measure::CurrentRegionMeasures();
  EXPECT_FALSE(spike.sideAreaReached);
  EXPECT_TRUE(RelativelyNear(spike.SideArea(), 2.0 * pi, 1e-3)) << spike.SideArea();
}

// The exact surfaces are certified to their digits as the volume is, from bounds of the curves
// and of their slopes and curvatures (a root through its square), or marked: the side areas about
// the x axis, and about the y axis the curved surface and the whole boundary of the shells'
// solid. By hand: the paraboloid's pi/6 (17^(3/2) - 1), the sphere's 4 pi, the sine's
// 2 pi (sqrt 2 + asinh 1); x over x^2 with the inner wall worked apart at 30 digits; x^2 on
// [0, 2] about the y axis, the paraboloid again, with its base 4 pi and wall 16 pi.
TEST_F(RegionMeasures, TheSurfacesAreCertifiedToTheirDigitsOrMarked) {
  const double paraboloid = pi / 6.0 * (std::pow(17.0, 1.5) - 1.0);
  const double unknown = std::nan("");
  const struct {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    RevolutionAxis axis;
    double sides;  // NaN: only marked
    double area;
  } cases[] = {
      {"sqrt(x)", "", "0", "4", RevolutionAxis::kX, paraboloid, paraboloid},
      {"sqrt(1 - x^2)", "", "-1", "1", RevolutionAxis::kX, 4.0 * pi, 4.0 * pi},
      {"x", "x^2", "0", "1", RevolutionAxis::kX, pi * std::sqrt(2.0) + 3.80972970485780357,
       pi * std::sqrt(2.0) + 3.80972970485780357},
      {"sin(x)", "", "0", "pi", RevolutionAxis::kX, 2.0 * pi * (std::sqrt(2.0) + std::asinh(1.0)),
       2.0 * pi * (std::sqrt(2.0) + std::asinh(1.0))},
      {"asin(x)", "", "0", "1", RevolutionAxis::kX, unknown, unknown},
      {"x^2", "", "0", "2", RevolutionAxis::kY, paraboloid, paraboloid + 4.0 * pi + 16.0 * pi},
  };
  for (const auto& c : cases) {
    TypedProfileCheck check = CheckTypedRegion(c.outer, c.inner, c.from, c.to, false, c.axis);
    ASSERT_TRUE(check.profile.has_value()) << c.outer << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    std::string sides;
    std::string area;
    if (c.axis == RevolutionAxis::kX) {
      const measure::MeasureTable table = measure::MeasureCurrentState();
      sides = measure::CellText(table, measure::TableRow::Exact, 0, measure::kSidesColumn);
      area = measure::CellText(table, measure::TableRow::Exact, 0, measure::kAreaColumn);
    } else {
      const measure::ShellTable table = measure::MeasureCurrentShells();
      sides = measure::ShellCellText(table, measure::TableRow::Exact, 0, measure::kSidesColumn);
      area = measure::ShellCellText(table, measure::TableRow::Exact, 0, measure::kAreaColumn);
    }
    if (std::isnan(c.sides)) {
      EXPECT_EQ(sides.front(), '~') << c.outer;
      EXPECT_EQ(area.front(), '~') << c.outer;
      continue;
    }
    EXPECT_EQ(sides, measure::FormatValue(c.sides)) << c.outer;
    EXPECT_EQ(area, measure::FormatValue(c.area)) << c.outer;
  }
}

// Whatever the spike, an upper sum holds at least the exact volume and a lower one at most,
// and their bounds say so; about the y axis the same of the shells.
TEST_F(RegionMeasures, NoUpperSumBelowTheExactVolumeNorLowerAbove) {
  const struct {
    const char* outer;
    const char* inner;
    int cylinders;
  } cases[] = {
      {"exp(-1e10*(x-0.5)^2)", "", 7},
      {"exp(-1e12*(x-0.123456789)^2)", "", 10},
      {"exp(-1e12*(x-0.123456789)^2)", "", 99},
      {"2 - exp(-1e10*(x-0.7)^2)", "", 3},
      {"2", "1.5 - exp(-1e10*(x-0.3)^2)", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outer) + " over " + c.inner + ", " + std::to_string(c.cylinders));
    UseRegion(c.outer, c.inner, "0", "1");
    viewSettings.cylinders = static_cast<std::int16_t>(c.cylinders);
    const measure::MeasureTable table = measure::MeasureCurrentState();
    const measure::ApproximationMeasures& lower = table.rows[kLowerSum];
    const measure::ApproximationMeasures& upper = table.rows[kUpperSum];
    EXPECT_LE(lower.ideal.volume, table.exact.volume);
    EXPECT_GE(upper.ideal.volume, table.exact.volume);
    EXPECT_EQ(lower.volumeBound, measure::Bound::Lower);
    EXPECT_EQ(upper.volumeBound, measure::Bound::Upper);
  }
  TypedProfileCheck check = CheckTypedRegion("1 + exp(-1e10*(x-1.5)^2)", "", "1", "2", false,
                                             RevolutionAxis::kY);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  UseProfile(kTypedProfile);
  viewSettings.cylinders = viewSettings.targetCylinders = 3;
  const measure::ShellTable shells = measure::MeasureCurrentShells();
  EXPECT_LE(shells.rows[kLowerSum].volume, shells.exact.volume);
  EXPECT_GE(shells.rows[kUpperSum].volume, shells.exact.volume);
  EXPECT_EQ(shells.rows[kUpperSum].volumeBound, measure::Bound::Upper);
  // The spike's wall rises 1 and falls 1 at radius 1.5: the curved surface is the flat top's
  // pi (4 - 1) and 2 pi 1.5 x 2 more, to a millionth, which the quadrature misses and the bounds
  // find, narrow enough to certify it.
  EXPECT_TRUE(shells.exact.surfaceReached);
  EXPECT_TRUE(RelativelyNear(shells.exact.curvedSurface, 3.0 * pi + 6.0 * pi, 1e-3))
      << shells.exact.curvedSurface;
}

// The word and the error never disagree: where every rule's solid holds nothing (an interval
// one or two doubles wide, whose slices round to no width; a spike between the samples) the
// error is -100 % and the solid lies inside the exact one, not on it. The exact volume of the
// interval one double wide is there, though its middle rounds onto an end.
TEST_F(RegionMeasures, TheBoundAgreesWithTheError) {
  const struct {
    const char* outer;
    const char* from;
    const char* to;
  } cases[] = {
      {"x", "1", "1.0000000000000002"},
      {"x", "1", "1.0000000000000004"},
      {"exp(-1e12*(x-0.123456789)^2)", "0", "1"},
  };
  for (const auto& c : cases) {
    UseRegion(c.outer, "", c.from, c.to);
    viewSettings.cylinders = 10;
    const measure::MeasureTable table = measure::MeasureCurrentState();
    EXPECT_FALSE(std::isnan(table.exact.volume)) << c.outer << " to " << c.to;
    for (int rule = 0; rule < kApproximationCount; ++rule) {
      const measure::ApproximationMeasures& row = table.rows[rule];
      if (row.ideal.volume != 0.0) {
        continue;
      }
      EXPECT_EQ(measure::CellText(table, measure::TableRow::Ideal, rule,
                                  measure::kVolumeErrorColumn),
                "-100.0")
          << c.outer << ", rule " << rule;
      EXPECT_EQ(row.volumeBound, measure::Bound::Lower) << c.outer << ", rule " << rule;
    }
  }
}

// Euler characteristic V - E + F of each part, from the triangles alone.
std::map<int, int> EulerCharacteristics(const SolidMesh& solid) {
  std::map<int, std::set<std::int32_t>> points;
  std::map<int, std::set<std::pair<std::int32_t, std::int32_t>>> edges;
  std::map<int, int> faces;
  for (std::size_t t = 0; t < solid.triangles.size(); ++t) {
    const auto& triangle = solid.triangles[t];
    int part = 0;
    while (part + 1 < static_cast<int>(solid.partPoints.size()) &&
           static_cast<std::size_t>(triangle[0]) >= solid.partPoints[static_cast<std::size_t>(part + 1)]) {
      ++part;
    }
    ++faces[part];
    for (std::size_t i = 0; i < 3; ++i) {
      const std::int32_t a = triangle[i];
      const std::int32_t b = triangle[(i + 1) % 3];
      points[part].insert(a);
      edges[part].insert({std::min(a, b), std::max(a, b)});
    }
  }
  std::map<int, int> euler;
  for (const auto& [part, count] : faces) {
    euler[part] = static_cast<int>(points[part].size()) - static_cast<int>(edges[part].size()) + count;
  }
  return euler;
}

// For every approximation, the named sums among them.
TEST_F(RegionMeasures, ExportedWasherIsAClosedRingAsLargeAsTheDrawnOne) {
  BuildTables();
  struct Case {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{"2", "1", "0", "3"}, Case{"2 + sin(x)", "0.5 + x/20", "0", "6"},
                        Case{"sqrt(x + 1) + 1", "sqrt(x + 1)", "0", "4"}}) {
    for (std::int16_t approximation = 0; approximation < kApproximationCount; ++approximation) {
      // At 99 x 99 a washer's mesh holds fewer sectors than asked; the drawn measures have as
      // many as the mesh.
      for (const auto& [cylinders, sectors] : {std::pair{1, 3}, {7, 8}, {40, 30}, {99, 99}}) {
        UseRegion(c.outer, c.inner, c.from, c.to);
        ViewSettings state = viewSettings;
        state.approximation = approximation;
        state.cylinders = state.targetCylinders = static_cast<std::int16_t>(cylinders);
        state.sectors = state.revealedSectors = static_cast<std::int16_t>(sectors);
        const double drawn =
            measure::MeasureApproximation(approximation, cylinders, sectors).drawn.volume;
        const SolidMesh solid = ClosedSolid(state);
        // The lower sum of a single slice of the last case holds nothing (its largest hole
        // passes its smallest outer radius): no triangle at all, which the export refuses.
        if (drawn == 0.0) {
          EXPECT_TRUE(solid.triangles.empty()) << c.outer << ", approximation " << approximation;
          continue;
        }
        EXPECT_TRUE(RelativelyNear(SignedVolume(solid), drawn, 1e-9))
            << c.outer << " over " << c.inner << ", approximation " << approximation;
        ASSERT_EQ(solid.parts, 1) << c.outer;
        EXPECT_EQ(EulerCharacteristics(solid)[0], 0) << c.outer << " over " << c.inner << ", approximation " << approximation << " at " << cylinders;
      }
    }
  }
}

// Where the curves come closer than they rise over a slice, a lower sum's hole fills the slice
// and the solid holds nothing there: the exported solid is in closed rings either side, as
// large as the drawn one, with no face of the empty slices.
TEST_F(RegionMeasures, ALowerSumWithEmptySlicesIsExportedInClosedRings) {
  BuildTables();
  UseRegion("x + 0.05 + (x - 1)^2", "x", "0", "2");
  constexpr int kCylinders = 7;
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(kLowerSum, kCylinders, pieces);
  int empty = 0;
  for (int i = 0; i < kCylinders; ++i) {
    empty += pieces[i].q0 == pieces[i].r0 ? 1 : 0;
  }
  ASSERT_GT(empty, 0);
  ASSERT_LT(empty, kCylinders);
  ViewSettings state = viewSettings;
  state.approximation = kLowerSum;
  state.cylinders = state.targetCylinders = kCylinders;
  state.sectors = state.revealedSectors = 8;
  const SolidMesh solid = ClosedSolid(state);
  EXPECT_TRUE(RelativelyNear(SignedVolume(solid),
                             measure::MeasureApproximation(kLowerSum, kCylinders, 8).drawn.volume,
                             1e-9));
  EXPECT_GE(solid.parts, 2);
  for (const auto& [part, euler] : EulerCharacteristics(solid)) {
    EXPECT_EQ(euler, 0) << "part " << part << " is not a closed ring";
  }
}

}  // namespace
