// The integral behind the numbers as a book writes it, and the sum drawn as its formula: the
// texts of textbook regions worked by hand, and each integrand read back as a formula whose
// integral is the exact volume measured, so that a term written with a wrong sign or power
// cannot pass.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <utility>

#include "MeasureFixture.h"
#include "formula/ExpressionParser.h"
#include "measure/Exact.h"
#include "measure/IntegralText.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/AxisLine.h"
#include "model/CurvesInY.h"
#include "model/TypedProfile.h"
#include "settings/ApproximationRules.h"

namespace {

constexpr RevolutionAxis kX = RevolutionAxis::kX;
constexpr RevolutionAxis kY = RevolutionAxis::kY;

class IntegralText : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }

  static void Install(TypedProfileCheck check, const char* name) {
    ASSERT_TRUE(check.profile.has_value()) << name << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
  }
};

// The integrand between "of " and " dx", read as a formula and integrated by the midpoint rule
// on many slices: the factor before the integral times that is the volume the integral names.
double IntegralOfWrittenIntegrand(const std::string& integral, double from, double to) {
  const std::size_t start = integral.find(" of ") + 4;
  const std::size_t end = integral.rfind(" dx");
  const ParsedExpression integrand = ParseExpression(integral.substr(start, end - start));
  EXPECT_TRUE(integrand.expression.has_value()) << integral << ": " << integrand.refusal.message;
  if (!integrand.expression) {
    return 0.0;
  }
  constexpr int kSlices = 20000;
  const double width = (to - from) / kSlices;
  double sum = 0.0;
  for (int i = 0; i < kSlices; ++i) {
    sum += integrand.expression->Value(from + (i + 0.5) * width) * width;
  }
  const double factor = integral.rfind("V = 2 pi", 0) == 0 ? 2.0 : 1.0;
  return factor * std::numbers::pi * sum;
}

TEST_F(IntegralText, TextbookRegionsWrittenAsTheBookPosesThem) {
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    RevolutionAxis axis;
    // 'k' about the line y = line, 'h' about x = line, 'y' curves in y about the axis named.
    char how;
    const char* line;
    bool scaleToFit;
    const char* integral;
  } cases[] = {
      // The squares of both curves are polynomials, written out from the lowest power.
      {"washers of x over x^2", "x", "x^2", "0", "1", kX, ' ', "", false,
       "V = pi * integral from 0 to 1 of (x^2 - x^4) dx"},
      {"a root squared", "sqrt(x)", "x^2", "0", "1", kX, ' ', "", false,
       "V = pi * integral from 0 to 1 of (x - x^4) dx"},
      {"fractions", "0.5x + 1", "", "-1", "2", kX, ' ', "", false,
       "V = pi * integral from -1 to 2 of (1 + x + x^2/4) dx"},
      // No exact form: the curve as typed, squared; the ends as typed.
      {"a sine", "sin(x)", "", "0", "pi", kX, ' ', "", false,
       "V = pi * integral from 0 to pi of (sin(x))^2 dx"},
      // About y = 4 the radius is 4 - x^2: (4 - x^2)^2.
      {"about a line", "x^2", "", "0", "2", kX, 'k', "4", false,
       "V = pi * integral from 0 to 2 of (16 - 8x^2 + x^4) dx"},
      // Scaled to fit by 2: the values of x^2.
      {"scaled to fit", "2x^2", "", "-1", "1", kX, ' ', "", true,
       "V = pi * integral from -1 to 1 of x^4 dx"},
      // Shells: radius x, or -x left of the axis, times the height.
      {"shells", "x", "x^2", "0", "1", kY, ' ', "", false,
       "V = 2 pi * integral from 0 to 1 of x (x - x^2) dx"},
      {"shells left of the axis", "x^2", "", "-2", "-1", kY, ' ', "", false,
       "V = 2 pi * integral from -2 to -1 of (-x) |x^2| dx"},
      // About x = 2 the radius is the distance from the line, in the region's own x.
      {"shells about a line", "x", "x^2", "0", "1", kY, 'h', "2", false,
       "V = 2 pi * integral from 0 to 1 of |x - 2| (x - x^2) dx"},
      // Curves in y are written in y: disks about the y axis, shells about the x axis.
      {"disks in y", "4y - y^2", "", "0", "4", kY, 'y', "", false,
       "V = pi * integral from 0 to 4 of (16y^2 - 8y^3 + y^4) dy"},
      {"shells in y", "4y - y^2", "", "0", "4", kX, 'y', "", false,
       "V = 2 pi * integral from 0 to 4 of y |4y - y^2| dy"},
  };
  for (const auto& c : cases) {
    switch (c.how) {
      case 'k':
        Install(CheckRegionAboutLine(c.outer, c.inner, c.from, c.to, c.scaleToFit, c.line), c.name);
        break;
      case 'h':
        Install(CheckRegionAboutVerticalLine(c.outer, c.inner, c.from, c.to, c.scaleToFit, c.line),
                c.name);
        break;
      case 'y':
        Install(CheckRegionInY(c.outer, c.inner, c.from, c.to, c.scaleToFit, c.axis), c.name);
        break;
      default:
        Install(CheckTypedRegion(c.outer, c.inner, c.from, c.to, c.scaleToFit, c.axis), c.name);
    }
    std::string integral = measure::VolumeIntegralText(kTypedProfile);
    EXPECT_EQ(integral, c.integral) << c.name;
    // Read back in x, the reader's variable, over the ends as typed (about x = h the region's
    // From and To are shifted).
    for (char& letter : integral) {
      letter = letter == 'y' ? 'x' : letter;
    }
    const TypedProfile& typed = *CurrentTypedProfile();
    const double exact = typed.Axis() == kX ? measure::CurrentRegionMeasures().volume
                                            : measure::CurrentShellExact().volume;
    const auto end = [](const std::string& text) {
      return ParseExpression(text).expression->Value(0.0);
    };
    EXPECT_TRUE(RelativelyNear(
        IntegralOfWrittenIntegrand(integral, end(typed.FromText()), end(typed.ToText())), exact,
        1e-6))
        << c.name;
  }
}

