// The Region dialog driven as a person would: a refused region keeps it open with the reason and
// the caret where the reason points, an accepted region becomes the profile that the viewer
// draws, fitted into the picture, and the Parameters dialog's profile buttons and the Measures
// window follow.
#include <functional>
#include <string>
#include <vector>

#include "frame/ViewerWindows.h"
#include "dialog/ParametersDialog.h"
#include "measure/Exact.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "platform/headless/HeadlessDisplay.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/app/ScenarioFixture.h"

namespace scenario {
namespace {

namespace headless = platform::headless;
namespace input = platform::input;
namespace id = resource;

class ScenarioRegion : public Scenario {
 protected:
  // Opens the dialog from the menu and runs each step, one per round of its modal loop, on the
  // open box; the box must be closed by the last step.
  void RunDialog(std::vector<std::function<void(HWND)>> steps) {
    std::size_t next = 0;
    headless::SetModalHook([&](HWND box) {
      ASSERT_LT(next, steps.size()) << "the dialog is still open after its last step";
      steps[next++](box);
    });
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandRegion));
    Deliver();
    headless::SetModalHook(nullptr);
    EXPECT_EQ(next, steps.size());
  }

  static std::string Text(HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view ? view->text : "<no control>";
  }
  static void Enter(HWND box, const std::string& text, int field = id::kRegionOuter) {
    ASSERT_TRUE(input::ReplaceText(box, field, text));
  }
  // The field that has the focus, and its selection.
  static void ExpectPointedAt(HWND box, int field, int start, int end) {
    const auto view = platform::DescribeControl(GetDlgItem(box, field));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->focused) << field;
    EXPECT_EQ(view->selectionStart, start) << field;
    EXPECT_EQ(view->selectionEnd, end) << field;
  }
  static void Press(HWND box, int control) { ASSERT_TRUE(input::ClickControl(box, control)); }

  std::vector<std::uint8_t> Shown() const { return headless::LastImage(Main()).indices; }
};

// Ctrl+plus and Ctrl+minus scale the box's text and the box with it, as the Parameters
// dialog's, while what it holds stays; Escape then closes it as ever. Each step sees what the
// key of the step before did, in the box's own loop.
TEST_F(ScenarioRegion, TextScalesByCtrlPlusAndMinus) {
  Start();
  RECT start{};
  const auto expectSize = [&start](HWND box, int textSize) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(box, &client));
    EXPECT_EQ(GetDialogTextSize(box), textSize);
    EXPECT_EQ(headless::ShownTextSize(GetDlgItem(box, id::kRegionOuter)), textSize);
    EXPECT_EQ(client.right, start.right * textSize / platform::kDialogTextPixels);
    EXPECT_EQ(client.bottom, start.bottom * textSize / platform::kDialogTextPixels);
    EXPECT_EQ(Text(box, id::kRegionOuter), "sqrt(x)");
  };
  RunDialog({
      [&start](HWND box) {
        ASSERT_TRUE(GetClientRect(box, &start));
        ASSERT_TRUE(input::ReplaceText(box, id::kRegionOuter, "sqrt(x)"));
        ASSERT_TRUE(input::PressControlKey(box, VK_OEM_PLUS));
      },
      [&](HWND box) {
        expectSize(box, 12);
        ASSERT_TRUE(input::PressControlKey(box, VK_ADD));
      },
      [&](HWND box) {
        expectSize(box, 14);
        ASSERT_TRUE(input::PressControlKey(box, VK_SUBTRACT));
      },
      [&](HWND box) {
        expectSize(box, 12);
        ASSERT_TRUE(input::PressEscape(box));
      },
  });
}

