// The drawn solid's volume is the volume of the closed solid that Export Solid writes for the
// same state, to within rounding: measured from the pieces, and summed over the exported
// triangles.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "MeasureFixture.h"
#include "export/Solid.h"
#include "measure/Approximations.h"
#include "model/BuiltInProfiles.h"
#include "model/Tables.h"

namespace {

using ExportedSolid = MeasureTest;

TEST_F(ExportedSolid, DrawnVolumeIsTheExportedSolidsVolume) {
  BuildTables();
  for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
    for (std::int16_t approximation = 0; approximation < 3; ++approximation) {
      for (const auto& [cylinders, sectors] : {std::pair{1, 3}, {7, 8}, {12, 99}, {99, 5}}) {
        ViewSettings state = viewSettings;
        state.profile = static_cast<std::int16_t>(profile);
        state.approximation = approximation;
        state.cylinders = state.targetCylinders = static_cast<std::int16_t>(cylinders);
        state.sectors = state.revealedSectors = static_cast<std::int16_t>(sectors);
        const double exported = SignedVolume(ClosedSolid(state));
        UseProfile(profile);
        const double drawn =
            measure::MeasureApproximation(approximation, cylinders, sectors).drawn.volume;
        // The exported solid puts a ring that rounding left a hair off the axis (1e-8) on it,
        // which moves a frustum's volume by about that radius times its other one.
        EXPECT_NEAR(drawn, exported, 1e-8 * (1.0 + exported))
            << "profile " << profile << ", approximation " << approximation << ", " << cylinders
            << " x " << sectors;
      }
    }
  }
}

}  // namespace
