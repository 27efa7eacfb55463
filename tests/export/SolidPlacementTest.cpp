// Where Export Solid puts a solid: upright, every part on the bed on its flat end, the parts side
// by side and apart; on the viewer's axes, parts that meet at a point drawn apart along the axis,
// each into itself; at every size, a file of finite numbers, or a refusal that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/Saving.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/export/SolidChecks.h"

namespace exporttest {
namespace {

// A part's bounds, and on the bed its distances from the middle of its box across the bed.
struct Box {
  double nearest = std::numeric_limits<double>::infinity();
  double farthest = 0.0;
  std::array<double, 3> low{std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity()};
  std::array<double, 3> high{-std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
};

// A region as the Region dialog takes it; an empty outer curve keeps the built-in profile.
struct Region {
  const char* outer;
  const char* inner;
  const char* from;
  const char* to;
  RevolutionAxis axis;
};

class SolidPlacementTest : public ExportTest {
 protected:
  // Shows the state: a built-in profile, or the region typed.
  void ShowState(int profile, const Region& region, int rule, int pieces, int sectors,
                 int drawMode = kSolidMode) {
    if (region.outer != nullptr) {
      TypedProfileCheck check =
          CheckTypedRegion(region.outer, region.inner, region.from, region.to, false, region.axis);
      ASSERT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
      profile = kTypedProfile;
    }
    Show(profile, rule, drawMode, pieces, sectors, 0, 0, 0);
  }