TEST_F(ScenarioRegion, RefusesWithTheReasonWhereItPointsThenTakesTheRegion) {
  Start();
  OpenDialog();
  const int frames = Frames();
  const std::vector<std::uint8_t> before = Shown();
  MarkMesh();
  RunDialog({
      [](HWND box) {
        // Opened for the first time: no curves, the built-in profiles' interval, every field
        // limited to 200 characters, nothing to report.
        EXPECT_EQ(Text(box, id::kRegionOuter), "");
        EXPECT_EQ(Text(box, id::kRegionInner), "");
        EXPECT_EQ(Text(box, id::kRegionFrom), "-1");
        EXPECT_EQ(Text(box, id::kRegionTo), "1");
        for (int field : {id::kRegionOuter, id::kRegionInner, id::kRegionFrom, id::kRegionTo}) {
          EXPECT_EQ(platform::DescribeControl(GetDlgItem(box, field))->limit, 200) << field;
        }
        EXPECT_EQ(Text(box, id::kRegionMessage), "");
        Enter(box, "x +");
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage), "f(x): \"+\" at character 3 has nothing after it");
        ExpectPointedAt(box, id::kRegionOuter, 2, 2);
        Enter(box, "sqrt(x)");
        Enter(box, "x", id::kRegionInner);
        Enter(box, "2x", id::kRegionFrom);
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage),
                  "a: x at character 2: an end is a number, such as 0, 2.5 or pi/2");
        ExpectPointedAt(box, id::kRegionFrom, 1, 1);
        Enter(box, "0", id::kRegionFrom);
        Enter(box, "4", id::kRegionTo);
        Press(box, IDOK);
      },
      [&](HWND box) {
        // The whole inner text is at fault: it is selected.
        EXPECT_EQ(Text(box, id::kRegionMessage).rfind("g(x): ", 0), 0u)
            << Text(box, id::kRegionMessage);
        ExpectPointedAt(box, id::kRegionInner, 0, 1);
        // Nothing changed while the region was refused.
        EXPECT_EQ(viewSettings.profile, 0);
        EXPECT_FALSE(MeshRegenerated());
        EXPECT_EQ(Frames(), frames);
        Enter(box, "", id::kRegionInner);
        Press(box, IDOK);
      },
  });
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  ASSERT_NE(CurrentTypedProfile(), nullptr);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "sqrt(x)");
  EXPECT_EQ(CurrentTypedProfile()->From(), 0.0);
  EXPECT_EQ(CurrentTypedProfile()->To(), 4.0);
  EXPECT_TRUE(MeshRegenerated());
  EXPECT_GT(Frames(), frames);
  EXPECT_NE(Shown(), before);
  // [0, 4] with radii up to 2, fitted by one scale of 1/2: the axis from -1 to 1, the last
  // ring on radius 1.
  EXPECT_EQ(vertices[0].pos[0], -1.0);
  EXPECT_EQ(vertices[vertexCount - 1].pos[0], 1.0);
  EXPECT_DOUBLE_EQ(vertices[vertexCount - 1 - viewSettings.sectors].pos[1], 1.0);
  // None of the four built-in profiles is checked any more.
  for (int button = id::kProfileFirst; button <= kProfileLastButton; ++button) {
    EXPECT_FALSE(Checked(button)) << button;
  }
}

TEST_F(ScenarioRegion, ReopensWithTheLastAcceptedTextAndEndsWithEnterOrEscape) {
  Start();
  RunDialog({[](HWND box) {
    Enter(box, "x^2 / 2");
    Enter(box, "x^2 / 4 - 1", id::kRegionInner);
    Enter(box, "2", id::kRegionFrom);
    Enter(box, "pi", id::kRegionTo);
    ASSERT_TRUE(input::PressEnter(box));
  }});
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x^2 / 2");
  MarkMesh();
  RunDialog({
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionOuter), "x^2 / 2");
        EXPECT_EQ(Text(box, id::kRegionInner), "x^2 / 4 - 1");
        EXPECT_EQ(Text(box, id::kRegionFrom), "2");
        EXPECT_EQ(Text(box, id::kRegionTo), "pi");
        // A refused text and then Escape: the accepted region stays.
        Enter(box, "y");
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage), "f(x): \"y\" at character 1 is not known: the variable is x");
        Enter(box, "y + 1");
      },
      [](HWND box) {
        // Typing cleared the reason given for the text before.
        EXPECT_EQ(Text(box, id::kRegionMessage), "");
        ASSERT_TRUE(input::PressEscape(box));
      },
  });
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x^2 / 2");
  EXPECT_FALSE(MeshRegenerated());
  RunDialog({[](HWND box) {
    EXPECT_EQ(Text(box, id::kRegionOuter), "x^2 / 2");
    Press(box, IDCANCEL);
  }});
}

// A text pasted beyond the field's limit is refused as too long, with the command line's
// reason, rather than cut and taken: "...*25" once became "...*2".
TEST_F(ScenarioRegion, APasteBeyondTheLimitIsRefusedAsTooLong) {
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
        EXPECT_FALSE(input::ReplaceText(box, id::kRegionOuter, pasted));
      },
      [&](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage), tooLong);
        Press(box, IDOK);
      },
      [&](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage), tooLong);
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