TEST_F(IntegralText, TheIntegralLineCarriesTheExactNameAndTheBuiltInProfilesTheirLabel) {
  Install(CheckTypedRegion("x", "x^2", "0", "1", false, kX), "x over x^2");
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_EQ(measure::VolumeIntegralLine(kTypedProfile, table.exactVolumeName,
                                        measure::CellText(table, measure::TableRow::Exact, 0,
                                                          measure::kVolumeColumn)),
            "V = pi * integral from 0 to 1 of (x^2 - x^4) dx = 2 pi / 15 = 0.418879");
  // The same closes the terminal's table.
  EXPECT_NE(measure::FormatTable(table).find(
                "\nV = pi * integral from 0 to 1 of (x^2 - x^4) dx = 2 pi / 15 = 0.418879\n"),
            std::string::npos);
  EXPECT_EQ(measure::VolumeIntegralText(1), "V = pi * integral from -1 to 1 of x^4 dx");
  EXPECT_EQ(measure::VolumeIntegralLine(1, "", "1.25664"),
            "V = pi * integral from -1 to 1 of x^4 dx = 1.25664");
}

// The line a terminal's table closes with, the sum's value among it.
std::string SumLineOfTable(bool shells) {
  const std::string table = shells ? measure::FormatShellTable(measure::MeasureCurrentShells())
                                   : measure::FormatTable(measure::MeasureCurrentState());
  const std::size_t end = table.rfind('\n', table.size() - 2);
  return table.substr(end + 1, table.size() - end - 2);
}

// The sums worked by hand, each value the volume of the circular sections the picture draws.
TEST_F(IntegralText, TheDrawnSumAsItsFormulaWithNAndItsValue) {
  const double pi = std::numbers::pi;
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* to;
    RevolutionAxis axis;
    std::int16_t approximation;
    std::int16_t pieces;
    double value;
    const char* sumBefore;  // the line up to its value
    const char* sumAfter;   // and after it
  } cases[] = {
      // Disks of y = x on [0, 2] at the middles 0.5 and 1.5: pi (0.25 + 2.25) 1.
      {"disks", "x", "", "2", kX, kMidpointSum, 2, 2.5 * pi,
       "Midpoint, N = 2: V_N = sum over N slices of pi R^2 dx = ",
       ", dx = (2 - 0) / N = 1.00000, R = |f| at (x0 + x1) / 2"},
      // Washers of y = x over y = x^2 at the left ends 0, 1/4, 1/2, 3/4:
      // pi (x^2 - x^4) summed, 0 + 15/256 + 48/256 + 63/256, times 1/4.
      {"washers", "x", "x^2", "1", kX, kLeftSum, 4, pi * 126.0 / 256.0 / 4.0,
       "Left, N = 4: V_N = sum over N slices of pi (R^2 - r^2) dx = ",
       ", dx = (1 - 0) / N = 0.250000, R = |f(x0)|, hole g(x0)"},
      // Shells of y = x at the right ends' heights: pi (1/4 - 0) 1/2 + pi (1 - 1/4) 1; the
      // book's sum 2 pi (1/2 1/2 + 1 1) 1/2 = 5 pi / 4.
      {"shells", "x", "", "1", kY, kRightSum, 2, pi * (0.125 + 0.75),
       "Right, N = 2: V_N = sum over N shells of pi (x1^2 - x0^2) h = ",
       ", dx = (1 - 0) / N = 0.500000, h = h(x1); the book's right sum of 2 pi x1 h(x1) dx = "
       "3.92699"},
  };
  for (const auto& c : cases) {
    Install(CheckTypedRegion(c.outer, c.inner, "0", c.to, false, c.axis), c.name);
    viewSettings.approximation = c.approximation;
    viewSettings.cylinders = viewSettings.targetCylinders = c.pieces;
    EXPECT_EQ(SumLineOfTable(c.axis == kY),
              c.sumBefore + measure::FormatValue(c.value) + c.sumAfter)
        << c.name;
  }
  // The frustums' sum of washers, with both ends' radii.
  Install(CheckTypedRegion("x", "x^2", "0", "1", false, kX), "x over x^2");
  EXPECT_EQ(measure::DrawnSumLine(kTypedProfile, kFrustumsApproximation, 12, "0.419"),
            "Frustums, N = 12: V_N = sum over N slices of pi dx (R0^2 + R0 R1 + R1^2 - r0^2 - "
            "r0 r1 - r1^2) / 3 = 0.419, dx = (1 - 0) / N = 0.0833333, R0 = |f(x0)|, R1 = "
            "|f(x1)|, r0 = g(x0), r1 = g(x1)");
}

TEST_F(IntegralText, PolynomialsFromTheLowestPower) {
  const Polynomial x = Polynomial::X();
  const struct {
    Polynomial polynomial;
    const char* text;
  } cases[] = {
      {Polynomial(), "0"},
      {Polynomial::Constant(Rational(-3, 2)), "-3/2"},
      {x.Scaled(Rational(3, 2)), "3x/2"},
      {Polynomial::Constant(1) - x * x.Scaled(2) + x * x * x * x, "1 - 2x^2 + x^4"},
      {(x * x).Scaled(Rational(-1, 4)) + x, "x - x^2/4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measure::PolynomialText(c.polynomial), c.text);
  }
}

}  // namespace
