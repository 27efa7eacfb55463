// The solid about the y axis as Export Solid writes it: closed, outward, in the problem's units and
// of the drawn solid's volume, by every kind of shell: sloped tops, a hole, shells that leave the
// base bare. And the growth animation's frames: one shell more per frame, from the axis outward.
#include <cmath>
#include <string>
#include <utility>

#include "export/Saving.h"
#include "export/Sequence.h"
#include "export/Solid.h"
#include "measure/ShellMeasures.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/export/SolidChecks.h"

namespace exporttest {
namespace {

class ShellExport : public ExportTest {
 protected:
  void SelectShells(const char* outer, const char* inner, const char* from, const char* to) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false, RevolutionAxis::kY);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
  }
};

TEST_F(ShellExport, TheSolidIsClosedOutwardAndHoldsTheDrawnVolume) {
  const struct {
    const char* name;
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    int approximation;
    int shells;
    int sectors;
    int parts;
  } cases[] = {
      {"sloped tops meeting the axis", "x - x^2", "", "0", "1", kFrustumsApproximation, 4, 7, 1},
      {"sloped tops and bottoms round a hole", "sqrt(x)", "x/2", "1", "4", kFrustumsApproximation,
       6, 9, 1},
      {"a tube", "1", "", "1", "2", kMidpointSum, 3, 5, 1},
      {"steps up and down", "x - x^2", "", "0", "1", kUpperSum, 9, 12, 1},
      // The first and the last shell have no height and leave the base bare.
      {"bare shells at both ends", "x - x^2", "", "0", "1", kMinimumApproximation, 8, 6, 1},
      // h = |x^2 - 1| is 0 at x = 1, so the left shells' of the middle slice stands bare and the
      // solid falls into two rings.
      {"a bare shell between two solids", "abs(x^2 - 1)", "", "0", "2", kLeftSum, 4, 8, 2},
      {"left of the axis", "x^2", "", "-2", "-1", kRightSum, 5, 7, 1},
      {"the largest mesh", "x - x^2", "", "0", "1", kCenteredApproximation, 99, 99, 1},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectShells(c.outer, c.inner, c.from, c.to);
    Show(kTypedProfile, c.approximation, kSolidMode, c.shells, c.sectors, 0, 0, 0);
    const SolidMesh solid = ClosedSolid(viewSettings);
    EXPECT_EQ(ClosureFault(solid.triangles), "");
    EXPECT_EQ(solid.parts, c.parts);
    const double expected =
        measure::MeasureShellRule(static_cast<std::int16_t>(c.approximation), c.shells, c.sectors)
            .drawnVolume;
    EXPECT_GT(SignedVolume(solid), 0.0);
    EXPECT_NEAR(SignedVolume(solid), expected, expected * 1e-9);
  }
  // The file itself, read back in single precision, is closed as well.
  SelectShells("x - x^2", "", "0", "1");
  Show(kTypedProfile, kUpperSum, kSolidMode, 9, 12, 0, 0, 0);
  std::string error;
  ASSERT_TRUE(SaveSolid(Path("shells.stl"), SolidFormat::Stl, SolidPlacement{}, &error)) << error;
  const StlSolid stl = ReadStl(Path("shells.stl"));
  EXPECT_EQ(ClosureFault(stl.triangles), "");
  EXPECT_NE(stl.header.find(", 9 shell"), std::string::npos) << stl.header;
}

// The growth toward 5 shells has 5 frames; frame k draws the k shells nearest the axis of the
// 5-shell approximation, the same shells as the still picture's first k, so that the solid grows
// outward and its last frame is the still picture.
TEST_F(ShellExport, TheGrowthAddsOneShellPerFrameFromTheAxisOutward) {
  Start();
  SelectShells("4 - x^2", "", "0", "2");
  Show(kTypedProfile, kCenteredApproximation, kSolidMode, 5, 6, 20, 0, 0);
  const ViewSettings start = viewSettings;
  const double still = measure::MeasureShellRule(kCenteredApproximation, 5, 6).drawnVolume;
  ASSERT_EQ(SequenceLength(Sequence::Growth, start), 5);
  Shell shells[kMaxPieces];
  ApproximationShells(kCenteredApproximation, 5, shells);
  double grown = 0.0;
  for (int step = 0; step < 5; ++step) {
    const ViewSettings state = SequenceStep(Sequence::Growth, start, step);
    grown += ShellVolume(shells[step]);
    const SolidMesh solid = ClosedSolid(state);
    EXPECT_NEAR(SignedVolume(solid), grown * measure::SectionAreaFactor(6), 1e-9) << step;
    viewSettings = state;
    GenerateVertices();
    // One profile of three points per shell and the base's first.
    EXPECT_EQ(faceCount, (3 * (step + 1) + 1) * 6) << step;
  }
  EXPECT_NEAR(grown * measure::SectionAreaFactor(6), still, 1e-9);
}

}  // namespace
}  // namespace exporttest
