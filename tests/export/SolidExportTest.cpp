// Export Solid's files: the solid is closed (every edge shared by exactly two triangles, each
// way round once) and outward (positive volume), in the STL as read back in single precision as
// well as in memory, and it holds the volume of the approximated solid computed here on its own
// from the radii and the sector count: polygonal frustums for "Frustums", polygonal prisms for
// the cylinders of "Centered" and "Minimum".
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "export/Saving.h"
#include "export/Solid.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/export/SolidChecks.h"

namespace exporttest {
namespace {

// The four profiles, beyond [-1, 1] as the model evaluates them there.
double Height(int profile, double x) {
  switch (profile) {
    case 0:
      return std::fabs(x);
    case 1:
      return x * x;
    case 2:
      return x >= -1.0 && x <= 1.0 ? std::sqrt(std::fabs(1.0 - x * x)) : 2.0 - 2.0 * x * x;
    default:
      return std::sqrt(std::fabs(x));
  }
}

// A regular polygon of `sectors` corners on a circle of radius r.
double PolygonArea(double r, int sectors) {
  return 0.5 * sectors * r * r * std::sin(2.0 * std::acos(-1.0) / sectors);
}

double ApproximatedVolume(int profile, int approximation, int cylinders, int sectors) {
  const double dx = 2.0 / cylinders;
  double volume = 0.0;
  double x = -1.0;
  for (int i = 0; i < cylinders; ++i, x += dx) {
    const double left = std::fabs(Height(profile, x));
    const double right = std::fabs(Height(profile, x + dx));
    if (approximation == 0) {
      const double a = PolygonArea(left, sectors);
      const double b = PolygonArea(right, sectors);
      volume += dx / 3.0 * (a + b + std::sqrt(a * b));
    } else {
      const double r = approximation == 1 ? (left + right) * 0.5 : std::min(left, right);
      volume += PolygonArea(r, sectors) * dx;
    }
  }
  return volume;
}

template <typename Point>
double Volume(const std::vector<Point>& points,
              const std::vector<std::array<std::int32_t, 3>>& triangles) {
  double sum = 0.0;
  for (const auto& t : triangles) {
    const auto& a = points[static_cast<std::size_t>(t[0])];
    const auto& b = points[static_cast<std::size_t>(t[1])];
    const auto& c = points[static_cast<std::size_t>(t[2])];
    sum += double{a[0]} * (double{b[1]} * c[2] - double{b[2]} * c[1]) -
           double{a[1]} * (double{b[0]} * c[2] - double{b[2]} * c[0]) +
           double{a[2]} * (double{b[0]} * c[1] - double{b[1]} * c[0]);
  }
  return sum / 6.0;
}

struct SolidCase {
  const char* name;
  int profile, approximation, cylinders, sectors;
};

class SolidExport : public ExportTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidExport, IsClosedOutwardAndHoldsTheApproximatedVolume) {
  const SolidCase& c = GetParam();
  Start();
  Show(c.profile, c.approximation, 0, c.cylinders, c.sectors, 0, 0, 0);
  const double expected = ApproximatedVolume(c.profile, c.approximation, c.cylinders, c.sectors);

  const SolidMesh solid = ClosedSolid(viewSettings);
  EXPECT_EQ(ClosureFault(solid.triangles), "");
  EXPECT_GT(SignedVolume(solid), 0.0);
  EXPECT_NEAR(SignedVolume(solid), expected, expected * 1e-9);
  // In the model's own coordinates: every point is a point of the drawn mesh, or an apex on
  // the axis.
  std::set<std::array<double, 3>> drawn;
  for (int i = 0; i < vertexCount; ++i) {
    drawn.insert({vertices[i].pos[0], vertices[i].pos[1], vertices[i].pos[2]});
  }
  for (const auto& p : solid.points) {
    ASSERT_TRUE(drawn.count(p) == 1 || (p[1] == 0.0 && p[2] == 0.0))
        << p[0] << " " << p[1] << " " << p[2];
  }

  std::string error;
  // Two units at its largest and on the viewer's axes: the model's own coordinates for a solid
  // that reaches both ends; one whose end cylinders have no radius is scaled up to that size.
  const SolidPlacement model{2, false};
  SolidMesh written;
  ASSERT_TRUE(PrintableSolid(viewSettings, model, &written, &error)) << error;
  double largest = 0.0;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const auto [low, high] = std::minmax_element(
        solid.points.begin(), solid.points.end(),
        [axis](const auto& a, const auto& b) { return a[axis] < b[axis]; });
    largest = std::max(largest, (*high)[axis] - (*low)[axis]);
  }
  const double scaled = expected * std::pow(2.0 / largest, 3);
  ASSERT_TRUE(SaveSolid(Path("solid.stl"), SolidFormat::Stl, model, &error)) << error;
  const StlSolid stl = ReadStl(Path("solid.stl"));
  EXPECT_NE(stl.header.rfind("solid", 0), 0u) << "a binary STL must not start like a text one";
  EXPECT_EQ(stl.count, solid.triangles.size());
  EXPECT_EQ(stl.bytes, 84 + 50 * std::size_t{stl.count});
  EXPECT_EQ(ClosureFault(stl.triangles), "");
  EXPECT_NEAR(Volume(stl.points, stl.triangles), scaled, scaled * 1e-5);

  ASSERT_TRUE(SaveSolid(Path("solid.obj"), SolidFormat::Obj, model, &error)) << error;
  std::ifstream obj(Path("solid.obj"));
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<std::int32_t, 3>> triangles;
  for (std::string line; std::getline(obj, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      std::array<double, 3> p{};
      fields >> p[0] >> p[1] >> p[2];
      points.push_back(p);
    } else if (kind == "f") {
      std::array<std::int32_t, 3> t{};
      fields >> t[0] >> t[1] >> t[2];
      triangles.push_back({t[0] - 1, t[1] - 1, t[2] - 1});
    }
  }
  EXPECT_EQ(points, written.points) << "the OBJ reads back as the same doubles";
  EXPECT_EQ(triangles, written.triangles);
}

