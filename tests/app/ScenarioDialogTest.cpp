// The Parameters dialog driven as a person would: what it shows when it opens, every command,
// the rules of its fields, the arrows, the display-speed bar and the ways it closes.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/FrameCycle.h"
#include "dialog/ParametersDialog.h"
#include "model/Generate.h"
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
using platform::input::Arrow;

// The helpers work on whatever dialog Dialog() returns, so a test opens it first. Click, Step and
// Scroll deliver the messages they cause before they return, while Type does not. A failed ASSERT
// in a helper ends only the helper, and the test goes on to its next line.
class ScenarioDialog : public Scenario {
 protected:
  void Click(int control) {
    ASSERT_TRUE(input::ClickControl(Dialog(), control)) << control;
    Deliver();
  }
  // Clears the field first, so the text replaces what stood there, and an empty text leaves the
  // field empty, which is how the "Empty" rows below are made. Nothing is applied or delivered
  // here: the caller goes on with Deliver, Settle or a click.
  void Type(int field, const std::string& text) {
    ASSERT_TRUE(input::ClearText(Dialog(), field)) << field;
    if (!text.empty()) {
      ASSERT_TRUE(input::TypeText(Dialog(), field, text)) << field;
    }
  }
  void Step(int arrows, Arrow arrow) {
    ASSERT_TRUE(input::PressArrow(Dialog(), arrows, arrow)) << arrows;
    Deliver();
  }
  // The thumb position has a meaning for the two thumb codes only; line and page codes leave it at
  // 0.
  void Scroll(WORD code, int thumb = 0) {
    ASSERT_TRUE(input::ScrollHorizontal(Dialog(), id::kDisplaySpeedBar, code, thumb));
    Deliver();
  }
  std::optional<platform::ControlView> Control(int control) const {
    return platform::DescribeControl(GetDlgItem(Dialog(), control));
  }
};

// Ctrl+plus and Ctrl+minus scale the dialog's text and the dialog with it, every control at its
// template's rectangle scaled with the text; the settings it shows stay as they were.
TEST_F(ScenarioDialog, TextScalesByCtrlPlusAndMinus) {
  Start();
  const HWND dialog = OpenDialog();
  const HWND field = GetDlgItem(dialog, id::kCylindersField);
  const auto base = platform::DescribeControl(field);
  ASSERT_TRUE(base);
  RECT client{};
  ASSERT_TRUE(GetClientRect(dialog, &client));
  const RECT baseClient = client;
  const std::string cylinders = FieldText(id::kCylindersField);
  // The rows run in order, each from the size the one before left: 10, 12, 14, 12 and back to 10.
  // Both plus keys and both minus keys are covered, those of the main block and those of the
  // numeric pad.
  const struct {
    WPARAM key;
    int textSize;
  } steps[] = {{VK_OEM_PLUS, 12}, {VK_ADD, 14}, {VK_OEM_MINUS, 12}, {VK_SUBTRACT, 10}};
  for (const auto& step : steps) {
    ASSERT_TRUE(input::PressControlKey(dialog, step.key));
    Settle();
    EXPECT_EQ(GetDialogTextSize(dialog), step.textSize);
    EXPECT_EQ(headless::ShownTextSize(field), step.textSize);
    const auto placed = platform::DescribeControl(field);
    ASSERT_TRUE(placed);
    // Measured against the rectangle at size 10, not against the step before, so that rounding
    // must not add up over the steps. A right edge at 33 must be at 33 * 12 / 10 = 39 for size 12,
    // at 46 for size 14, and at 33 again at the end.
    EXPECT_EQ(placed->rect.right, base->rect.right * step.textSize / 10);
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(client.right, baseClient.right * step.textSize / 10);
    EXPECT_EQ(client.bottom, baseClient.bottom * step.textSize / 10);
  }
  EXPECT_EQ(FieldText(id::kCylindersField), cylinders);
}

