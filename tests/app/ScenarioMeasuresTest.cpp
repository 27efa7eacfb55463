// The Measures window in the running viewer: opened from the menu, its table follows every
// change of the settings, the growth of the cylinder animation step by step included; "Save..."
// writes the ledger of the approximation shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frame/ViewerWindows.h"
#include "export/CsvFile.h"
#include "measure/Ledger.h"
#include "measure/Table.h"
#include "platform/FileDialog.h"
#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/Resources.h"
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
    return viewerWindows.measuresWindow;
  }

  static std::string Cell(int row, int column) {
    const auto control =
        platform::DescribeControl(GetDlgItem(viewerWindows.measuresWindow, id::MeasuresCell(row, column)));
    return control ? control->text : "<no cell>";
  }

  // The window's table shows exactly what the measures of the current state are, in every cell
  // the layout gives its row.
  static void ExpectShowsCurrentState() {
    const measure::MeasureTable table = measure::MeasureCurrentState();
    for (int r = 0; r < id::kMeasuresRows; ++r) {
      for (int c = 0; c < id::kMeasuresColumns; ++c) {
        const measure::TableRow kind = id::MeasuresRowKind(r);
        const std::string expected = measure::HasCell(kind, c)
                                         ? measure::CellText(table, kind, id::MeasuresRowApproximation(r), c)
                                         : "<no cell>";
        EXPECT_EQ(Cell(r, c), expected) << "row " << r << ", column " << c;
      }
    }
  }
};

TEST_F(ScenarioMeasures, OpensFromTheMenuWithTheStartState) {
  Start();
  const HWND window = OpenMeasures();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Visible(window));
  EXPECT_EQ(platform::DescribeWindow(window)->caption, "Measures");
  // "Frustums" of | x | with an even count is the solid itself.
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, measure::kVolumeColumn), "2.09440");
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, measure::kVolumeErrorColumn), "exact");
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, measure::kVolumeBoundColumn), "coincides");
  EXPECT_EQ(Cell(id::kMeasuresIdealRow, measure::kAreaBoundColumn), "coincides");
  // "Minimum" lies inside the solid; "Centered" inside and outside by turns.
  EXPECT_EQ(Cell(id::kMeasuresIdealRow + 2, measure::kVolumeBoundColumn), "lower");
  EXPECT_EQ(Cell(id::kMeasuresIdealRow + 1, measure::kVolumeBoundColumn), "neither");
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
  std::string previous = Cell(id::kMeasuresIdealRow, measure::kVolumeErrorColumn);
  for (int expected = 2; expected <= 10; ++expected) {
    ASSERT_EQ(viewSettings.cylinders, expected);
    ExpectShowsCurrentState();
    // "Frustums" of x^2 converge from above: each step shows a smaller error.
    const std::string error = Cell(id::kMeasuresIdealRow, measure::kVolumeErrorColumn);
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
  const auto state = platform::DescribeControl(GetDlgItem(viewerWindows.measuresWindow, id::kMeasuresState));
  EXPECT_EQ(state->text, "y = SQRT(1-x^2), 10 cylinders, 8 sectors: the picture shows Minimum.");
  const auto note = platform::DescribeControl(GetDlgItem(viewerWindows.measuresWindow, id::kMeasuresDrawnNote));
  EXPECT_EQ(note->text, "Sections of 8 corners: volume x 0.900316");
  ExpectShowsCurrentState();
  // One cylinder is a cylinder.
  ASSERT_TRUE(input::ReplaceText(Dialog(), id::kCylindersField, "1"));
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApply));
  Deliver();
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(viewerWindows.measuresWindow, id::kMeasuresState))
                ->text,
            "y = SQRT(1-x^2), 1 cylinder, 8 sectors: the picture shows Minimum.");
}

