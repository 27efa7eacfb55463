// The Measures window in the running viewer: opened from the menu, its table follows every
// change of the settings, the growth of the cylinder animation step by step included; "Save..."
// writes the ledger of the approximation shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/ShellWindows.h"
#include "export/CsvFile.h"
#include "measure/Ledger.h"
#include "measure/Table.h"
#include "platform/FileDialog.h"
#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/headless/HeadlessDisplay.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ScenarioFixture.h"

namespace {

namespace id = resource;
namespace input = platform::input;
using scenario::Scenario;

class ScenarioMeasures : public Scenario {
 protected:
  HWND OpenMeasures() {
    EXPECT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
    Deliver();
    return shellWindows.measuresWindow;
  }

  static std::string Cell(int row, int column) {
    const auto control =
        platform::DescribeControl(GetDlgItem(shellWindows.measuresWindow, id::MeasuresCell(row, column)));
    return control ? control->text : "<no cell>";
  }

  // The window's table shows exactly what the measures of the current state are.
  static void ExpectShowsCurrentState() {
    const measure::MeasureTable table = measure::MeasureCurrentState();
    EXPECT_EQ(Cell(id::kMeasuresExactRow, 0), measure::FormatValue(table.exact.volume));
    EXPECT_EQ(Cell(id::kMeasuresExactRow, 2), measure::FormatValue(table.exact.sideArea));
    for (int a = 0; a < 3; ++a) {
      const measure::ApproximationMeasures& m = table.rows[a];
      const int ideal = id::kMeasuresIdealRow + a;
      const int drawn = id::kMeasuresDrawnRow + a;
      EXPECT_EQ(Cell(ideal, 0), measure::FormatValue(m.ideal.volume)) << a;
      EXPECT_EQ(Cell(ideal, 1), measure::FormatErrorPercent(m.ideal.volume, table.exact.volume)) << a;
      EXPECT_EQ(Cell(ideal, 4), measure::FormatValue(m.ideal.stepArea)) << a;
      EXPECT_EQ(Cell(ideal, 6), measure::FormatErrorPercent(m.ideal.Area(), table.exact.sideArea)) << a;
      EXPECT_EQ(Cell(ideal, 7), measure::BoundName(m.bound)) << a;
      EXPECT_EQ(Cell(drawn, 0), measure::FormatValue(m.drawn.volume)) << a;
      EXPECT_EQ(Cell(drawn, 3), measure::FormatErrorPercent(m.drawn.sideArea, table.exact.sideArea)) << a;
    }
  }
};

TEST_F(ScenarioMeasures, OpensFromTheMenuWithTheStartState) {
  Start();
  const HWND window = OpenMeasures();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Visible(window));
  EXPECT_EQ(platform::DescribeWindow(window)->caption, "Measures");
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, 0), "2.09440");  // "Frustums" of | x |: exact
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, 7), "coincides");
  ExpectShowsCurrentState();

  // Asked for again, the one window comes to the front.
  EXPECT_EQ(OpenMeasures(), window);
  EXPECT_EQ(platform::ActiveWindow(), window);
}

TEST_F(ScenarioMeasures, FollowsTheGrowthOfTheCylindersStepByStep) {
  Start();
  OpenDialog();
  OpenMeasures();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kProfileFirst + 1));
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kAnimation));
  Deliver();
  ASSERT_EQ(viewSettings.cylinders, 2);
  std::string previous = Cell(id::kMeasuresIdealRow, 1);
  for (int expected = 2; expected <= 10; ++expected) {
    ASSERT_EQ(viewSettings.cylinders, expected);
    ExpectShowsCurrentState();
    // "Frustums" of x^2 converge from above: each step shows a smaller error.
    const std::string error = Cell(id::kMeasuresIdealRow, 1);
    if (expected > 2) {
      EXPECT_LT(std::stod(error), std::stod(previous)) << expected << " cylinders";
    }
    previous = error;
    Pass();
  }
  EXPECT_EQ(viewSettings.cylinders, 10);
}