TEST_F(ScenarioDialog, OpensShowingTheCurrentSettings) {
  Start();
  viewSettings.profile = 2;
  viewSettings.approximation = 1;
  viewSettings.drawMode = 1;
  viewSettings.automatic = 1;
  viewSettings.rotX = 12;
  viewSettings.rotY = 345;
  viewSettings.rotZ = 7;
  viewSettings.cylinders = 4;  // a cylinder animation under way toward 10
  viewSettings.brightness = 20;
  viewSettings.displaySpeed = 100;
  // Writing the settings directly builds no mesh, so it is rebuilt here, before the dialog opens
  // and a frame is drawn from it.
  GenerateVertices();
  OpenDialog();

  // A radio button's number is the first of its group plus the setting: profile 2 is 1001 + 2 =
  // 1003, approximation 1 is 1032 + 1 = 1033, draw mode 1 is 1049 + 1 = 1050.
  for (const int radio : {1003, 1033, 1050, id::kAutomatic}) {
    EXPECT_TRUE(Checked(radio)) << radio;
  }
  for (const int radio : {1001, 1002, 1004, 1032, 1034, 1049, 1051}) {
    EXPECT_FALSE(Checked(radio)) << radio;
  }
  struct Field {
    int id;
    const char* text;
    int limit;
  };
  // Three digits suffice for an angle and two for the counts and the brightness. The limits still
  // let values out of range be typed, such as 400 or a brightness of 99, so Apply has to clamp
  // them. The sectors were not set above: 7 is the value from the start.
  for (const Field& f : {Field{id::kRotXField, "12", 3}, Field{id::kRotYField, "345", 3},
                         Field{id::kRotZField, "7", 3}, Field{id::kCylindersField, "4", 2},
                         Field{id::kSectorsField, "7", 2}, Field{id::kBrightnessField, "20", 2}}) {
    EXPECT_EQ(FieldText(f.id), f.text) << f.id;
    EXPECT_EQ(Control(f.id)->limit, f.limit) << f.id;
  }
  const auto bar = Control(id::kDisplaySpeedBar);
  ASSERT_TRUE(bar);
  // A scroll bar's thumb goes no farther than max - page + 1, here 104 - 5 + 1 = 100, so the range
  // ends at 104 to let the thumb reach the largest speed, 100.
  EXPECT_EQ(std::make_tuple(bar->scrollMin, bar->scrollMax, bar->scrollPage, bar->scrollPos),
            std::make_tuple(0, 104, 5u, int{viewSettings.displaySpeed}));
  // The frame drawn while the dialog initialised already shows its rate: an unpaced 0 ms
  // frame.
  EXPECT_EQ(FieldText(id::kFrameRateField), "1000.0");
}

TEST_F(ScenarioDialog, RadioButtonsSelectAndRegenerate) {
  Start();
  OpenDialog();
  struct Case {
    int button, first, last;
    std::int16_t ViewSettings::*field;
    std::int16_t value;
  };
  // Each value is the button less the first of its group, as 1004 - 1001 = 3. Each row picks a
  // button that is not the one chosen at that moment, so the setting has to change; the last two
  // rows move the draw mode to 2 and then to 1.
  for (const Case& c : {Case{1004, 1001, 1004, &ViewSettings::profile, 3},
                        Case{1002, 1001, 1004, &ViewSettings::profile, 1},
                        Case{1034, 1032, 1034, &ViewSettings::approximation, 2},
                        Case{1051, 1049, 1051, &ViewSettings::drawMode, 2},
                        Case{1050, 1049, 1051, &ViewSettings::drawMode, 1}}) {
    // The mesh is marked and the frames counted just before the click, so that only what this
    // click does is seen: one rebuild and exactly one frame.
    MarkMesh();
    const int frames = Frames();
    Click(c.button);
    EXPECT_EQ(viewSettings.*c.field, c.value) << c.button;
    for (int other = c.first; other <= c.last; ++other) {
      EXPECT_EQ(Checked(other), other == c.button) << other;
    }
    EXPECT_TRUE(MeshRegenerated()) << c.button;
    EXPECT_EQ(Frames(), frames + 1) << c.button;
  }
}