TEST_F(ScenarioRegion, TheParametersDialogShowsNoButtonAndAButtonReturnsToABuiltInProfile) {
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
TEST_F(ScenarioRegion, TheMeasuresWindowFollowsTheTypedProfile) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
  Deliver();
  const HWND window = viewerWindows.measuresWindow;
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
            "y = " + typed +
                ", 10 cylinders, 7 sectors: the picture shows Frustums. Exact volume 2 pi / 5.");
  EXPECT_EQ(text(id::MeasuresCell(id::kMeasuresExactRow, 0)),
            measure::FormatValue(table.exact.volume));
  // The quadrature of the typed x^2 gives what the closed form of x^2 gives.
  EXPECT_EQ(measure::FormatValue(table.exact.volume),
            measure::FormatValue(measure::ExactMeasuresOf(1).volume));
}

// A washer entered in the dialog: the solid gets its inner wall, and the Measures window measures
// the region in its own units, 2 pi / 15 for y = x over y = x^2 on [0, 1].
TEST_F(ScenarioRegion, TheSolidAndTheMeasuresWindowFollowAWasher) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
  Deliver();
  const HWND window = viewerWindows.measuresWindow;
  ASSERT_NE(window, nullptr);
  const auto text = [window](int control) {
    const auto view = platform::DescribeControl(GetDlgItem(window, control));
    return view ? view->text : "<no control>";
  };
  const std::vector<std::uint8_t> before = Shown();
  // A built-in profile's frame keeps its plain caption.
  EXPECT_EQ(text(id::kMeasuresCircularFrame), "Circular sections");
  RunDialog({[](HWND box) {
    Enter(box, "x");
    Enter(box, "x^2", id::kRegionInner);
    Enter(box, "0", id::kRegionFrom);
    Press(box, IDOK);
  }});
  ASSERT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_NE(Shown(), before);
  // Two walls of rings, and the ends' annuli around the hole, which the washer opens cut away
  // to show; the mesh stays whole.
  const int rings = viewSettings.cylinders + 1;
  EXPECT_EQ(vertexCount, 2 * rings * viewSettings.sectors + 2);
  EXPECT_EQ(viewSettings.cutAway, 1);
  EXPECT_TRUE(MenuChecked(id::kCommandCutAway));
  // A typed region opens with its axes numbered.
  EXPECT_EQ(viewSettings.axisNumbers, 1);
  EXPECT_TRUE(MenuChecked(id::kCommandAxisNumbers));
  EXPECT_EQ(text(id::kMeasuresState),
            "y = x over y = x^2 from 0 to 1, 10 cylinders, 7 sectors: the picture shows Frustums. "
            "Exact volume 2 pi / 15.");
  // The integral whose value the exact row holds names the frame of the circular rows, with
  // the same words as MathML for the page, whose accessible text they are; under the table the
  // sum drawn.
  const std::string integral =
      "V = pi * integral from 0 to 1 of (x^2 - x^4) dx = 2 pi / 15 = 0.418879";
  EXPECT_EQ(text(id::kMeasuresCircularFrame), "Circular sections of " + integral);
  const auto frame = platform::DescribeControl(GetDlgItem(window, id::kMeasuresCircularFrame));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->mathml.rfind("<math display=\"block\" alttext=\"" + integral + "\">", 0), 0u)
      << frame->mathml;
  EXPECT_EQ(text(id::kMeasuresDrawnSum).rfind(
                "Frustums, N = 10: V_N = sum over N slices of pi dx (R0^2 + R0 R1 + R1^2 - r0^2 - "
                "r0 r1 - r1^2) / 3 = " +
                    text(id::MeasuresCell(id::kMeasuresIdealRow + kFrustumsApproximation, 0)) +
                    ", dx = (1 - 0) / N = 0.100000",
                0),
            0u)
      << text(id::kMeasuresDrawnSum);
  EXPECT_EQ(text(id::MeasuresCell(id::kMeasuresExactRow, 0)),
            measure::FormatValue(2.0 * 3.14159265358979323846 / 15.0));
}

