// The Own Profile dialog driven as a person would: a refused text keeps it open with the
// reason, "Scale to fit" brings values into range, an accepted text becomes the profile that the
// viewer draws, and the Parameters dialog's profile buttons follow.
#include <functional>
#include <string>
#include <vector>

#include "app/ShellWindows.h"
#include "dialog/ParametersDialog.h"
#include "measure/Exact.h"
#include "measure/Table.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/app/ScenarioFixture.h"

namespace scenario {
namespace {

namespace headless = platform::headless;
namespace input = platform::input;
namespace id = resource;

class ScenarioOwnProfile : public Scenario {
 protected:
  // Opens the dialog from the menu and runs each step, one per round of its modal loop, on the
  // open box; the box must be closed by the last step.
  void RunDialog(std::vector<std::function<void(HWND)>> steps) {
    std::size_t next = 0;
    headless::SetModalHook([&](HWND box) {
      ASSERT_LT(next, steps.size()) << "the dialog is still open after its last step";
      steps[next++](box);
    });
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandOwnProfile));
    Deliver();
    headless::SetModalHook(nullptr);
    EXPECT_EQ(next, steps.size());
  }

  static std::string Text(HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view ? view->text : "<no control>";
  }
  static bool BoxChecked(HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view && view->checked;
  }
  static void Enter(HWND box, const std::string& text) {
    ASSERT_TRUE(input::ReplaceText(box, id::kOwnProfileExpression, text));
  }
  static void Press(HWND box, int control) { ASSERT_TRUE(input::ClickControl(box, control)); }

  std::vector<std::uint8_t> Shown() const { return headless::LastImage(Main()).indices; }
};

TEST_F(ScenarioOwnProfile, RefusesWithTheReasonThenScalesToFit) {
  Start();
  OpenDialog();
  const int frames = Frames();
  const std::vector<std::uint8_t> before = Shown();
  MarkMesh();
  RunDialog({
      [](HWND box) {
        // Opened for the first time: empty, limited to 200 characters, nothing to report.
        EXPECT_EQ(Text(box, id::kOwnProfileExpression), "");
        EXPECT_EQ(platform::DescribeControl(GetDlgItem(box, id::kOwnProfileExpression))->limit,
                  200);
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), "");
        Enter(box, "x +");
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), "\"+\" at character 3 has nothing after it");
        Enter(box, "2*x");
        Press(box, IDOK);
      },
      [&](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileMessage),
                  "values reach -2.00 at x = -1.00; the profile must stay within -1 and 1");
        // Nothing changed while the text was refused.
        EXPECT_EQ(viewSettings.profile, 0);
        EXPECT_FALSE(MeshRegenerated());
        EXPECT_EQ(Frames(), frames);
        Press(box, id::kOwnProfileScaleToFit);
        Press(box, IDOK);
      },
  });
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  ASSERT_NE(CurrentTypedProfile(), nullptr);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "2*x");
  EXPECT_EQ(CurrentTypedProfile()->Scale(), 2.0);
  EXPECT_TRUE(MeshRegenerated());
  EXPECT_GT(Frames(), frames);
  EXPECT_NE(Shown(), before);
  // y = x: the left ring on radius 1 after scaling.
  EXPECT_EQ(vertices[1].pos[1], 1.0);
  // None of the four built-in profiles is checked any more.
  for (int button = id::kProfileFirst; button <= kProfileLastButton; ++button) {
    EXPECT_FALSE(Checked(button)) << button;
  }
}

TEST_F(ScenarioOwnProfile, ReopensWithTheLastAcceptedTextAndEndsWithEnterOrEscape) {
  Start();
  RunDialog({[](HWND box) {
    Enter(box, "x^2 / 2");
    ASSERT_TRUE(input::PressEnter(box));
  }});
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x^2 / 2");
  MarkMesh();
  RunDialog({
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileExpression), "x^2 / 2");
        EXPECT_FALSE(BoxChecked(box, id::kOwnProfileScaleToFit));
        // A refused text and then Escape: the accepted profile stays.
        Enter(box, "y");
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), "\"y\" at character 1 is not known: the variable is x");
        Enter(box, "y + 1");
      },
      [](HWND box) {
        // Typing cleared the reason given for the text before.
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), "");
        ASSERT_TRUE(input::PressEscape(box));
      },
  });
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x^2 / 2");
  EXPECT_FALSE(MeshRegenerated());
  RunDialog({[](HWND box) {
    EXPECT_EQ(Text(box, id::kOwnProfileExpression), "x^2 / 2");
    Press(box, IDCANCEL);
  }});
}