// Typed values take effect through "&Apply", clamped into their ranges and written back.
struct FieldRule {
  // Becomes the last part of the test's name, so it has to be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  int field;
  const char* typed;
  // A pointer to the member lets one test body set and check whichever setting the row is about.
  std::int16_t ViewSettings::*setting;
  std::int16_t value;
  const char* shown;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside FieldRule. Without
// it a failure would print the row as raw bytes.
void PrintTo(const FieldRule& rule, std::ostream* out) {
  *out << rule.name;
}

// A fixture carries one parameter type, so each table has its own class on top of the shared
// helpers.
class ScenarioDialogFields : public ScenarioDialog,
                             public ::testing::WithParamInterface<FieldRule> {};

TEST_P(ScenarioDialogFields, ApplyClampsAndWritesBack) {
  const FieldRule rule = GetParam();
  Start();
  OpenDialog();
  viewSettings.revealedSectors = 2;  // a revolution under way: Apply ends it
  viewSettings.cylinders = 3;        // and a cylinder animation
  // No row expects 17, so a row cannot pass unless Apply really writes the setting. It is written
  // after the lines above because in the Cylinders rows it replaces the 3.
  viewSettings.*rule.setting = 17;
  Type(rule.field, rule.typed);
  // Handles whatever the typing has queued, so the next check shows that typing alone does not
  // reach the setting.
  Deliver();
  EXPECT_EQ(viewSettings.*rule.setting, 17);  // the typed value waits for Apply
  MarkMesh();
  const int frames = Frames();
  Click(id::kApply);
  EXPECT_EQ(viewSettings.*rule.setting, rule.value);
  EXPECT_EQ(FieldText(rule.field), rule.shown);
  // Equal pairs mean that nothing is under way: the count has no target left to grow toward, and
  // every sector is revealed.
  EXPECT_EQ(viewSettings.targetCylinders, viewSettings.cylinders);
  EXPECT_EQ(viewSettings.revealedSectors, viewSettings.sectors);
  EXPECT_TRUE(MeshRegenerated());
  EXPECT_EQ(Frames(), frames + 1);
}

// Values out of range stop at the nearest end: 400 gives 359 and does not wrap to 40, unlike a
// step of the arrows. An empty field counts as 0 and is then clamped like any number, which gives
// 0 for an angle or the brightness, 1 for the cylinders and 3 for the sectors.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioDialogFields,
    ::testing::Values(
        FieldRule{"Angle400Clamps", id::kRotXField, "400", &ViewSettings::rotX, 359, "359"},
        FieldRule{"AngleTyped", id::kRotYField, "123", &ViewSettings::rotY, 123, "123"},
        FieldRule{"AngleEmptyIsZero", id::kRotZField, "", &ViewSettings::rotZ, 0, "0"},
        FieldRule{"Cylinders0Is1", id::kCylindersField, "0", &ViewSettings::cylinders, 1, "1"},
        FieldRule{"CylindersEmptyIs1", id::kCylindersField, "", &ViewSettings::cylinders, 1, "1"},
        FieldRule{"Cylinders99", id::kCylindersField, "99", &ViewSettings::cylinders, 99, "99"},
        FieldRule{"Sectors2Is3", id::kSectorsField, "2", &ViewSettings::sectors, 3, "3"},
        FieldRule{"SectorsEmptyIs3", id::kSectorsField, "", &ViewSettings::sectors, 3, "3"},
        FieldRule{"Sectors42", id::kSectorsField, "42", &ViewSettings::sectors, 42, "42"},
        FieldRule{"Brightness99Is63", id::kBrightnessField, "99", &ViewSettings::brightness, 63,
                  "63"},
        FieldRule{"BrightnessEmptyIs0", id::kBrightnessField, "", &ViewSettings::brightness, 0,
                  "0"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Enter in a field applies what was typed, as "&Apply" does, and the dialog stays: of its two
// buttons of the default style, the later one, "&Apply", is the one Enter presses. Escape
// changes nothing.
TEST_F(ScenarioDialog, EnterInAFieldAppliesTheTypedValues) {
  Start();
  OpenDialog();
  EXPECT_FALSE(Control(id::kClose)->isDefault);
  EXPECT_TRUE(Control(id::kApply)->isDefault);
  Type(id::kRotXField, "400");
  Type(id::kCylindersField, "5");
  Settle();
  // The typed 5 must still be waiting here, or the checks after Enter would prove nothing.
  ASSERT_EQ(viewSettings.cylinders, 10);
  MarkMesh();
  const int frames = Frames();
  ASSERT_TRUE(input::PressEnter(Dialog()));
  Settle();
  EXPECT_EQ(viewSettings.rotX, 359);
  EXPECT_EQ(FieldText(id::kRotXField), "359");
  EXPECT_EQ(viewSettings.cylinders, 5);
  EXPECT_TRUE(MeshRegenerated());
  EXPECT_EQ(Frames(), frames + 1);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Visible(Dialog()));

  // Leaves a value unapplied for Escape to find: the 5 that Enter applied has to stay, and the
  // dialog too.
  Type(id::kCylindersField, "7");
  ASSERT_TRUE(input::PressEscape(Dialog()));
  Settle();
  EXPECT_EQ(viewSettings.cylinders, 5);
  ASSERT_NE(Dialog(), nullptr);
}

TEST_F(ScenarioDialog, WithSpinOnApplyLeavesTheAnglesButTakesTheRest) {
  Start();
  OpenDialog();
  Click(id::kAutomatic);
  ASSERT_EQ(viewSettings.automatic, 1);
  // An angle the spin could have reached, different from the typed 200. Click delivers messages
  // but runs no idle step, so the spin does not move it before the check.
  viewSettings.rotY = 88;
  Type(id::kRotXField, "100");
  Type(id::kRotYField, "200");
  Type(id::kCylindersField, "5");
  Type(id::kBrightnessField, "30");
  const int frames = Frames();
  Click(id::kApply);
  EXPECT_EQ(std::make_tuple(viewSettings.rotX, viewSettings.rotY), std::make_tuple(0, 88));
  // The angle fields are not written back either: they keep the typed text while the settings stay
  // at 0 and 88.
  EXPECT_EQ(FieldText(id::kRotXField), "100");
  EXPECT_EQ(FieldText(id::kRotYField), "200");
  EXPECT_EQ(std::make_tuple(viewSettings.cylinders, viewSettings.brightness),
            std::make_tuple(5, 30));
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioDialog, AutomaticOffShowsWhereTheSpinStoppedAndOnChangesNoField) {
  Start();
  OpenDialog();
  Type(id::kRotXField, "77");
  const int frames = Frames();
  Click(id::kAutomatic);
  EXPECT_EQ(viewSettings.automatic, 1);
  EXPECT_EQ(FieldText(id::kRotXField), "77");
  EXPECT_EQ(Frames(), frames);
  // Each idle step turns the surface by 2 about y and z and not about x, so ten steps end at 0, 20
  // and 20.
  for (int i = 0; i < 10; ++i) {
    IdleStep();
  }
  const int spun = Frames();
  Click(id::kAutomatic);
  EXPECT_EQ(viewSettings.automatic, 0);
  EXPECT_FALSE(Checked(id::kAutomatic));
  // Turning the spin off writes the angles into the fields, so the 77 typed but never applied is
  // lost. Neither click draws a frame of its own.
  EXPECT_EQ(FieldText(id::kRotXField), "0");
  EXPECT_EQ(FieldText(id::kRotYField), "20");
  EXPECT_EQ(FieldText(id::kRotZField), "20");
  EXPECT_EQ(Frames(), spun);
}

TEST_F(ScenarioDialog, ResetDuringGrowthJumpsToTheTarget) {
  Start();
  OpenDialog();
  viewSettings.rotX = 10;
  viewSettings.rotY = 20;
  viewSettings.rotZ = 30;
  viewSettings.revealedSectors = 3;
  Click(id::kAnimation);
  ASSERT_EQ(viewSettings.cylinders, 2);
  MarkMesh();
  const int frames = Frames();
  Click(id::kReset);
  EXPECT_EQ(std::make_tuple(viewSettings.rotX, viewSettings.rotY, viewSettings.rotZ),
            std::make_tuple(0, 0, 0));
  for (const int field : {id::kRotXField, id::kRotYField, id::kRotZField}) {
    EXPECT_EQ(FieldText(field), "0");
  }
  EXPECT_EQ(viewSettings.revealedSectors, 7);
  EXPECT_EQ(viewSettings.cylinders, 10);
  EXPECT_TRUE(MeshRegenerated());
  // 11 * 7 + 2 = 79 vertices is the size for 10 cylinders with all 7 sectors, so the mesh was
  // built after both counts had jumped to their ends.
  EXPECT_EQ(vertexCount, 11 * 7 + 2);
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioDialog, ResetWithoutGrowthOnlyRedraws) {
  Start();
  OpenDialog();
  viewSettings.rotY = 20;
  MarkMesh();
  const int frames = Frames();
  Click(id::kReset);
  EXPECT_EQ(viewSettings.rotY, 0);
  // The count already stands at its target, and a change of angle alone needs no new mesh.
  EXPECT_FALSE(MeshRegenerated());
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioDialog, RevolutionInGraphModeSwitchesToSolidAndDrawsOneSector) {
  Start();
  OpenDialog();
  Click(1051);
  ASSERT_EQ(viewSettings.drawMode, 2);
  const int frames = Frames();
  Click(id::kRevolution);
  // Draw mode 2 gives way to mode 0, button 1049, and the first sector is drawn at once. Started
  // in mode 0, as in the next test, the click draws nothing.
  EXPECT_EQ(viewSettings.drawMode, 0);
  EXPECT_TRUE(Checked(1049));
  EXPECT_FALSE(Checked(1051));
  EXPECT_EQ(viewSettings.revealedSectors, 1);
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioDialog, RevolutionInSolidModeWaitsForTheNextIdleStep) {
  Start();
  OpenDialog();
  const int frames = Frames();
  Click(id::kRevolution);
  EXPECT_EQ(viewSettings.revealedSectors, 1);
  EXPECT_EQ(Frames(), frames);
  Pass();
  EXPECT_EQ(viewSettings.revealedSectors, 2);
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioDialog, AnimationRestartsTheGrowthFromTwo) {
  Start();
  OpenDialog();
  MarkMesh();
  Click(id::kAnimation);
  EXPECT_EQ(viewSettings.cylinders, 2);
  EXPECT_EQ(viewSettings.targetCylinders, 10);
  // The field shows the target of the growth, not the 2 drawn at the moment.
  EXPECT_EQ(FieldText(id::kCylindersField), "10");
  EXPECT_TRUE(MeshRegenerated());
  // Growing from 2 to 10 takes 8 steps; the passes beyond them show that the count stops at its
  // target.
  for (int i = 0; i < 20; ++i) {
    Pass();
  }
  EXPECT_EQ(viewSettings.cylinders, 10);

  // With a target of 1 the count stays at 2, above its target.
  Type(id::kCylindersField, "1");
  Click(id::kApply);
  Click(id::kAnimation);
  for (int i = 0; i < 5; ++i) {
    Pass();
  }
  EXPECT_EQ(viewSettings.cylinders, 2);
  EXPECT_EQ(viewSettings.targetCylinders, 1);
}

// One arrow step on each field: clamps for the counts and the brightness, wraps for angles.
struct ArrowRule {
  const char* name;
  int arrows;
  Arrow arrow;
  std::int16_t ViewSettings::*setting;
  std::int16_t from, to;
  int field;
  // True for the cylinders and sectors even where the clamp keeps the value: a step up at 99 still
  // rebuilds the mesh. Angles and brightness only redraw.
  bool regenerates;
};

void PrintTo(const ArrowRule& rule, std::ostream* out) {
  *out << rule.name;
}

class ScenarioDialogArrows : public ScenarioDialog,
                             public ::testing::WithParamInterface<ArrowRule> {};

TEST_P(ScenarioDialogArrows, StepClampsOrWrapsAndRedraws) {
  const ArrowRule rule = GetParam();
  Start();
  OpenDialog();
  viewSettings.*rule.setting = rule.from;
  // The count and its target are set together, as are the sectors and the revealed sectors below.
  // Otherwise the test would start in the middle of a growth or a revolution, which is not what
  // these rows are about.
  if (rule.setting == &ViewSettings::cylinders) {
    viewSettings.targetCylinders = rule.from;
  }
  if (rule.setting == &ViewSettings::sectors) {
    viewSettings.revealedSectors = rule.from;
  }
  GenerateVertices();
  Type(rule.field, "5");  // typed but not applied: the step works on the setting
  MarkMesh();
  const int frames = Frames();
  // With 10 cylinders and a typed 5, a step up must give 11, not 6, and the typed text is
  // overwritten with the result.
  Step(rule.arrows, rule.arrow);
  EXPECT_EQ(viewSettings.*rule.setting, rule.to);
  EXPECT_EQ(FieldText(rule.field), std::to_string(rule.to));
  EXPECT_EQ(MeshRegenerated(), rule.regenerates);
  EXPECT_EQ(Frames(), frames + 1);
  EXPECT_EQ(viewSettings.targetCylinders, viewSettings.cylinders);
  EXPECT_EQ(viewSettings.revealedSectors, viewSettings.sectors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioDialogArrows,
    ::testing::Values(ArrowRule{"AngleUp", id::kRotXArrows, Arrow::Up, &ViewSettings::rotX, 10, 11,
                                id::kRotXField, false},
                      ArrowRule{"Angle359UpIs0", id::kRotXArrows, Arrow::Up, &ViewSettings::rotX,
                                359, 0, id::kRotXField, false},
                      ArrowRule{"Angle0DownIs359", id::kRotYArrows, Arrow::Down,
                                &ViewSettings::rotY, 0, 359, id::kRotYField, false},
                      ArrowRule{"AngleZDown", id::kRotZArrows, Arrow::Down, &ViewSettings::rotZ,
                                100, 99, id::kRotZField, false},
                      ArrowRule{"CylindersUp", id::kCylindersArrows, Arrow::Up,
                                &ViewSettings::cylinders, 10, 11, id::kCylindersField, true},
                      ArrowRule{"Cylinders99Stays", id::kCylindersArrows, Arrow::Up,
                                &ViewSettings::cylinders, 99, 99, id::kCylindersField, true},
                      ArrowRule{"Cylinders1Stays", id::kCylindersArrows, Arrow::Down,
                                &ViewSettings::cylinders, 1, 1, id::kCylindersField, true},
                      ArrowRule{"SectorsDown", id::kSectorsArrows, Arrow::Down,
                                &ViewSettings::sectors, 7, 6, id::kSectorsField, true},
                      ArrowRule{"Sectors3Stays", id::kSectorsArrows, Arrow::Down,
                                &ViewSettings::sectors, 3, 3, id::kSectorsField, true},
                      ArrowRule{"BrightnessUp", id::kBrightnessArrows, Arrow::Up,
                                &ViewSettings::brightness, 5, 6, id::kBrightnessField, false},
                      ArrowRule{"Brightness63Stays", id::kBrightnessArrows, Arrow::Up,
                                &ViewSettings::brightness, 63, 63, id::kBrightnessField, false},
                      ArrowRule{"Brightness0Stays", id::kBrightnessArrows, Arrow::Down,
                                &ViewSettings::brightness, 0, 0, id::kBrightnessField, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScenarioDialog, ArrowCodesOtherThanLineStepsAreIgnored) {
  Start();
  OpenDialog();
  const int frames = Frames();
  for (const WORD code : {SB_PAGEUP, SB_THUMBTRACK, SB_ENDSCROLL}) {
    // SendMessageA returns after the dialog has handled the message, so nothing needs delivering.
    // The last argument names the arrows the message comes from.
    SendMessageA(Dialog(), WM_VSCROLL, code,
                 reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), id::kRotXArrows)));
  }
  EXPECT_EQ(viewSettings.rotX, 0);
  EXPECT_EQ(Frames(), frames);
}

TEST_F(ScenarioDialog, DisplaySpeedBarSetsTheSpeedAndTheTrigger) {
  Start();
  OpenDialog();
  ASSERT_EQ(viewSettings.displaySpeed, 67);
  struct Case {
    const char* name;
    WORD code;
    int thumb;
    std::int16_t speed;
    std::int16_t trigger;
  };
  // The rows run in order, each from the speed the one before left: 67, 0, 0, 1, 100, 100, 99, 40,
  // 0. The trigger is 1 exactly where the speed is 0, the state in which frames wait for Next
  // Frame, and 0 where they run freely.
  const Case cases[] = {
      {"page left", SB_PAGELEFT, 0, 0, 1},
      {"left arrow at 0", SB_LINELEFT, 0, 0, 1},
      {"right arrow", SB_LINERIGHT, 0, 1, 0},
      {"page right", SB_PAGERIGHT, 0, 100, 0},
      {"right arrow at 100", SB_LINERIGHT, 0, 100, 0},
      {"left arrow", SB_LINELEFT, 0, 99, 0},
      {"thumb track", SB_THUMBTRACK, 40, 40, 0},
      {"thumb position", SB_THUMBPOSITION, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Scroll(c.code, c.thumb);
    EXPECT_EQ(viewSettings.displaySpeed, c.speed) << c.name;
    EXPECT_EQ(Control(id::kDisplaySpeedBar)->scrollPos, c.speed) << c.name;
    EXPECT_EQ(viewSettings.frameTrigger, c.trigger) << c.name;
  }
  // Scroll messages of any other control are ignored.
  SendMessageA(Dialog(), WM_HSCROLL, SB_PAGERIGHT,
               reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), id::kRotXArrows)));
  // The last row left the speed at 0; a page right taken from the wrong control would have made it
  // 100.
  EXPECT_EQ(viewSettings.displaySpeed, 0);
}