// The region under y = x - x^2 on [0, 1] about the y axis, as a person enters it: across the axis
// the dialog refuses it and points at a; from 0 the solid stands upright in shells, and the
// Measures window gives the exact volume pi / 6.
TEST_F(ScenarioRegion, AboutTheYAxisRefusesARegionAcrossItThenDrawsTheShells) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
  Deliver();
  const HWND window = viewerWindows.measuresWindow;
  ASSERT_NE(window, nullptr);
  const auto text = [window](int control) {
    const auto view = platform::DescribeControl(GetDlgItem(window, control));
    return view ? view->text : "<no control>";
  };
  const std::vector<std::uint8_t> before = Shown();
  RunDialog({
      [](HWND box) {
        EXPECT_TRUE(platform::DescribeControl(GetDlgItem(box, id::kRegionAxisX))->checked);
        EXPECT_FALSE(platform::DescribeControl(GetDlgItem(box, id::kRegionAxisY))->checked);
        Enter(box, "x - x^2");
        Press(box, id::kRegionAxisY);
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_NE(Text(box, id::kRegionMessage).find("one side of it (a >= 0 or b <= 0)"),
                  std::string::npos)
            << Text(box, id::kRegionMessage);
        ExpectPointedAt(box, id::kRegionFrom, 0, 2);
        EXPECT_EQ(viewSettings.profile, 0);
        Enter(box, "0", id::kRegionFrom);
        Press(box, IDOK);
      },
  });
  ASSERT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(RegionAxis(), RevolutionAxis::kY);
  EXPECT_NE(Shown(), before);
  EXPECT_EQ(viewSettings.cutAway, 0) << "only a region with an inner curve opens cut away";
  EXPECT_EQ(text(id::kMeasuresState),
            "y = x - x^2 from 0 to 1 about the y axis, 10 shells, 7 sectors: the picture shows "
            "Frustums. Exact volume pi / 6.");
  EXPECT_EQ(text(id::MeasuresCell(id::kMeasuresExactRow, 0)),
            measure::FormatValue(3.14159265358979323846 / 6.0));
  // Opened again, the dialog shows the axis it was given.
  RunDialog({[](HWND box) {
    EXPECT_TRUE(platform::DescribeControl(GetDlgItem(box, id::kRegionAxisY))->checked);
    Press(box, IDCANCEL);
  }});
}

// With a and b left blank the region runs between its curves' crossings, the outer curve the
// one farther from the axis; where they cross more often the message lists the crossings and
// two are picked by their numbers; reopened, the dialog says where the curves cross.
TEST_F(ScenarioRegion, ARegionBoundedByItsCurvesBetweenTheCrossingsPicked) {
  Start();
  RunDialog({
      [](HWND box) {
        Enter(box, "x^3 - x");
        Enter(box, "", id::kRegionFrom);
        Enter(box, "", id::kRegionTo);
        Press(box, IDOK);
      },
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage),
                  "a: f crosses the x axis 3 times, at x = -1, x = 0 and x = 1: pick two of them "
                  "by their numbers from the left, #1 to #3, as a and b");
        ExpectPointedAt(box, id::kRegionFrom, 0, 0);
        EXPECT_EQ(viewSettings.profile, 0);
        Enter(box, "#2", id::kRegionFrom);
        Enter(box, "#3", id::kRegionTo);
        Press(box, IDOK);
      },
  });
  ASSERT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(RegionFrom(), 0.0);
  EXPECT_EQ(RegionTo(), 1.0);
  RunDialog({
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionMessage),
                  "f crosses the x axis at x = 0 and x = 1 (crossings 2 and 3 of 3).");
        Enter(box, "x^2");
        Enter(box, "x", id::kRegionInner);
        Enter(box, "", id::kRegionFrom);
        Enter(box, "", id::kRegionTo);
        Press(box, IDOK);
      },
  });
  ASSERT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x");
  EXPECT_EQ(CurrentTypedProfile()->InnerText(), "x^2");
  RunDialog({
      [](HWND box) {
        EXPECT_EQ(Text(box, id::kRegionOuter), "x");
        EXPECT_EQ(Text(box, id::kRegionFrom), "0");
        EXPECT_EQ(Text(box, id::kRegionTo), "1");
        EXPECT_EQ(Text(box, id::kRegionMessage),
                  "f and g cross at x = 0 and x = 1; y = x is the outer curve, farther from the "
                  "axis.");
        Press(box, IDCANCEL);
      },
  });
}

