// The typical piece's term, worked by hand for one disk, one washer and one shell: which piece
// an x chooses, the term with its numbers put in, its value and the sum up to it; and the terms
// of every piece summing to the approximation's volume, so that a term that is not the piece's
// volume cannot pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "MeasureFixture.h"
#include "measure/PieceTerm.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/AxisLine.h"
#include "model/TypedProfile.h"
#include "model/TypicalPiece.h"
#include "settings/ApproximationRules.h"

namespace {

class PieceTerm : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }

  // The region typed, its midpoint sum in `pieces` pieces, the piece chosen by x.
  static void Choose(const char* outer, const char* inner, const char* from, const char* to,
                     RevolutionAxis axis, int pieces, double x) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false, axis);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    viewSettings.approximation = kMidpointSum;
    viewSettings.cylinders = viewSettings.targetCylinders = static_cast<std::int16_t>(pieces);
    viewSettings.typicalPiece = 1;
    viewSettings.typicalPieceX = x;
  }
};

TEST_F(PieceTerm, WorkedByHand) {
  struct Case {
    const char* name;
    const char* outer;
    const char* inner;
    RevolutionAxis axis;
    const char* to;
    int pieces;
    double x;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
    // y = 2 on [0, 4] in ten slices of 0.4: x = 1 lies in the third; pi 4 0.4 = 5.0265 each.
    {"disk", "2", "", RevolutionAxis::kX, "4", 10, 1.0,
     "Piece 3 of 10: \u03c0 R\u00b2 dx = \u03c0\u00b72.00\u00b2\u00b70.400 = 5.03, \u03a3 1..3 = 15.1"},
    // The same about a hole of radius sqrt(2): pi (4 - 2) 0.4 = 2.5133 each.
    {"washer", "2", "sqrt(2)", RevolutionAxis::kX, "4", 10, 1.0,
     "Piece 3 of 10: \u03c0 (R\u00b2 - r\u00b2) dx = \u03c0 (2.00\u00b2 - 1.41\u00b2) 0.400 = 2.51, \u03a3 1..3 = 7.54"},
    // y = x - x^2 on [0, 1] in four shells: x = 0.6 lies in [0.5, 0.75], whose middle 0.625
    // has h = 0.234375; 2 pi 0.625 0.234375 0.25 = 0.2301, and with the shells at 0.125 and
    // 0.375 (h 0.109375 and 0.234375) 2 pi 0.25 0.248046875 = 0.3896.
    {"shell", "x - x^2", "", RevolutionAxis::kY, "1", 4, 0.6,
     "Shell 3 of 4: 2\u03c0 r h dx = 2\u03c0\u00b70.625\u00b70.234\u00b70.250 = 0.230, \u03a3 1..3 = 0.390"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Choose(c.outer, c.inner, "0", c.to, c.axis, c.pieces, c.x);
    EXPECT_EQ(measure::TypicalPieceText(), c.text) << c.name;
  }
}

// An x on the end two slices share belongs to the one after it, b to the last, and one not yet
// chosen or left beyond the interval to the middle piece or the piece at that end.
TEST_F(PieceTerm, AnXChoosesThePieceThatHoldsIt) {
  struct Case {
    double x;
    int index;
  };
  for (const Case& c : {Case{0.0, 0}, Case{0.39, 0}, Case{0.4, 1}, Case{3.99, 9}, Case{4.0, 9},
                        Case{std::nan(""), 5}, Case{-3.0, 0}, Case{9.0, 9}}) {
    Choose("2", "", "0", "4", RevolutionAxis::kX, 10, c.x);
    const TypicalPiece typical = CurrentTypicalPiece();
    EXPECT_EQ(typical.index, c.index) << "x = " << c.x;
    EXPECT_LE(typical.x0, std::clamp(std::isnan(c.x) ? 2.0 : c.x, 0.0, 4.0));
  }
  // Shells left of the axis are listed from it outward, the slice nearest it first; about a line
  // x = 2 the pieces stand in x - 2, and the x is the region's own.
  for (const char* axis : {"y", "x=2"}) {
    const bool aboutY = axis[0] == 'y';
    TypedProfileCheck check = CheckRegionAboutAxis(aboutY ? "x^2" : "x", aboutY ? "" : "x^2",
                                                   aboutY ? "-1" : "0", aboutY ? "0" : "1",
                                                   false, axis, 'x');
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    viewSettings.cylinders = viewSettings.targetCylinders = 10;
    viewSettings.typicalPieceX = aboutY ? -0.45 : 0.55;
    const TypicalPiece typical = CurrentTypicalPiece();
    EXPECT_EQ(typical.index, 4) << axis;
    EXPECT_NEAR(RoundMiddle(typical), aboutY ? -0.45 : 0.55, 1e-12) << axis;
  }
  // The keys step to the middle of the slice beside it, and no further than the ends.
  Choose("2", "", "0", "4", RevolutionAxis::kX, 10, 1.0);
  EXPECT_NEAR(SteppedTypicalPieceX(1), 1.4, 1e-12);
  EXPECT_NEAR(SteppedTypicalPieceX(-1), 0.6, 1e-12);
  EXPECT_NEAR(SteppedTypicalPieceX(-5), 0.2, 1e-12);
}

// The x typed for the piece is read as an end of the region is: a number or a formula without
// x, blanks around it allowed; anything else, x itself among it, is no number.
TEST(TypicalPieceX, TypedAsANumberOrAFormulaWithoutX) {
  const std::pair<const char*, double> taken[] = {
      {"0.3", 0.3}, {" 0.3 ", 0.3}, {"1/2", 0.5}, {"pi/4", std::numbers::pi / 4}, {"sqrt(2)/2", std::numbers::sqrt2 / 2},
      {"-19/20", -0.95}, {"1e-3", 1e-3}};
  for (const auto& [text, x] : taken) {
    EXPECT_DOUBLE_EQ(TypedPieceX(text), x) << text;
  }
  for (const char* text : {"", " ", "0,5", "half", "x", "2x", "1/0", "ln(0)", "sqrt(-1)"}) {
    EXPECT_TRUE(std::isnan(TypedPieceX(text))) << text;
  }
}

// While the growth animation runs, the piece is the newest: the shell just added, whose sum is
// that of the shells drawn, or the last cylinder of those drawn.
TEST_F(PieceTerm, TheGrowthStepsThroughThePieces) {
  Choose("x - x^2", "", "0", "1", RevolutionAxis::kY, 4, 0.9);
  viewSettings.cylinders = 2;
  EXPECT_EQ(measure::TypicalPieceText().rfind("Shell 2 of 4: ", 0), 0u) << measure::TypicalPieceText();
  const TypicalPiece newest = CurrentTypicalPiece();
  EXPECT_TRUE(newest.shown);
  EXPECT_TRUE(RelativelyNear(measure::TypicalPieceVolumes(newest).runningSum,
                             measure::MeasureShells(viewSettings).rows[kMidpointSum].volume, 1e-12));
  Choose("2", "", "0", "4", RevolutionAxis::kX, 10, 1.0);
  viewSettings.cylinders = 3;
  EXPECT_EQ(measure::TypicalPieceText().rfind("Piece 3 of 3: ", 0), 0u) << measure::TypicalPieceText();
}

// The last piece's running sum is the volume the caption and the Measures window give, for
// every rule, frustums and sloped shells included.
TEST_F(PieceTerm, TheTermsSumToTheApproximationsVolume) {
  for (const RevolutionAxis axis : {RevolutionAxis::kX, RevolutionAxis::kY}) {
    for (int rule = 0; rule < kApproximationCount; ++rule) {
      Choose("1 + sqrt(x)", axis == RevolutionAxis::kX ? "x/4" : "", "0", "4", axis, 7, 4.0);
      viewSettings.approximation = static_cast<std::int16_t>(rule);
      const TypicalPiece last = CurrentTypicalPiece();
      const double sum = measure::TypicalPieceVolumes(last).runningSum;
      const double volume =
          axis == RevolutionAxis::kX
              ? measure::MeasureCurrentState().rows[rule].ideal.volume
              : measure::MeasureShells(viewSettings).rows[rule].volume;
      EXPECT_TRUE(RelativelyNear(sum, volume, 1e-12)) << "rule " << rule;
    }
  }
}

}  // namespace