TEST_F(ScenarioDialog, NextFrameReleasesOneStepPerPressOnlyWhenTriggered) {
  Start();
  OpenDialog();
  Click(id::kAutomatic);
  Click(id::kNextFrame);  // free running: nothing to release
  EXPECT_EQ(viewSettings.frameTrigger, 0);

  Scroll(SB_PAGELEFT);
  const std::int16_t rotY = viewSettings.rotY;
  const DWORD slept = headless::TotalSlept();
  for (int i = 0; i < 5; ++i) {
    Pass();
  }
  EXPECT_EQ(viewSettings.rotY, rotY);  // waiting

  // Two presses handled before any idle step: two steps pending, run one per pass.
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kNextFrame));
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kNextFrame));
  Deliver();
  EXPECT_EQ(viewSettings.frameTrigger, 3);
  // The trigger is 1 plus the steps pending, so two presses take it from 1 to 3. Two passes run
  // one step each, and the third finds nothing to run and leaves it at 1. At 2 degrees a step,
  // rotY gains 4.
  for (const int trigger : {2, 1, 1}) {
    Pass();
    EXPECT_EQ(viewSettings.frameTrigger, trigger);
  }
  EXPECT_EQ(viewSettings.rotY, rotY + 4);
  EXPECT_EQ(headless::TotalSlept(), slept);  // triggered frames are not paced

  // Any message of the bar drops the requests not yet run.
  ASSERT_TRUE(input::ClickControl(Dialog(), id::kNextFrame));
  Deliver();
  EXPECT_EQ(viewSettings.frameTrigger, 2);
  // The speed is already 0 and cannot go lower, yet the message still sets the trigger back from 2
  // to 1.
  Scroll(SB_LINELEFT);
  EXPECT_EQ(viewSettings.frameTrigger, 1);
  EXPECT_EQ(viewSettings.displaySpeed, 0);
}