// The book's exercises as it poses them, typed into the dialog: the line of revolution in the
// field beside "the line", or the curves chosen in y. Each gives the book's exact volume, and
// the dialog opens again on the same line and variable, which OK keeps.
TEST_F(ScenarioRegion, TheBooksLinesAndCurvesInYAreTypedAndKept) {
  struct Exercise {
    const char* outer;
    const char* inner;
    const char* line;  // empty: about the axis `axis`
    int axis;
    int variable;
    const char* exact;
    double volume;
  };
  constexpr double kPi = 3.14159265358979323846;
  const Exercise exercises[] = {
      // Washers of radii x + 1 and x^2 + 1 between the crossings 0 and 1.
      {"x", "x^2", "y = -1", id::kRegionAxisLine, id::kRegionInX, "7 pi / 15", 7 * kPi / 15},
      // Shells of radius 2 - x.
      {"x", "x^2", "x = 2", id::kRegionAxisLine, id::kRegionInX, "pi / 2", kPi / 2},
      // x = 4y - y^2 and the y axis, by shells about the x axis.
      {"4y - y^2", "", "", id::kRegionAxisX, id::kRegionInY, "128 pi / 3", 128 * kPi / 3},
      // The first two described in y: washers of radii y + 1 and y^2 + 1 about x = -1, shells
      // of radius 2 - y about y = 2.
      {"y", "y^2", "x = -1", id::kRegionAxisLine, id::kRegionInY, "7 pi / 15", 7 * kPi / 15},
      {"y", "y^2", "y = 2", id::kRegionAxisLine, id::kRegionInY, "pi / 2", kPi / 2},
  };
  for (const Exercise& exercise : exercises) {
    SCOPED_TRACE(exercise.exact);
    Start();
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
    Deliver();
    const HWND window = viewerWindows.measuresWindow;
    ASSERT_NE(window, nullptr);
    RunDialog({[&exercise](HWND box) {
      Enter(box, exercise.outer);
      Enter(box, exercise.inner, id::kRegionInner);
      Enter(box, "", id::kRegionFrom);
      Enter(box, "", id::kRegionTo);
      Press(box, exercise.variable);
      if (exercise.line[0] != '\0') {
        // The text typed chooses the line: no button is pressed for it.
        Enter(box, exercise.line, id::kRegionLine);
      } else {
        Press(box, exercise.axis);
      }
      Press(box, IDOK);
    }});
    ASSERT_EQ(viewSettings.profile, kTypedProfile);
    const auto state = platform::DescribeControl(GetDlgItem(window, id::kMeasuresState))->text;
    EXPECT_NE(state.find(std::string("Exact volume ") + exercise.exact + "."), std::string::npos)
        << state;
    EXPECT_EQ(platform::DescribeControl(GetDlgItem(window, id::MeasuresCell(id::kMeasuresExactRow, 0)))->text,
              measure::FormatValue(exercise.volume));
    const std::string line = CurrentTypedProfile()->AxisLine();
    EXPECT_EQ(line, exercise.line);
    // Reopened on the same choices, and OK keeps them.
    RunDialog({[&exercise](HWND box) {
      EXPECT_EQ(Text(box, id::kRegionLine), exercise.line);
      for (const int choice : {exercise.axis, exercise.variable}) {
        EXPECT_TRUE(platform::DescribeControl(GetDlgItem(box, choice))->checked) << choice;
      }
      Press(box, IDOK);
    }});
    EXPECT_EQ(CurrentTypedProfile()->AxisLine(), exercise.line);
    EXPECT_EQ(CurrentTypedProfile()->Variable(), exercise.variable == id::kRegionInY ? 'y' : 'x');
    ClearTypedProfile();
  }
}

// A line or a variable that cannot be taken is refused with the axis's words, the focus in the
// line's field and the caret where the reason points; the region's own refusals stay in theirs.
TEST_F(ScenarioRegion, ALineRefusedPointsIntoItsField) {
  struct Refusal {
    const char* line;
    int variable;
    const char* words;
    int start;  // the selection in the line's field
    int end;
  };
  const Refusal refusals[] = {
      // The number after "=" cannot be read: the caret before its "+", counted in the field.
      {"y = 1+", id::kRegionInX, "axis: y = 1+: ", 5, 5},
      {"z = 1", id::kRegionInX, "axis: a line y = K or x = H, such as y = -1 or x = pi/2, not 'z = 1'", 0, 5},
      {"y = x", id::kRegionInX, "axis: y = x: the line's height is a number, such as -1 or pi/2", 0, 5},
      // x over x^2 on [0, 1] lies on both sides of x = 1/2.
      {"x = 1/2", id::kRegionInX, "axis: about x = 1/2 the region must lie on one side of the line", 0, 7},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.line);
    Start();
    RunDialog({
        [&refusal](HWND box) {
          Enter(box, "x");
          Enter(box, "x^2", id::kRegionInner);
          Enter(box, "", id::kRegionFrom);
          Enter(box, "", id::kRegionTo);
          Press(box, refusal.variable);
          Enter(box, refusal.line, id::kRegionLine);
          Press(box, IDOK);
        },
        [&refusal](HWND box) {
          EXPECT_EQ(Text(box, id::kRegionMessage).rfind(refusal.words, 0), 0u)
              << Text(box, id::kRegionMessage);
          ExpectPointedAt(box, id::kRegionLine, refusal.start, refusal.end);
          EXPECT_EQ(viewSettings.profile, 0);
          Press(box, IDCANCEL);
        },
    });
  }
}

}  // namespace
}  // namespace scenario