// A text pasted beyond the field's limit is refused as too long, with the command line's
// reason, rather than cut and taken: "...*25" once became "...*2".
TEST_F(ScenarioOwnProfile, APasteBeyondTheLimitIsRefusedAsTooLong) {
  // The limit falls between the 2 and the 5 of the last factor.
  std::string pasted = "x^2";
  while (pasted.size() + 4 <= kMaxExpressionLength - 2) {
    pasted += " + 0";
  }
  pasted.resize(kMaxExpressionLength - 2, ' ');
  pasted += "*25";
  ASSERT_GT(pasted.size(), kMaxExpressionLength);
  ASSERT_TRUE(CheckTypedProfile(pasted.substr(0, kMaxExpressionLength), false).profile);
  const std::string tooLong = "the formula is longer than 200 characters";
  Start();
  RunDialog({
      [&](HWND box) {
        EXPECT_FALSE(input::ReplaceText(box, id::kOwnProfileExpression, pasted));
      },
      [&](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), tooLong);
        Press(box, IDOK);
      },
      [&](HWND box) {
        EXPECT_EQ(Text(box, id::kOwnProfileMessage), tooLong);
        EXPECT_EQ(CurrentTypedProfile(), nullptr);
        // Once edited, the text shown is the person's own and is taken.
        Enter(box, pasted.substr(0, kMaxExpressionLength - 3));
        Press(box, IDOK);
      },
  });
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  ASSERT_NE(CurrentTypedProfile(), nullptr);
  EXPECT_EQ(CurrentTypedProfile()->Text(), pasted.substr(0, kMaxExpressionLength - 3));
}

TEST_F(ScenarioOwnProfile, TheParametersDialogShowsNoButtonAndAButtonReturnsToABuiltInProfile) {
  Start();
  RunDialog({[](HWND box) {
    Enter(box, "sqrt(1 - x^2)");
    Press(box, IDOK);
  }});
  // Opened after the typed profile was accepted: no button checked.
  OpenDialog();
  for (int button = id::kProfileFirst; button <= kProfileLastButton; ++button) {
    EXPECT_FALSE(Checked(button)) << button;
  }
  MarkMesh();
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kProfileFirst + 1));
  Deliver();
  EXPECT_EQ(viewSettings.profile, 1);
  EXPECT_TRUE(Checked(id::kProfileFirst + 1));
  EXPECT_TRUE(MeshRegenerated());
  EXPECT_EQ(vertices[1].pos[1], 1.0);  // x^2 at the left end
}

// An open Measures window measures the typed profile as soon as it is accepted, and names it
// as typed, however long the text.
TEST_F(ScenarioOwnProfile, TheMeasuresWindowFollowsTheTypedProfile) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
  Deliver();
  const HWND window = shellWindows.measuresWindow;
  ASSERT_NE(window, nullptr);
  const auto text = [window](int control) {
    const auto view = platform::DescribeControl(GetDlgItem(window, control));
    return view ? view->text : "<no control>";
  };
  std::string typed = "x^2";
  while (typed.size() + 4 <= kMaxExpressionLength) {
    typed += " + 0";
  }
  RunDialog({[&typed](HWND box) {
    Enter(box, typed);
    Press(box, IDOK);
  }});
  ASSERT_EQ(viewSettings.profile, kTypedProfile);
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_EQ(text(id::kMeasuresState),
            "y = " + typed + ", 10 cylinders, 7 sectors: the picture shows Frustums.");
  EXPECT_EQ(text(id::MeasuresCell(id::kMeasuresExactRow, 0)),
            measure::FormatValue(table.exact.volume));
  // The quadrature of the typed x^2 gives what the closed form of x^2 gives.
  EXPECT_EQ(measure::FormatValue(table.exact.volume),
            measure::FormatValue(measure::ExactMeasuresOf(1).volume));
}

}  // namespace
}  // namespace scenario