// A typed profile typed over another, with nothing else changed, is measured anew. The last, of
// volume 0, has "-" for every error: the start of the drawn rows' old "-..." errors, which a
// cell that kept its old text would still show.
TEST_F(ScenarioMeasures, FollowsTheTypedProfile) {
  Start();
  OpenMeasures();
  const struct {
    const char* text;
    const char* exact;  // pi times the integral of f^2 on [-1, 1]
  } profiles[] = {{"1 - x^2", "16 pi / 15"}, {"x^4", "2 pi / 9"}, {"0", "0"}};
  for (const auto& [text, exact] : profiles) {
    platform::headless::SetModalHook([text](HWND box) {
      ASSERT_TRUE(input::ReplaceText(box, id::kRegionOuter, text));
      ASSERT_TRUE(input::ClickControl(box, IDOK));
    });
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandRegion));
    Deliver();
    platform::headless::SetModalHook(nullptr);
    const auto state =
        platform::DescribeControl(GetDlgItem(viewerWindows.measuresWindow, id::kMeasuresState));
    EXPECT_EQ(state->text, std::string("y = ") + text +
                               ", 10 cylinders, 7 sectors: the picture shows Frustums. Exact volume " +
                               exact + ".");
    ExpectShowsCurrentState();
  }
}

// Ctrl+plus and Ctrl+minus make the text larger and smaller: the display is told the size, every
// control is placed again at its template's rectangle scaled with the text, and the window takes
// the template's size at that text. A frame dragged to another size makes the text fit it.
TEST_F(ScenarioMeasures, TextScalesByKeysAndFollowsTheWindowsSize) {
  Start();
  const HWND window = OpenMeasures();
  ASSERT_NE(window, nullptr);
  const HWND cell = GetDlgItem(window, id::MeasuresCell(id::kMeasuresExactRow, 0));
  const auto base = platform::DescribeControl(cell);
  ASSERT_TRUE(base);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  const int baseWidth = client.right;
  const int baseHeight = client.bottom;
  const std::string volume = Cell(id::kMeasuresExactRow, 0);
  EXPECT_EQ(platform::headless::ShownTextSize(cell), platform::kDialogTextPixels);

  struct Step {
    const char* name;
    WPARAM key;  // 0: the frame dragged to twice the width and three times the height
    int textSize;
  };
  const Step steps[] = {
      {"Ctrl+plus", VK_OEM_PLUS, 12},   {"Ctrl+keypad plus", VK_ADD, 14},
      {"Ctrl+minus", VK_OEM_MINUS, 12}, {"Ctrl+keypad minus", VK_SUBTRACT, 10},
      {"Ctrl+minus below the template", VK_OEM_MINUS, 8},
      {"frame dragged", 0, 20},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.key != 0) {
      ASSERT_TRUE(input::PressControlKey(window, step.key));
    } else {
      ASSERT_TRUE(input::ResizeWindow(window, 2 * baseWidth, 3 * baseHeight));
    }
    Settle();  // the viewer's own loop, which takes the keys
    EXPECT_EQ(GetDialogTextSize(window), step.textSize);
    EXPECT_EQ(platform::headless::ShownTextSize(cell), step.textSize);
    const auto placed = platform::DescribeControl(cell);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->rect.left, base->rect.left * step.textSize / 10);
    EXPECT_EQ(placed->rect.bottom, base->rect.bottom * step.textSize / 10);
    ASSERT_TRUE(GetClientRect(window, &client));
    if (step.key != 0) {
      EXPECT_EQ(client.right, baseWidth * step.textSize / 10);
      EXPECT_EQ(client.bottom, baseHeight * step.textSize / 10);
    }
  }
  EXPECT_EQ(Cell(id::kMeasuresExactRow, 0), volume) << "the table changed with its size";
  // Ctrl with another key, and plus without Ctrl, leave the size alone.
  ASSERT_TRUE(input::PressControlKey(window, 'A'));
  PostMessageA(cell, WM_KEYDOWN, VK_OEM_PLUS, 0);
  Settle();
  EXPECT_EQ(GetDialogTextSize(window), 20);
}

// However often the text is made larger, the window stays within the screen's work area: it
// moves back from the right and bottom edges, and its text stops at the largest that fits.
TEST_F(ScenarioMeasures, TextGrowsOnlyAsFarAsTheScreenHolds) {
  platform::headless::SetScreenSize(1024, 768);
  Start();
  const HWND window = OpenMeasures();
  ASSERT_NE(window, nullptr);
  int largest = 0;
  for (int press = 0; press < 12; ++press) {
    ASSERT_TRUE(input::PressControlKey(window, VK_OEM_PLUS));
    Settle();
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_GE(outer.left, 0) << press;
    EXPECT_GE(outer.top, 0) << press;
    EXPECT_LE(outer.right, 1024) << press;
    EXPECT_LE(outer.bottom, 768) << press;
    EXPECT_GE(GetDialogTextSize(window), largest) << "the text shrank at press " << press;
    largest = GetDialogTextSize(window);
  }
  EXPECT_GT(largest, platform::kDialogTextPixels);
  EXPECT_LT(largest, platform::kDialogTextPixelsMax) << "the largest text does not fit 1024 x 768";
}