// About the y axis "Animation" starts the growth with 2 of the chosen 10 shells, and each Next
// Frame adds the next shell outward: the sloped shells' profile two points longer (one on the
// bottom, one on the top), a ring farther out.
TEST_F(ScenarioDialog, NextFrameAddsOneShellOutwardAboutTheYAxis) {
  Start();
  TypedProfileCheck check = CheckTypedRegion("x", "", "1", "3", false, RevolutionAxis::kY);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  OpenDialog();
  // Speed 0 comes before the growth starts, so that the shells wait for Next Frame and do not grow
  // by themselves with the passes.
  Scroll(SB_PAGELEFT);
  Click(id::kAnimation);
  const int sectors = viewSettings.sectors;
  // The largest second coordinate stands for the outer radius. It equals the radius only if a
  // vertex of the outermost ring lies in that very direction, which the tolerance of 1e-12 relies
  // on.
  const auto outermost = [] {
    double largest = 0.0;
    for (int i = 0; i < vertexCount; ++i) {
      largest = std::max(largest, vertices[i].pos[1]);
    }
    return largest;
  };
  // The radii from 1 to 3 in tenths of 2, fitted by the scale 1/3.
  EXPECT_EQ(faceCount, (2 * 2 + 2) * sectors);
  EXPECT_NEAR(outermost(), 1.4 / 3.0, 1e-12);
  for (int shells = 3; shells <= 4; ++shells) {
    ASSERT_TRUE(input::ClickControl(Dialog(), id::kNextFrame));
    Deliver();
    Pass();
    EXPECT_EQ(viewSettings.cylinders, shells);
    // Each shell adds two faces per sector: with 7 sectors, 42 faces for 2 shells, then 56 and 70.
    // The radius grows by 0.2 a shell before scaling, to 1.6 / 3 and 1.8 / 3.
    EXPECT_EQ(faceCount, (2 * shells + 2) * sectors) << shells;
    EXPECT_NEAR(outermost(), (1.0 + 0.2 * shells) / 3.0, 1e-12) << shells;
  }
  ClearTypedProfile();
}

