// The measures of a state given, beside the viewer's: the same tables and caption the viewer
// would show for that state, and the viewer's settings untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "MeasureFixture.h"
#include "measure/Caption.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"

namespace {

class StateMeasuresTest : public MeasureTest {
 protected:
  void TearDown() override { ClearTypedProfile(); }
};

// Every number of the state's table about its axis, as the tool prints them, and its caption:
// of `state` itself, or of the current state when it is null.
std::string MeasuresText(RevolutionAxis axis, const ViewSettings* state) {
  const std::string table =
      axis == RevolutionAxis::kY
          ? measure::FormatShellTable(state != nullptr ? measure::MeasureShells(*state)
                                                       : measure::MeasureCurrentShells())
          : measure::FormatTable(state != nullptr ? measure::MeasureState(*state)
                                                  : measure::MeasureCurrentState());
  return table + "\n" +
         (state != nullptr ? measure::CaptionTextOf(*state) : measure::CurrentCaptionText());
}

auto Fields(const ViewSettings& s) {
  return std::make_tuple(s.profile, s.approximation, s.cylinders, s.targetCylinders, s.sectors,
                         s.revealedSectors, s.drawMode, s.rotX, s.rotY, s.rotZ);
}

TEST_F(StateMeasuresTest, AStatesMeasuresAreTheViewersForItAndLeaveTheViewerAlone) {
  const struct {
    const char* name;
    const char* outer;  // "" for a built-in profile
    const char* inner;
    RevolutionAxis axis;
    std::int16_t approximation;
    std::int16_t cylinders;
  } cases[] = {
      {"a built-in profile", "", "", RevolutionAxis::kX, kFrustumsApproximation, 7},
      {"a washer by the upper sum", "x", "x^2", RevolutionAxis::kX, kUpperSum, 6},
      {"shells about the y axis", "x - x^2", "", RevolutionAxis::kY, kMidpointSum, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTypedProfile();
    ViewSettings state = StartViewSettings();
    state.profile = 3;
    if (*c.outer != '\0') {
      TypedProfileCheck check = CheckTypedRegion(c.outer, c.inner, "0", "1", false, c.axis);
      ASSERT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
      state.profile = kTypedProfile;
    }
    state.approximation = c.approximation;
    state.cylinders = state.targetCylinders = c.cylinders;
    viewSettings = state;
    const std::string shown = MeasuresText(c.axis, nullptr);

    // The viewer shows another state, whose caption is the one remembered when the state's is
    // asked for.
    ViewSettings viewer = StartViewSettings();
    viewer.profile = 2;
    viewer.approximation = kCenteredApproximation;
    viewer.cylinders = viewer.targetCylinders = 3;
    viewSettings = viewer;
    const std::string viewersCaption = measure::CurrentCaptionText();

    EXPECT_EQ(MeasuresText(c.axis, &state), shown);
    EXPECT_EQ(Fields(viewSettings), Fields(viewer)) << "the viewer's settings";
    EXPECT_EQ(measure::CurrentCaptionText(), viewersCaption);
  }
}

}  // namespace