TEST_F(ScenarioMeasures, ClosedByItsButtonOrCloseBoxAndWithTheViewer) {
  Start();
  ASSERT_TRUE(input::ClickControl(OpenMeasures(), id::kMeasuresClose));
  Deliver();
  EXPECT_EQ(viewerWindows.measuresWindow, nullptr);
  ASSERT_TRUE(input::PressCloseBox(OpenMeasures()));
  Deliver();
  EXPECT_EQ(viewerWindows.measuresWindow, nullptr);
  // Open when the viewer ends: gone with its owner, and no frame writes to it afterwards.
  OpenMeasures();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandQuit));
  Deliver();
  EXPECT_EQ(viewerWindows.measuresWindow, nullptr);
}

// A rule picked in the window, by a click on its name or by Up and Down, is drawn: the picture,
// the window's own mark and the Parameters dialog's buttons follow, none of which is checked
// while a named sum is drawn. Back at one of the dialog's three, the picture is that one's.
TEST_F(ScenarioMeasures, PickingARuleDrawsIt) {
  Start();
  OpenDialog();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApproximationFirst + kMinimumApproximation));
  Deliver();
  const std::vector<std::uint8_t> minimum = platform::headless::LastImage(Main()).indices;
  const HWND window = OpenMeasures();
  ASSERT_NE(window, nullptr);
  const auto expectDrawn = [&](std::int16_t approximation) {
    EXPECT_EQ(viewSettings.approximation, approximation);
    for (int a = 0; a < kApproximationCount; ++a) {
      const auto rule = platform::DescribeControl(GetDlgItem(window, id::kMeasuresRuleFirst + a));
      EXPECT_EQ(rule && rule->checked, a == approximation)
          << "the window's rule " << a << " with " << approximation << " drawn";
    }
    for (int a = 0; a < kDialogApproximationCount; ++a) {
      EXPECT_EQ(Checked(id::kApproximationFirst + a), a == approximation)
          << "the dialog's button " << a << " with " << approximation << " drawn";
    }
    ExpectShowsCurrentState();
  };
  expectDrawn(kMinimumApproximation);

  MarkMesh();
  ASSERT_TRUE(input::ClickControl(window, id::kMeasuresRuleFirst + kLeftSum));
  Deliver();
  expectDrawn(kLeftSum);
  EXPECT_TRUE(MeshRegenerated());
  const std::vector<std::uint8_t> left = platform::headless::LastImage(Main()).indices;
  EXPECT_NE(left, minimum) << "the left sum of | x | is not its minimum cylinders";
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(window, id::kMeasuresState))->text,
            "y = | x |, 10 cylinders, 7 sectors: the picture shows Left.");

  // Down to the next rule, Up twice to the one before Left; Up stops at the first.
  ASSERT_TRUE(input::PressDialogKey(window, VK_DOWN));
  Settle();  // the program's own loop hands the window its keys
  expectDrawn(kRightSum);
  ASSERT_TRUE(input::PressDialogKey(window, VK_UP));
  ASSERT_TRUE(input::PressDialogKey(window, VK_UP));
  Settle();
  expectDrawn(kMinimumApproximation);
  EXPECT_EQ(platform::headless::LastImage(Main()).indices, minimum);
  for (int i = 0; i < kApproximationCount; ++i) {
    ASSERT_TRUE(input::PressDialogKey(window, VK_UP));
  }
  Settle();
  expectDrawn(kFrustumsApproximation);

  // The dialog's button takes the picture back from a named sum.
  ASSERT_TRUE(input::ClickControl(window, id::kMeasuresRuleFirst + kUpperSum));
  Deliver();
  expectDrawn(kUpperSum);
  // Opened again while a named sum is drawn, the dialog checks none of its three either.
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kClose));
  Deliver();
  OpenDialog();
  expectDrawn(kUpperSum);
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kApproximationFirst + kMinimumApproximation));
  Deliver();
  expectDrawn(kMinimumApproximation);
  EXPECT_EQ(platform::headless::LastImage(Main()).indices, minimum);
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
  EXPECT_EQ(written, CsvText(measure::LedgerRows(measure::BuildLedger(table))));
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