// The About box's loop hands the presses to the dialog with no idle step in between, so more
// presses than the count holds can come before a step runs: the count stays at its largest.
TEST_F(ScenarioDialog, NextFramePressesBeyondTheCountsRangeKeepItFull) {
  Start();
  OpenDialog();
  Click(id::kAutomatic);
  Scroll(SB_PAGELEFT);
  // The count is 16 bits wide and waits at 1, so 32766 presses fill it to 32767. The other 34 must
  // not wrap it to a negative number.
  const int presses = 32800;
  int rounds = 0;
  headless::SetModalHook([&](HWND box) {
    // The first call makes the presses and leaves the box open, so the hook is called again, and
    // that call presses OK to end the box's loop.
    if (++rounds == 1) {
      for (int i = 0; i < presses; ++i) {
        ASSERT_TRUE(input::ClickControl(Dialog(), id::kNextFrame));
      }
    } else {
      EXPECT_TRUE(input::ClickControl(box, resource::kAboutOk));
    }
  });
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandAbout));
  Deliver();
  // The hook holds references to this test's local variables, so it is removed before they go.
  headless::SetModalHook(nullptr);
  EXPECT_EQ(viewSettings.frameTrigger, 32767);
  const std::int16_t rotY = viewSettings.rotY;
  Pass();
  EXPECT_EQ(viewSettings.frameTrigger, 32766);
  EXPECT_EQ(viewSettings.rotY, rotY + 2);  // a released step turns the surface
}