  // The box of each part of the STL, in the order the parts first appear.
  std::vector<Box> PartBoxes(const StlSolid& stl, std::vector<bool>* flatOnBed) {
    const std::vector<int> part = PartOfEachTriangle(stl.triangles);
    const int parts = part.empty() ? 0 : *std::max_element(part.begin(), part.end()) + 1;
    std::vector<Box> boxes(static_cast<std::size_t>(parts));
    flatOnBed->assign(boxes.size(), false);
    for (std::size_t t = 0; t < stl.triangles.size(); ++t) {
      Box& box = boxes[static_cast<std::size_t>(part[t])];
      bool onBed = true;
      for (std::int32_t corner : stl.triangles[t]) {
        const auto& p = stl.points[static_cast<std::size_t>(corner)];
        for (std::size_t i = 0; i < 3; ++i) {
          box.low[i] = std::min(box.low[i], double{p[i]});
          box.high[i] = std::max(box.high[i], double{p[i]});
        }
        onBed = onBed && p[2] == 0.0f;
      }
      if (onBed) {
        (*flatOnBed)[static_cast<std::size_t>(part[t])] = true;
      }
    }
    for (std::size_t t = 0; t < stl.triangles.size(); ++t) {
      Box& box = boxes[static_cast<std::size_t>(part[t])];
      for (std::int32_t corner : stl.triangles[t]) {
        const auto& p = stl.points[static_cast<std::size_t>(corner)];
        const double r = std::hypot(p[0] - (box.low[0] + box.high[0]) / 2,
                                    p[1] - (box.low[1] + box.high[1]) / 2);
        box.nearest = std::min(box.nearest, r);
        box.farthest = std::max(box.farthest, r);
      }
    }
    return boxes;
  }
};

// The first point of an OBJ file ("v x y z") that is not finite, or "" when there is none.
std::string NonFinitePoint(const std::string& path) {
  std::ifstream obj(path);
  for (std::string line; std::getline(obj, line);) {
    if (line.rfind("v ", 0) != 0) {
      continue;
    }
    std::istringstream fields(line.substr(2));
    for (int i = 0; i < 3; ++i) {
      std::string field;
      fields >> field;
      if (!std::isfinite(std::strtod(field.c_str(), nullptr))) {
        return line;
      }
    }
  }
  return "";
}

// A point of the STL that corners triangles of two parts, or -1: a slicer reads the parts as
// one surface pinched there.
int PointInTwoParts(const StlSolid& stl) {
  const std::vector<int> part = PartOfEachTriangle(stl.triangles);
  std::vector<int> partOfPoint(stl.points.size(), -1);
  for (std::size_t t = 0; t < stl.triangles.size(); ++t) {
    for (std::int32_t corner : stl.triangles[t]) {
      int& owner = partOfPoint[static_cast<std::size_t>(corner)];
      if (owner >= 0 && owner != part[t]) {
        return corner;
      }
      owner = part[t];
    }
  }
  return -1;
}

constexpr Region kBuiltIn{nullptr, nullptr, nullptr, nullptr, RevolutionAxis::kX};

// Upright, the parts stand apart along the bed's x, each on the bed with a face flat on it:
// cones apex to apex each on its base, parts that floated above the bed, a cone that stood on
// its apex turned over, rings of shells. On the viewer's axes the same parts keep their places
// along the axis, and where they met at a point each keeps its own side of it.
TEST_F(SolidPlacementTest, PartsStandOnTheBedSideBySideOrKeepTheirSidesOfTheAxis) {
  const struct {
    const char* name;
    int profile;
    Region region;
    int rule, pieces, sectors, parts;
    bool flatEnds = true;  // false: every part closes to a point at both ends
  } cases[] = {
      {"cones apex to apex", 0, kBuiltIn, kFrustumsApproximation, 2, 7, 2},
      {"parts above the bed", 1, kBuiltIn, kMidpointSum, 7, 12, 2},
      {"a cone on its apex", 0, {"x", "", "0", "1", RevolutionAxis::kX}, kFrustumsApproximation,
       4, 9, 1},
      // The last washer lies wholly outside the hole of the one before it: two parts.
      {"a horn on its apex", 0, {"x", "x^2", "0", "1", RevolutionAxis::kX}, kLeftSum, 5, 8, 2},
      // Both walls close onto the axis at x = 0: two cones of one part at one point.
      {"walls meeting on the axis", 0, {"x", "x^2", "0", "1", RevolutionAxis::kX},
       kFrustumsApproximation, 10, 8, 1, false},
      // The second washer's hole is as wide as the first; the third lies outside the second's.
      {"washers touching along a circle", 0, {"x", "x^2", "0", "1", RevolutionAxis::kX}, kLeftSum,
       4, 8, 3},
      {"washers apart across a step", 0, {"x", "x^2", "0", "1", RevolutionAxis::kX},
       kMidpointSum, 5, 8, 2},
      // The base and the sloped top meet on the axis where the height falls to zero.
      {"shells closing on the axis", 0, {"x - x^2", "", "0", "1", RevolutionAxis::kY},
       kFrustumsApproximation, 4, 9, 1},
      {"rings of shells", 0, {"abs(x^2 - 1)", "", "0", "2", RevolutionAxis::kY}, kLeftSum, 4, 8,
       2},
      {"sin(pi*x)^2 meeting the axis", 0, {"sin(pi*x)^2", "", "-1", "1", RevolutionAxis::kX},
       kFrustumsApproximation, 10, 7, 2, false},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowState(c.profile, c.region, c.rule, c.pieces, c.sectors);
    for (const bool upright : {true, false}) {
      SCOPED_TRACE(upright ? "upright" : "on the viewer's axes");
      std::string error;
      ASSERT_TRUE(SaveSolid(Path("solid.stl"), SolidFormat::Stl, SolidPlacement{80, upright},
                            &error))
          << error;
      const StlSolid stl = ReadStl(Path("solid.stl"));
      EXPECT_EQ(ClosureFault(stl.triangles), "");
      EXPECT_EQ(PointInTwoParts(stl), -1);
      EXPECT_EQ(PinchedPoint(stl.triangles), -1);
      std::vector<bool> flatOnBed;
      std::vector<Box> boxes = PartBoxes(stl, &flatOnBed);
      ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.parts));
      const std::size_t across = upright ? 0 : (c.region.axis == RevolutionAxis::kY ? 1 : 0);
      double largest = 0.0;
      for (std::size_t p = 0; p < boxes.size(); ++p) {
        if (upright) {
          EXPECT_EQ(boxes[p].low[2], 0.0) << "part " << p << " rests on the bed";
          EXPECT_EQ(flatOnBed[p], c.flatEnds) << "part " << p << " stands on a face, not a tip";
        }
        for (std::size_t i = 0; i < 3; ++i) {
          largest = std::max(largest, boxes[p].high[i] - boxes[p].low[i]);
        }
      }
      // Shells on the viewer's axes nest round their common axis; every other layout lines the
      // parts up, each clear of the one before it: on the bed with a gap, along the axis at
      // most touching the plane where the one before it ends (with no point in common, which
      // the closure of each part shows).
      if (upright || c.region.axis == RevolutionAxis::kX) {
        std::sort(boxes.begin(), boxes.end(), [across](const Box& a, const Box& b) {
          return a.low[across] < b.low[across];
        });
        for (std::size_t p = 1; p < boxes.size(); ++p) {
          if (upright) {
            // Beside the one before it, or round the same middle outside it (a washer round
            // the hole of another).
            const Box& a = boxes[p - 1];
            const Box& b = boxes[p];
            const bool round = std::fabs(a.high[0] + a.low[0] - b.high[0] - b.low[0]) < 1e-3 &&
                               std::fabs(a.high[1] + a.low[1] - b.high[1] - b.low[1]) < 1e-3 &&
                               (a.farthest < b.nearest || b.farthest < a.nearest);
            EXPECT_TRUE(a.high[across] < b.low[across] || round)
                << "parts " << p - 1 << " and " << p << " stand in each other";
          } else {
            EXPECT_LE(boxes[p - 1].high[across], boxes[p].low[across])
                << "parts " << p - 1 << " and " << p << " moved into each other";
          }
        }
      }
      EXPECT_LE(largest, 80.0 + 1e-3) << "no part is larger than the size asked";
    }
  }
}

// No file holds a point that is not a finite number: states whose solid has no volume, or is
// thinner than a file tells apart at the size asked, are refused with the reason and leave no
// file; the others are written in finite numbers and closed.
TEST_F(SolidPlacementTest, EveryFileIsFiniteOrRefusedWithTheReason) {
  const struct {
    const char* name;
    Region region;
    int rule, pieces;
    const char* refusal;  // nullptr: written
  } cases[] = {
      {"shells of no height", {"x - x^2", "", "0", "1", RevolutionAxis::kY},
       kFrustumsApproximation, 1, "the solid of this state has no volume"},
      {"a disk too wide for finite numbers", {"1e308", "", "0", "1", RevolutionAxis::kX},
       kFrustumsApproximation, 3, "too far out to be scaled to 80 mm in finite numbers"},
      {"a disk of no thickness", {"1", "", "-1e-300", "1e-300", RevolutionAxis::kX},
       kMidpointSum, 2, "the solid of this state has no volume"},
      {"shells far out of no height", {"1e-300", "", "1e300", "1.0000001e300",
                                       RevolutionAxis::kY},
       kLeftSum, 4, "has no volume"},
      {"shells of the first exercise", {"x - x^2", "", "0", "1", RevolutionAxis::kY},
       kFrustumsApproximation, 4, nullptr},
      {"shells of a steep curve", {"1e5*exp(-12*x)", "", "0", "1", RevolutionAxis::kY},
       kUpperSum, 10, nullptr},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowState(0, c.region, c.rule, c.pieces, 8);
    for (const auto& [name, format] :
         {std::pair{"solid.stl", SolidFormat::Stl}, std::pair{"solid.obj", SolidFormat::Obj}}) {
      std::filesystem::remove(Path(name));
      std::string error;
      const bool saved = SaveSolid(Path(name), format, SolidPlacement{}, &error);
      if (c.refusal != nullptr) {
        EXPECT_FALSE(saved) << name;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(Listing(), "");
        continue;
      }
      ASSERT_TRUE(saved) << error;
      if (format == SolidFormat::Stl) {
        const StlSolid stl = ReadStl(Path(name));
        EXPECT_EQ(ClosureFault(stl.triangles), "");
        for (const auto& p : stl.points) {
          EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        }
      } else {
        EXPECT_EQ(NonFinitePoint(Path(name)), "");
      }
    }
  }
  // The flat area of the Graph mode too: its last strip's end lies a rounding beyond the
  // interval, where the curve continues straight from its end.
  ShowState(0, {"1e5*exp(-12*x)", "", "0", "1", RevolutionAxis::kY}, kFrustumsApproximation, 10,
            8, kGraphMode);
  std::string error;
  ASSERT_TRUE(SaveSolid(Path("area.obj"), SolidFormat::Obj, SolidPlacement{}, &error)) << error;
  EXPECT_EQ(NonFinitePoint(Path("area.obj")), "");
}

}  // namespace
}  // namespace exporttest