INSTANTIATE_TEST_SUITE_P(
    States, SolidExport,
    ::testing::Values(
        // Rings on the axis: the cones meet at a point, the sphere's ends are points.
        SolidCase{"TwoConesMeetingOnTheAxis", 0, 0, 2, 3},
        SolidCase{"SphereOfFrustums", 2, 0, 10, 7}, SolidCase{"OneFrustum", 3, 0, 1, 3},
        // Steps between cylinders; equal radii (to the last bits or in single precision)
        // leave no step at all.
        SolidCase{"ParabolaOfCenteredCylinders", 1, 1, 3, 4},
        SolidCase{"RootOfMinimumCylindersWithEqualRadii", 3, 2, 3, 8},
        SolidCase{"AbsoluteOfCenteredCylindersNearlyEqualAcrossZero", 0, 1, 6, 5},
        SolidCase{"SphereOfMinimumCylinders", 2, 2, 7, 9},
        SolidCase{"LargestMesh", 2, 1, 99, 99}),
    [](const ::testing::TestParamInfo<SolidCase>& param) { return param.param.name; });

using SolidExportRules = ExportTest;

TEST_F(SolidExportRules, ASolidWithoutVolumeIsRefusedWithoutAFile) {
  Start();
  Show(2, 1, 0, 1, 5, 0, 0, 0);  // one cylinder of the mean of two zero radii
  EXPECT_TRUE(ClosedSolid(viewSettings).triangles.empty());
  std::string error;
  EXPECT_FALSE(SaveSolid(Path("empty.stl"), SolidFormat::Stl, SolidPlacement{}, &error));
  EXPECT_NE(error.find("no volume"), std::string::npos) << error;
  EXPECT_EQ(Listing(), "");
}

// Both files name the state they come from, the typed profile by its own text: the files of a
// typed profile once claimed to hold the last built-in one.
TEST_F(SolidExportRules, TheFilesNameTheProfileTheSolidComesFrom) {
  const struct {
    const char* typed;  // nullptr: the built-in profile below
    int profile;
    int cylinders;
    std::string title;
  } cases[] = {
      {nullptr, 3, 12, "profile y = SQRT( | x | ), Centered, 12 cylinders, 5 sectors"},
      {"x^2 / 2", kTypedProfile, 12, "profile y = x^2 / 2, Centered, 12 cylinders, 5 sectors"},
      {nullptr, 1, 1, "profile y = x^2, Centered, 1 cylinder, 5 sectors"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.typed != nullptr) {
      TypedProfileCheck check = CheckTypedProfile(c.typed, false);
      ASSERT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
    }
    Show(c.profile, 1, 0, c.cylinders, 5, 0, 0, 0);
    EXPECT_EQ(StateTitle(viewSettings), c.title);

    std::string error;
    ASSERT_TRUE(SaveSolid(Path("solid.stl"), SolidFormat::Stl, SolidPlacement{}, &error)) << error;
    std::ifstream stl(Path("solid.stl"), std::ios::binary);
    std::string header(80, '\0');
    stl.read(header.data(), 80);
    EXPECT_NE(header.find("solid: " + c.title), std::string::npos) << header;

    ASSERT_TRUE(SaveSolid(Path("solid.obj"), SolidFormat::Obj, SolidPlacement{}, &error)) << error;
    std::ifstream obj(Path("solid.obj"));
    std::string comment;
    std::getline(obj, comment);
    EXPECT_EQ(comment.rfind("#", 0), 0u) << comment;
    EXPECT_NE(comment.find("solid: " + c.title + ":"), std::string::npos) << comment;
  }
}

TEST_F(SolidExportRules, GraphModeExportsItsAreaAsObjOnly) {
  Start();
  Show(2, 0, 2, 10, 7, 0, 0, 0);
  std::string error;
  EXPECT_FALSE(SaveSolid(Path("graph.stl"), SolidFormat::Stl, SolidPlacement{}, &error));
  EXPECT_NE(error.find("OBJ only"), std::string::npos) << error;
  EXPECT_EQ(Listing(), "");

  ASSERT_TRUE(SaveSolid(Path("graph.obj"), SolidFormat::Obj, SolidPlacement{}, &error)) << error;
  std::ifstream obj(Path("graph.obj"));
  std::vector<std::array<double, 3>> points;
  int polygons = 0;
  double area = 0.0;
  for (std::string line; std::getline(obj, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      std::array<double, 3> p{};
      fields >> p[0] >> p[1] >> p[2];
      EXPECT_EQ(p[2], 0.0);
      points.push_back(p);
    } else if (kind == "f") {
      ++polygons;
      std::vector<int> corners;
      for (int corner = 0; fields >> corner;) {
        corners.push_back(corner - 1);
      }
      ASSERT_GE(corners.size(), 3u);
      double twice = 0.0;  // shoelace: positive when counter-clockwise seen from +z
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = points[static_cast<std::size_t>(corners[i])];
        const auto& b = points[static_cast<std::size_t>(corners[(i + 1) % corners.size()])];
        twice += a[0] * b[1] - b[0] * a[1];
      }
      EXPECT_GT(twice, 0.0) << line;
      area += twice / 2.0;
    }
  }
  EXPECT_EQ(polygons, 100);
  // The area under the half circle, up to its hundred straight chords.
  EXPECT_NEAR(area, std::acos(-1.0) / 2.0, 2e-3);
}

}  // namespace
}  // namespace exporttest