TEST_F(ScenarioDialog, FrameRateFieldShowsThePacedRate) {
  Start();
  OpenDialog();
  Scroll(SB_THUMBPOSITION, 50);
  // Stepping the brightness is a way to draw one frame. 1000 / 150 = 6.67 frames a second is shown
  // as 6.7, padded to six characters, the width of "1000.0".
  Step(id::kBrightnessArrows, Arrow::Up);  // a frame paced by 150 ms
  EXPECT_EQ(FieldText(id::kFrameRateField), "   6.7");
}

TEST_F(ScenarioDialog, CloseRequestIsAnsweredAtOnceAndClosesFromTheQueue) {
  Start();
  const HWND dialog = OpenDialog();
  Type(id::kBrightnessField, "40");
  // The answer comes back before anything is closed, so the checks up to Deliver see the dialog
  // open and the brightness still at its starting 5. Only the queued close applies the 40.
  EXPECT_EQ(SendMessageA(dialog, WM_CLOSE, 0, 0), 0);
  // Still open and unapplied: the close runs later, as a posted "&Close".
  EXPECT_TRUE(platform::DescribeWindow(dialog));
  EXPECT_EQ(parametersDialog.open, 1);
  EXPECT_EQ(viewSettings.brightness, 5);
  Deliver();
  EXPECT_FALSE(platform::DescribeWindow(dialog));
  EXPECT_EQ(viewSettings.brightness, 40);
  EXPECT_EQ(parametersDialog.open, 0);
}

