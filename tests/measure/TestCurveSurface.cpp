// The surface of revolution a book asks for, of each curve about the axis it names, against the
// book's answers worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "MeasureFixture.h"
#include "measure/CurveSurface.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/AxisLine.h"
#include "model/TypedProfile.h"

namespace {

constexpr double pi = std::numbers::pi;

class CurveSurfaces : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }
};

// By hand: y = x^3 on [0, 1] about the x axis, pi/27 (10^(3/2) - 1); y = x^2 on [0, 2] about the
// y axis, pi/6 (17^(3/2) - 1), the same solid's surface as x = sqrt(y) on [0, 4] about it; y = x
// on [0, 1] about y = 2 and about x = 2, a cone's frustum, 2 pi sqrt 2 (2 - 1/2) = 3 pi sqrt 2;
// below y = 2 the lower curve x^2 is the farther and comes first, its surface worked apart at 30
// digits.
TEST_F(CurveSurfaces, TheBooksExercisesAboutEveryAxis) {
  const double cone = 3.0 * pi * std::sqrt(2.0);
  const double paraboloid = pi / 6.0 * (std::pow(17.0, 1.5) - 1.0);
  const struct {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    const char* axis;
    char variable;
    std::vector<std::pair<std::string, double>> surfaces;  // text without its value, value
  } cases[] = {
      {"x^3", "", "0", "1", "x", 'x',
       {{"surface of y = x^3 about the x axis: ", pi / 27.0 * (std::pow(10.0, 1.5) - 1.0)}}},
      {"x^2", "", "0", "2", "y", 'x', {{"surface of y = x^2 about the y axis: ", paraboloid}}},
      {"sqrt(y)", "", "0", "4", "y", 'y', {{"surface of x = sqrt(y) about the y axis: ", paraboloid}}},
      {"x", "x^2", "0", "1", "y=2", 'x',
       {{"surface of y = x^2 about the line y = 2: ", 14.7752143605070101},
        {"surface of y = x about the line y = 2: ", cone}}},
      {"x", "", "0", "1", "x=2", 'x', {{"surface of y = x about the line x = 2: ", cone}}},
  };
  for (const auto& c : cases) {
    TypedProfileCheck check =
        CheckRegionAboutAxis(c.outer, c.inner, c.from, c.to, false, c.axis, c.variable);
    ASSERT_TRUE(check.profile.has_value()) << c.outer << ": " << check.message;
    const bool shells = check.profile->Axis() == RevolutionAxis::kY;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    const std::vector<measure::CurveSurface> found =
        shells ? measure::MeasureCurrentShells().curveSurfaces
               : measure::MeasureCurrentState().curveSurfaces;
    ASSERT_EQ(found.size(), c.surfaces.size()) << c.outer;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(measure::CurveSurfaceText(found[i]),
                c.surfaces[i].first + measure::FormatValue(c.surfaces[i].second))
          << c.outer;
      EXPECT_NEAR(found[i].area, c.surfaces[i].second, 1e-9 * c.surfaces[i].second) << c.outer;
    }
  }
}

// Where the bounds cannot certify the digits (asin's slope is unbounded at 1), the value is shown
// as near; a region scaled to fit names none, its measures being the picture's.
TEST_F(CurveSurfaces, NearOrNoneWhereTheyCannotBeNamed) {
  TypedProfileCheck check = CheckRegionAboutAxis("asin(x)", "", "0", "1", false, "x", 'x');
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  UseProfile(kTypedProfile);
  const measure::MeasureTable table = measure::MeasureCurrentState();
  ASSERT_EQ(table.curveSurfaces.size(), 1u);
  EXPECT_EQ(measure::CurveSurfaceText(table.curveSurfaces[0]).rfind(
                "surface of y = asin(x) about the x axis: ~", 0),
            0u);
  check = CheckRegionAboutAxis("10 x", "", "0", "1", true, "x", 'x');
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  EXPECT_TRUE(measure::MeasureCurrentState().curveSurfaces.empty());
}

}  // namespace