TEST_F(ScenarioMeasures, FollowsTheDialog) {
  Start();
  OpenDialog();
  OpenMeasures();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApproximationFirst + 2));
  Deliver();
  ASSERT_TRUE(input::PressArrow(Dialog(), id::kSectorsArrows, input::Arrow::Up));
  Deliver();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kProfileFirst + 2));
  Deliver();
  EXPECT_EQ(viewSettings.sectors, 8);
  const auto state = platform::DescribeControl(GetDlgItem(shellWindows.measuresWindow, id::kMeasuresState));
  EXPECT_EQ(state->text, "y = SQRT(1-x^2), 10 cylinders, 8 sectors: the picture shows Minimum.");
  const auto note = platform::DescribeControl(GetDlgItem(shellWindows.measuresWindow, id::kMeasuresDrawnNote));
  EXPECT_EQ(note->text, "Sections of 8 corners: volume x 0.900316");
  ExpectShowsCurrentState();
  // One cylinder is a cylinder.
  ASSERT_TRUE(input::ReplaceText(Dialog(), id::kCylindersField, "1"));
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApply));
  Deliver();
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(shellWindows.measuresWindow, id::kMeasuresState))
                ->text,
            "y = SQRT(1-x^2), 1 cylinder, 8 sectors: the picture shows Minimum.");
}

// A typed profile typed over another, with nothing else changed, is measured anew.
TEST_F(ScenarioMeasures, FollowsTheTypedProfile) {
  Start();
  OpenMeasures();
  for (const char* text : {"1 - x^2", "x^4"}) {
    platform::headless::SetModalHook([text](HWND box) {
      ASSERT_TRUE(input::ReplaceText(box, id::kRegionOuter, text));
      ASSERT_TRUE(input::ClickControl(box, IDOK));
    });
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandRegion));
    Deliver();
    platform::headless::SetModalHook(nullptr);
    const auto state =
        platform::DescribeControl(GetDlgItem(shellWindows.measuresWindow, id::kMeasuresState));
    EXPECT_EQ(state->text, std::string("y = ") + text +
                               ", 10 cylinders, 7 sectors: the picture shows Frustums.");
    ExpectShowsCurrentState();
  }
}

TEST_F(ScenarioMeasures, ClosedByItsButtonOrCloseBoxAndWithTheViewer) {
  Start();
  ASSERT_TRUE(input::ClickControl(OpenMeasures(), id::kMeasuresClose));
  Deliver();
  EXPECT_EQ(shellWindows.measuresWindow, nullptr);
  ASSERT_TRUE(input::PressCloseBox(OpenMeasures()));
  Deliver();
  EXPECT_EQ(shellWindows.measuresWindow, nullptr);
  // Open when the viewer ends: gone with its owner, and no frame writes to it afterwards.
  OpenMeasures();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandQuit));
  Deliver();
  EXPECT_EQ(shellWindows.measuresWindow, nullptr);
}

// "Save..." asks for a file and writes the ledger of the approximation the picture shows; a
// file that cannot be written is reported with its reason and leaves nothing behind.
TEST_F(ScenarioMeasures, SaveWritesTheLedgerOfTheApproximationShown) {
  namespace fs = std::filesystem;
  const ScratchFolder scratch("lathora-measures-save");
  const fs::path& folder = scratch.Path();
  Start();
  OpenDialog();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApproximationFirst + 1));
  Deliver();
  const HWND window = OpenMeasures();
  std::string answer = (folder / "ledger.csv").string();
  // The person answers the first chooser of each click and cancels one that comes back.
  bool answered = false;
  platform::headless::SetSaveFileHook(
      [&](const platform::SaveFileRequest&) -> std::optional<platform::SaveFileChoice> {
        if (answered) {
          return std::nullopt;
        }
        answered = true;
        return platform::SaveFileChoice{answer, 0};
      });
  ASSERT_TRUE(input::ClickControl(window, id::kMeasuresSave));
  Deliver();
  ASSERT_EQ(platform::headless::SaveFileRequests().size(), 1u);
  EXPECT_EQ(platform::headless::SaveFileRequests()[0].owner, window);
  EXPECT_TRUE(platform::headless::SaveFileRequests()[0].confirmOverwrite);
  std::ifstream in(answer, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_EQ(written, CsvText(measure::LedgerRows(measure::BuildLedger(1, 10, table.exact.volume))));
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());

  answer = (folder / "missing" / "ledger.csv").string();
  answered = false;
  ASSERT_TRUE(input::ClickControl(window, id::kMeasuresSave));
  Deliver();
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::headless::MessageBoxes()[0].text,
            "cannot write '" + answer + "': No such file or directory");
  EXPECT_FALSE(fs::exists(folder / "missing"));
  platform::headless::SetSaveFileHook({});
}

}  // namespace