// "&Close" and the close box both apply the fields and end the dialog.
enum class CloseBy { Button, CloseBox };

void PrintTo(CloseBy by, std::ostream* out) {
  *out << (by == CloseBy::Button ? "Button" : "CloseBox");
}

class ScenarioDialogClose : public ScenarioDialog, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(ScenarioDialogClose, AppliesAndDestroysTheDialog) {
  Start();
  const HWND dialog = OpenDialog();
  Type(id::kRotXField, "400");
  Type(id::kSectorsField, "12");
  // Both ways have to give the same result, so everything after this choice is shared. The 400
  // shows that closing clamps as Apply does.
  if (GetParam() == CloseBy::Button) {
    ASSERT_TRUE(input::ClickControl(dialog, id::kClose));
  } else {
    ASSERT_TRUE(input::PressCloseBox(dialog));
  }
  Deliver();
  EXPECT_EQ(viewSettings.rotX, 359);
  EXPECT_EQ(viewSettings.sectors, 12);
  EXPECT_EQ(parametersDialog.open, 0);
  EXPECT_EQ(parametersDialog.window, nullptr);
  EXPECT_FALSE(platform::DescribeWindow(dialog));

  // Frames go on without a rate field, and the dialog opens again with the current values.
  Pass();
  IdleStep();
  const HWND again = OpenDialog();
  // A new window is made rather than the old one shown again, and its fields hold the clamped 359
  // and the 12 applied on closing.
  EXPECT_NE(again, dialog);
  EXPECT_EQ(FieldText(id::kRotXField), "359");
  EXPECT_EQ(FieldText(id::kSectorsField), "12");
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioDialogClose,
                         ::testing::Values(CloseBy::Button, CloseBy::CloseBox),
                         [](const auto& testCase) {
                           return testCase.param == CloseBy::Button ? std::string("Button")
                                                                    : std::string("CloseBox");
                         });

}  // namespace
}  // namespace scenario
