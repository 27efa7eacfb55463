// The viewer driven as a person would: start-up, calibration, the idle step, the drag,
// the menu, the About box, the palette window and the way out.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>

#include "app/FrameCycle.h"
#include "process/FreshProcess.h"
#include "app/MainWindow.h"
#include "dialog/AboutBox.h"
#include "frame/ViewerWindows.h"
#include "dialog/ParametersDialog.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/core/GraphicsTestHooks.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "tests/app/ScenarioFixture.h"
#include "vb/VBManager.h"

namespace scenario {
namespace {

namespace headless = platform::headless;
namespace input = platform::input;

using ScenarioStartUp = Scenario;

TEST_F(ScenarioStartUp, StartsWithTheStartValuesAndShowsTheFirstFrame) {
  Start();
  const ViewSettings& s = viewSettings;
  EXPECT_EQ(s.profile, 0);
  EXPECT_EQ(s.approximation, 0);
  EXPECT_EQ(s.drawMode, 0);
  EXPECT_EQ(s.cylinders, 10);
  EXPECT_EQ(s.targetCylinders, 10);
  EXPECT_EQ(s.sectors, 7);
  EXPECT_EQ(s.revealedSectors, 7);
  EXPECT_EQ(s.brightness, 5);
  EXPECT_EQ(std::make_tuple(s.rotX, s.rotY, s.rotZ), std::make_tuple(0, 0, 0));
  EXPECT_EQ(s.automatic, 0);
  EXPECT_EQ(s.showPalette, 0);
  EXPECT_EQ(s.frameTrigger, 0);

  // The main window, 400 x 300 inside, shown with its menu; the palette window hidden.
  const auto main = platform::DescribeWindow(Main());
  ASSERT_TRUE(main);
  EXPECT_EQ(main->caption, "Lathora");
  EXPECT_EQ(main->className, "Lathora");
  EXPECT_TRUE(main->visible);
  EXPECT_EQ(std::make_pair(main->clientWidth, main->clientHeight), std::make_pair(400, 300));
  EXPECT_FALSE(MenuChecked(resource::kCommandShowPalette));
  const auto palette = platform::DescribeWindow(viewerWindows.paletteWindow);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->caption, "Color Palette");
  EXPECT_EQ(palette->owner, Main());
  EXPECT_FALSE(palette->visible);
  EXPECT_FALSE(palette->hasCloseBox);

  EXPECT_EQ(viewerState.mainVB, 0);
  EXPECT_EQ(viewerState.paletteVB, 1);
  EXPECT_TRUE(headless::MessageBoxes().empty());

  // The first frame is the main VB, pixel for pixel: white background, the green side surface,
  // the three axes and the profile curve of the unrotated view.
  const headless::PresentedImage frame = headless::LastImage(Main());
  ASSERT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(400, 300));
  const std::uint8_t* vb = vbManager.GetAddress(viewerState.mainVB);
  ASSERT_NE(vb, nullptr);
  EXPECT_TRUE(std::equal(frame.indices.begin(), frame.indices.end(), vb));
  const std::set<std::uint8_t> indices(frame.indices.begin(), frame.indices.end());
  EXPECT_EQ(frame.indices[0], backgroundColour);
  EXPECT_EQ(std::vector<std::uint8_t>(frame.rgb.begin(), frame.rgb.begin() + 3),
            (std::vector<std::uint8_t>{255, 255, 255}));
  for (const int colour : {79, 143, 207}) {
    EXPECT_TRUE(indices.count(static_cast<std::uint8_t>(colour)))
        << "axis or curve colour " << colour;
  }
  EXPECT_TRUE(std::any_of(indices.begin(), indices.end(),
                          [](std::uint8_t i) { return i >= 80 && i < 144; }));
}

// A restart in the same process (as a fuzz target does between inputs) starts the viewer as a
// new process would, whatever the run before changed, and leaves nothing of it alive.
TEST_F(ScenarioStartUp, StartsAgainInTheSameProcessAsIfNew) {
  Start();
  const headless::PresentedImage first = headless::LastImage(Main());
  const int firstFrames = Frames();
  const HWND firstMain = Main();
  const int liveObjects = platform::testing::LiveGdiObjects();
  const int liveDCs = platform::testing::LiveMemoryDCs();
  const std::int16_t calibrated = viewSettings.displaySpeed;

  OpenDialog();
  viewSettings.automatic = 1;
  viewSettings.profile = 3;
  Pass();
  platform::testing::FailNextCalls(platform::testing::FailingCall::WinGCreateDC);
  platform::testing::SetNumColors(256);
  input::PressLeftButton(Main(), 10, 10);
  headless::SetTickStep(7);

  ResetToFreshProcess();
  EXPECT_EQ(platform::testing::LiveGdiObjects(), 0);
  EXPECT_EQ(platform::testing::LiveMemoryDCs(), 0);
  EXPECT_EQ(platform::testing::WindowDCsOut(), 0);
  EXPECT_TRUE(platform::AllWindows().empty());
  EXPECT_EQ(headless::Now(), 0u);
  EXPECT_EQ(vertices, nullptr);

  Start();
  EXPECT_FALSE(platform::DescribeWindow(firstMain));
  EXPECT_EQ(Frames(), firstFrames);
  EXPECT_EQ(headless::LastImage(Main()).indices, first.indices);
  EXPECT_EQ(headless::LastImage(Main()).rgb, first.rgb);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(viewSettings.automatic, 0);
  EXPECT_EQ(viewSettings.displaySpeed, calibrated);
  EXPECT_EQ(viewerState.dragging, 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(platform::testing::LiveGdiObjects(), liveObjects);
  EXPECT_EQ(platform::testing::LiveMemoryDCs(), liveDCs);
}

TEST_F(ScenarioStartUp, PaletteImageShowsEveryIndexInItsColumn) {
  Start();
  const std::uint8_t* pixels = vbManager.GetAddress(viewerState.paletteVB);
  ASSERT_NE(pixels, nullptr);
  for (int row = 0; row < kPaletteHeight; ++row) {
    for (int column = 0; column < kPaletteWidth; ++column) {
      ASSERT_EQ(pixels[row * kPaletteWidth + column], column) << column << ", " << row;
    }
  }
  // Shown, the window paints its VB; the screen keeps its static colours at both ends.
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandShowPalette));
  Deliver();
  const headless::PresentedImage shown = headless::LastImage(viewerWindows.paletteWindow);
  ASSERT_GT(shown.width, 250);
  ASSERT_GT(shown.height, 0);
  struct Case {
    int column;
    std::uint8_t red, green, blue;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{5, 128, 0, 128}, Case{15, 255, 255, 255},
                        Case{16 + 63, 252, 0, 0}, Case{80 + 20, 0, 80, 0},
                        Case{144 + 63, 0, 0, 252}, Case{210, 0, 0, 0}, Case{250, 0, 255, 0}}) {
    const int row = shown.height - 1;
    EXPECT_EQ(shown.indices[static_cast<std::size_t>(row * shown.width + c.column)], c.column);
    const auto at = static_cast<std::size_t>((row * shown.width + c.column) * 3);
    EXPECT_EQ(std::make_tuple(shown.rgb[at], shown.rgb[at + 1], shown.rgb[at + 2]),
              std::make_tuple(c.red, c.green, c.blue))
        << "column " << c.column;
  }
}

// The display speed that the first frame's duration gives, and the pacing that follows.
struct CalibrationCase {
  DWORD firstFrame;  // milliseconds
  std::int16_t speed;
};

void PrintTo(const CalibrationCase& c, std::ostream* out) {
  *out << c.firstFrame << " ms";
}

class ScenarioCalibration : public Scenario,
                            public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(ScenarioCalibration, FirstFrameSetsTheDisplaySpeed) {
  const CalibrationCase c = GetParam();
  Start(c.firstFrame);
  const double duration = c.firstFrame == 0 ? 1.0 : static_cast<double>(c.firstFrame);
  EXPECT_EQ(viewSettings.framesPerSecond, 1000.0 / duration);
  EXPECT_EQ(viewSettings.displaySpeed, c.speed);
  EXPECT_EQ(headless::TotalSlept(), 0u);  // the first frame is never paced

  // The next frame sleeps 300 - 3 x speed when paced, and its rate counts the sleep.
  viewSettings.automatic = 1;
  IdleStep();
  const DWORD sleep = c.speed < 100 ? static_cast<DWORD>(300 - 3 * c.speed) : 0;
  EXPECT_EQ(headless::TotalSlept(), sleep);
  const DWORD paced = std::max<DWORD>(c.firstFrame + sleep, 1);
  EXPECT_EQ(viewSettings.framesPerSecond, 1000.0 / static_cast<double>(paced));
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioCalibration,
                         ::testing::Values(CalibrationCase{0, 67}, CalibrationCase{1, 67},
                                           CalibrationCase{10, 70}, CalibrationCase{50, 83},
                                           CalibrationCase{99, 99}, CalibrationCase{100, 100},
                                           CalibrationCase{250, 100}),
                         [](const auto& testCase) {
                           return std::to_string(testCase.param.firstFrame) + "ms";
                         });

using ScenarioIdleStep = Scenario;

TEST_F(ScenarioIdleStep, SpinStepsYAndZByTwoAndWrapsAt360) {
  Start();
  struct Case {
    std::int16_t from, to;
  };
  viewSettings.automatic = 1;
  for (const Case& c : {Case{0, 2}, Case{356, 358}, Case{358, 0}, Case{357, 359}, Case{359, 1}}) {
    viewSettings.rotX = 11;
    viewSettings.rotY = c.from;
    viewSettings.rotZ = c.from;
    IdleStep();
    EXPECT_EQ(viewSettings.rotY, c.to) << c.from;
    EXPECT_EQ(viewSettings.rotZ, c.to) << c.from;
    EXPECT_EQ(viewSettings.rotX, 11);
  }
}

TEST_F(ScenarioIdleStep, GrowthAddsOneCylinderPerPassUpToTheTarget) {
  Start();
  viewSettings.cylinders = 2;
  viewSettings.targetCylinders = 10;
  GenerateVertices();
  for (int pass = 1; pass <= 8; ++pass) {
    const int frames = Frames();
    MarkMesh();
    IdleStep();
    EXPECT_EQ(viewSettings.cylinders, 2 + pass);
    EXPECT_TRUE(MeshRegenerated()) << "pass " << pass;
    EXPECT_EQ(Frames(), frames + 1) << "pass " << pass;
  }
  // (cylinders + 1) x sectors + 2 vertices of the Frustums mesh at the target count.
  EXPECT_EQ(vertexCount, 11 * 7 + 2);
  const int frames = Frames();
  MarkMesh();
  IdleStep();
  EXPECT_EQ(viewSettings.cylinders, 10);
  EXPECT_FALSE(MeshRegenerated());
  EXPECT_EQ(Frames(), frames);
}

TEST_F(ScenarioIdleStep, RevealAddsOneSectorPerPassWithoutRegenerating) {
  Start();
  viewSettings.revealedSectors = 5;
  MarkMesh();
  for (const int expected : {6, 7, 7}) {
    IdleStep();
    EXPECT_EQ(viewSettings.revealedSectors, expected);
  }
  EXPECT_FALSE(MeshRegenerated());
}

TEST_F(ScenarioIdleStep, AllThreeAnimationsAdvanceInOnePassWithOneFrame) {
  Start();
  viewSettings.automatic = 1;
  viewSettings.revealedSectors = 1;
  viewSettings.cylinders = 2;
  viewSettings.targetCylinders = 10;
  const int frames = Frames();
  IdleStep();
  EXPECT_EQ(std::make_tuple(viewSettings.rotY, viewSettings.rotZ, viewSettings.revealedSectors,
                            viewSettings.cylinders),
            std::make_tuple(2, 2, 2, 3));
  EXPECT_EQ(Frames(), frames + 1);
}

TEST_F(ScenarioIdleStep, NothingToDoDrawsNothing) {
  Start();
  const int frames = Frames();
  for (int i = 0; i < 5; ++i) {
    IdleStep();
  }
  EXPECT_EQ(Frames(), frames);
}

TEST_F(ScenarioIdleStep, TriggerStatesHoldConsumeAndRunFree) {
  Start();
  viewSettings.automatic = 1;
  struct Case {
    std::int16_t trigger;
    std::int16_t triggerAfter;
    bool steps;
  };
  for (const Case& c : {Case{1, 1, false}, Case{2, 1, true}, Case{3, 2, true}, Case{0, 0, true}}) {
    viewSettings.frameTrigger = c.trigger;
    const std::int16_t rotY = viewSettings.rotY;
    const int frames = Frames();
    IdleStep();
    EXPECT_EQ(viewSettings.frameTrigger, c.triggerAfter) << c.trigger;
    EXPECT_EQ(viewSettings.rotY != rotY, c.steps) << c.trigger;
    EXPECT_EQ(Frames(), frames + (c.steps ? 1 : 0)) << c.trigger;
  }
}

using ScenarioLoop = Scenario;

// The loop waits for input exactly when its idle pass could change nothing; waiting changes no
// frame and no setting.
TEST_F(ScenarioLoop, WaitsForInputOnlyWhenNothingCanMove) {
  Start();
  struct Case {
    const char* state;
    std::int16_t trigger;
    std::int32_t automatic;
    std::int16_t revealed;  // of 7 sectors
    std::int16_t cylinders;  // growing toward 10
    bool waits;
  };
  for (const Case& c : {Case{"at rest", 0, 0, 7, 10, true},
                        Case{"spinning", 0, 1, 7, 10, false},
                        Case{"revealing", 0, 0, 3, 10, false},
                        Case{"growing", 0, 0, 7, 4, false},
                        Case{"triggered, spin waiting", 1, 1, 3, 4, true},
                        Case{"triggered, steps pending", 3, 0, 7, 10, false}}) {
    SCOPED_TRACE(c.state);
    viewSettings.frameTrigger = c.trigger;
    viewSettings.automatic = c.automatic;
    viewSettings.revealedSectors = c.revealed;
    viewSettings.cylinders = c.cylinders;
    const int waits = headless::Waits();
    ASSERT_TRUE(Pass());
    EXPECT_EQ(headless::Waits() - waits, c.waits ? 1 : 0);
  }

  // A message already there is taken at once, however still the view is.
  viewSettings = StartViewSettings();
  const int waits = headless::Waits();
  const int frames = Frames();
  ASSERT_TRUE(input::MoveMouse(Main(), 5, 5));
  ASSERT_TRUE(Pass());
  EXPECT_EQ(headless::Waits(), waits);
  ASSERT_TRUE(Pass());
  EXPECT_EQ(headless::Waits(), waits + 1);
  EXPECT_EQ(Frames(), frames);
}

// The idle step runs after a pass that dispatched a message too: a stream of mouse moves, one
// a pass, as during a drag, never holds the spin back.
TEST_F(ScenarioLoop, TheSpinGoesOnWhileEveryPassDispatchesAMessage) {
  Start();
  viewSettings.automatic = 1;
  ASSERT_TRUE(input::PressLeftButton(Main(), 100, 100));
  Deliver();
  for (int pass = 1; pass <= 4; ++pass) {
    const int frames = Frames();
    ASSERT_TRUE(input::MoveMouse(Main(), 100 + 2 * pass, 100));
    ASSERT_TRUE(Pass());
    // The drag's frame turns one degree from the anchor, then the spin's frame two more.
    EXPECT_EQ(TurnYZ(), std::make_pair(pass + 2, 2)) << "pass " << pass;
    EXPECT_EQ(Frames(), frames + 2) << "pass " << pass;
  }
}

using ScenarioDrag = Scenario;

TEST_F(ScenarioDrag, HorizontalAndVerticalMovesTurnOneDegreePerTwoPixels) {
  Start();
  struct Case {
    const char* name;
    bool vertical;
    std::int16_t anchorAngle;
    int from, to;  // column (or row) at the press and at the move
    std::int16_t expected;
  };
  const Case cases[] = {
      {"7 right", false, 100, 100, 107, 103},       {"7 left", false, 100, 107, 100, 97},
      {"1 right", false, 100, 100, 101, 100},       {"3 left", false, 100, 103, 100, 99},
      {"6 left from 0", false, 0, 106, 100, 357},   {"200 right from 300", false, 300, 0, 200, 40},
      {"398 left from 10", false, 10, 399, 1, 171}, {"7 down", true, 50, 100, 107, 53},
      {"299 down from 300", true, 300, 0, 299, 89}, {"9 up from 2", true, 2, 109, 100, 358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewSettings.rotX = 33;
    viewSettings.rotY = c.vertical ? 10 : c.anchorAngle;
    viewSettings.rotZ = c.vertical ? c.anchorAngle : 20;
    const int x0 = c.vertical ? 200 : c.from;
    const int y0 = c.vertical ? c.from : 150;
    ASSERT_TRUE(input::PressLeftButton(Main(), x0, y0));
    ASSERT_TRUE(input::MoveMouse(Main(), c.vertical ? x0 : c.to, c.vertical ? c.to : y0));
    const int frames = Frames();
    Deliver();
    EXPECT_EQ(Frames(), frames + 1);
    EXPECT_EQ(viewSettings.rotX, 33);
    EXPECT_EQ(c.vertical ? viewSettings.rotZ : viewSettings.rotY, c.expected);
    EXPECT_EQ(c.vertical ? viewSettings.rotY : viewSettings.rotZ, c.vertical ? 10 : 20);
    ASSERT_TRUE(input::ReleaseLeftButton(Main(), x0, y0));
    Deliver();
  }
}

TEST_F(ScenarioDrag, BackAtTheAnchorRestoresTheAnglesAndReleaseEndsTheDrag) {
  Start();
  viewSettings.rotY = 40;
  viewSettings.rotZ = 50;
  input::PressLeftButton(Main(), 200, 150);
  input::MoveMouse(Main(), 260, 100);
  Deliver();
  EXPECT_EQ(TurnYZ(), std::make_pair(70, 25));
  // The spin goes on between moves; each move sets the angles from the anchor again.
  viewSettings.automatic = 1;
  IdleStep();
  EXPECT_EQ(viewSettings.rotY, 72);
  input::MoveMouse(Main(), 200, 150);
  Deliver();
  EXPECT_EQ(TurnYZ(), std::make_pair(40, 50));
  viewSettings.automatic = 0;

  input::ReleaseLeftButton(Main(), 200, 150);
  Deliver();
  const int frames = Frames();
  input::MoveMouse(Main(), 300, 250);
  Deliver();
  EXPECT_EQ(TurnYZ(), std::make_pair(40, 50));
  EXPECT_EQ(Frames(), frames);
}

// Each pass takes one message, and a spinning view draws a paced frame in every pass. The moves
// of a drag made meanwhile wait as one, at the pointer's latest place: one pass catches the
// surface up with the pointer, and the release is next, instead of a frame for every point the
// pointer passed.
TEST_F(ScenarioDrag, MovesMadeDuringAFrameTurnTheViewAtOnce) {
  Start();
  viewSettings.automatic = 1;
  ASSERT_TRUE(input::PressLeftButton(Main(), 100, 100));
  ASSERT_TRUE(Pass());
  const std::pair<int, int> pressed = TurnYZ();
  for (int x = 101; x <= 140; ++x) {
    ASSERT_TRUE(input::MoveMouse(Main(), x, 100 + (x - 100) / 2));
  }
  ASSERT_TRUE(input::ReleaseLeftButton(Main(), 140, 120));
  ASSERT_TRUE(Pass());
  // Twenty degrees about Y and ten about Z from the anchor, then the spin's two more.
  EXPECT_EQ(TurnYZ(), std::make_pair(pressed.first + 20, pressed.second + 10));
  ASSERT_TRUE(Pass());
  EXPECT_EQ(viewerState.dragging, 0);
}

// The window takes the mouse for a drag: moves outside it go on turning, and the release ends
// the drag wherever it happens; back over the window without the button, nothing follows.
TEST_F(ScenarioDrag, AReleaseOutsideTheWindowEndsTheDrag) {
  Start();
  ASSERT_TRUE(input::PressLeftButton(Main(), 100, 150));
  Deliver();
  EXPECT_EQ(GetCapture(), Main());
  ASSERT_TRUE(input::MoveMouse(Main(), 160, 150));
  ASSERT_TRUE(input::MoveMouse(Main(), 160, 350));  // below the window
  ASSERT_TRUE(input::ReleaseLeftButton(Main(), 160, 350));
  Deliver();
  EXPECT_EQ(TurnYZ(), std::make_pair(30, 100));
  EXPECT_EQ(viewerState.dragging, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  const int frames = Frames();
  ASSERT_TRUE(input::MoveMouse(Main(), 100, 150));
  Deliver();
  EXPECT_EQ(TurnYZ(), std::make_pair(30, 100));
  EXPECT_EQ(Frames(), frames);
}

TEST_F(ScenarioDrag, MoveWithoutAPressAnswersZeroAndChangesNothing) {
  Start();
  const int frames = Frames();
  EXPECT_EQ(SendMessageA(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200)), 0);
  EXPECT_EQ(TurnYZ(), std::make_pair(0, 0));
  EXPECT_EQ(Frames(), frames);
}

// Coordinates outside the client area reach the procedure only as raw messages: their words are
// signed, and the anchor angle plus the turn is kept in 16 bits before it is brought into range.
TEST_F(ScenarioDrag, CoordinatesAreSignedWordsAndTheSumIsKeptIn16Bits) {
  Start();
  struct Case {
    const char* name;
    std::int16_t anchorY, anchorZ;
    int pressX, pressY, moveX, moveY;
    std::int16_t rotY, rotZ;
  };
  const Case cases[] = {
      {"negative column", 100, 20, 5, 150, -7, 150, 94, 20},
      {"negative row", 10, 50, 200, 3, 200, -9, 10, 44},
      // 300 + 32767 is -32469 in 16 bits, raised by whole turns to 291 (not 33067 mod 360).
      {"sum past 16 bits", 300, 20, -32768, 0, 32767, 0, 291, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewSettings.rotY = c.anchorY;
    viewSettings.rotZ = c.anchorZ;
    EXPECT_EQ(SendMessageA(Main(), WM_LBUTTONDOWN, 0, MAKELPARAM(c.pressX, c.pressY)), 0);
    EXPECT_EQ(SendMessageA(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(c.moveX, c.moveY)), 0);
    EXPECT_EQ(TurnYZ(), std::make_pair(int{c.rotY}, int{c.rotZ}));
    EXPECT_EQ(SendMessageA(Main(), WM_LBUTTONUP, 0, MAKELPARAM(c.moveX, c.moveY)), 0);
  }
}

TEST_F(ScenarioDrag, WritesTheAnglesIntoAnOpenDialog) {
  Start();
  OpenDialog();
  viewSettings.rotX = 5;
  input::PressLeftButton(Main(), 100, 100);
  input::MoveMouse(Main(), 120, 90);
  Deliver();
  EXPECT_EQ(FieldText(resource::kRotXField), "5");
  EXPECT_EQ(FieldText(resource::kRotYField), "10");
  EXPECT_EQ(FieldText(resource::kRotZField), "355");
}

using ScenarioMenu = Scenario;

TEST_F(ScenarioMenu, ShowPaletteTogglesTheWindowAndTheCheckMark) {
  Start();
  for (const bool shown : {true, false, true, false}) {
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandShowPalette));
    Deliver();
    EXPECT_EQ(viewSettings.showPalette, shown ? 1 : 0);
    EXPECT_EQ(MenuChecked(resource::kCommandShowPalette), shown);
    EXPECT_EQ(Visible(viewerWindows.paletteWindow), shown);
  }
}

TEST_F(ScenarioMenu, ParametersOpensOneDialogOnly) {
  Start();
  const HWND dialog = OpenDialog();
  EXPECT_EQ(parametersDialog.open, 1);
  EXPECT_TRUE(Visible(dialog));
  const auto view = platform::DescribeWindow(dialog);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->templateId, resource::kParametersDialog);
  EXPECT_EQ(view->caption, "Parameters");

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandParameters));
  Deliver();
  EXPECT_EQ(Dialog(), dialog);
  int dialogs = 0;
  for (const HWND window : platform::AllWindows()) {
    const auto described = platform::DescribeWindow(window);
    dialogs += described && described->kind == platform::WindowKind::ModelessDialog ? 1 : 0;
  }
  EXPECT_EQ(dialogs, 1);
}

// The About box, ended by its button and by Escape; while it runs the viewer's own loop and its
// animations stand still.
enum class AboutEnd { Ok, Escape };

void PrintTo(AboutEnd end, std::ostream* out) {
  *out << (end == AboutEnd::Ok ? "Ok" : "Escape");
}

class ScenarioAbout : public Scenario, public ::testing::WithParamInterface<AboutEnd> {};

TEST_P(ScenarioAbout, RunsModallyAndEnds) {
  Start();
  viewSettings.automatic = 1;
  const std::int16_t rotY = viewSettings.rotY;
  int rounds = 0;
  HWND box = nullptr;
  headless::SetModalHook([&](HWND dialog) {
    box = dialog;
    EXPECT_EQ(viewSettings.rotY, rotY);  // no idle step runs inside the box
    const auto described = platform::DescribeWindow(Main());
    EXPECT_FALSE(described && described->enabled);
    if (++rounds < 3) {
      return;
    }
    if (GetParam() == AboutEnd::Ok) {
      EXPECT_TRUE(input::ClickControl(dialog, resource::kAboutOk));
    } else {
      EXPECT_TRUE(input::PressEscape(dialog));
    }
  });
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandAbout));
  Deliver();
  headless::SetModalHook(nullptr);

  ASSERT_NE(box, nullptr);
  EXPECT_EQ(platform::ModalDialog(), nullptr);
  EXPECT_FALSE(platform::DescribeWindow(box));  // destroyed
  const auto described = platform::DescribeWindow(Main());
  ASSERT_TRUE(described);
  EXPECT_TRUE(described->enabled);
  Pass();
  EXPECT_EQ(viewSettings.rotY, rotY + 2);  // the spin goes on after the box
}

TEST_P(ScenarioAbout, ProcedureEndsTheBoxWithResultOne) {
  Start();
  std::vector<platform::ControlView> controls;
  headless::SetModalHook([&](HWND dialog) {
    controls = platform::DialogControls(dialog);
    if (GetParam() == AboutEnd::Ok) {
      input::ClickControl(dialog, resource::kAboutOk);
    } else {
      input::PressEscape(dialog);
    }
  });
  EXPECT_EQ(DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(resource::kAboutDialog),
                            Main(), AboutDialogProc, 0),
            1);
  headless::SetModalHook(nullptr);
  ASSERT_EQ(controls.size(), 6u);
  EXPECT_EQ(controls[5].kind, platform::ControlKind::Picture);
  EXPECT_EQ(controls[5].bitmapId, resource::kAboutPicture);
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioAbout, ::testing::Values(AboutEnd::Ok, AboutEnd::Escape),
                         [](const auto& testCase) {
                           return testCase.param == AboutEnd::Ok ? std::string("Ok")
                                                                 : std::string("Escape");
                         });

using ScenarioQuit = Scenario;

TEST_F(ScenarioQuit, QuitEndsTheLoopWithCodeZeroAndReleasesThePaletteVBOnce) {
  Start();
  OpenDialog();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandQuit));
  for (int i = 0; i < 100 && !quit_; ++i) {
    Pass();
  }
  ASSERT_TRUE(quit_);
  EXPECT_EQ(exitCode_, 0);
  EXPECT_TRUE(platform::AllWindows().empty());
  // The palette VB went with its window; the main VB stays for the manager's teardown at exit.
  EXPECT_EQ(vbManager.slots[viewerState.paletteVB].inUse, 0);
  EXPECT_EQ(vbManager.slots[viewerState.mainVB].inUse, 1);
  EXPECT_EQ(parametersDialog.window, nullptr);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

using ScenarioPaletteWindow = Scenario;

TEST_F(ScenarioPaletteWindow, CloseRequestKeepsTheWindowAndItsVB) {
  Start();
  PostMessageA(viewerWindows.paletteWindow, WM_CLOSE, 0, 0);
  Deliver();
  EXPECT_TRUE(platform::DescribeWindow(viewerWindows.paletteWindow));
  EXPECT_EQ(vbManager.slots[viewerState.paletteVB].inUse, 1);
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandShowPalette));
  Deliver();
  EXPECT_TRUE(Visible(viewerWindows.paletteWindow));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandQuit));
  Deliver();
  EXPECT_TRUE(quit_);
  EXPECT_EQ(vbManager.slots[viewerState.paletteVB].inUse, 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(ScenarioPaletteWindow, PaletteChangeByAnotherWindowRealisesAgainButNotItsOwn) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandShowPalette));
  Deliver();
  for (const HWND window : {Main(), viewerWindows.paletteWindow}) {
    EXPECT_EQ(SendMessageA(window, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(window), 0), 0);
    EXPECT_FALSE(platform::HasUpdateRegion(window));
    const HWND other = window == Main() ? viewerWindows.paletteWindow : Main();
    EXPECT_EQ(SendMessageA(window, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(other), 0), 0);
    EXPECT_TRUE(platform::HasUpdateRegion(window));  // realised, so repainted
    Deliver();
    // Coming to the front realises the palette and answers how many entries changed.
    EXPECT_NE(static_cast<UINT>(SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0)), GDI_ERROR);
    EXPECT_TRUE(platform::HasUpdateRegion(window));
    Deliver();
  }
}

using ScenarioMissingVB = Scenario;

TEST_F(ScenarioMissingVB, FailedNewAtStartUpIsReportedOnceAndNeverUsed) {
  // Every slot taken before the viewer starts: both of its New calls fail.
  for (int i = 0; i < VBManager::kSlotCount; ++i) {
    ASSERT_EQ(vbManager.New(4, 4), i);
  }
  Start();
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  for (const auto& box : headless::MessageBoxes()) {
    EXPECT_EQ(box.text, "New: Too many VBs");
    EXPECT_EQ(box.caption, "Runtime Error");
  }
  EXPECT_EQ(viewerState.mainVBInUse, 0);
  EXPECT_EQ(viewerState.paletteVBInUse, 0);

  // Frames, paints, the palette window and the way out go on without a further report.
  OpenDialog();
  input::PressArrow(Dialog(), resource::kRotXArrows, platform::input::Arrow::Up);
  input::ChooseMenuCommand(Main(), resource::kCommandShowPalette);
  Deliver();
  EXPECT_EQ(viewSettings.rotX, 1);
  input::ChooseMenuCommand(Main(), resource::kCommandQuit);
  Deliver();
  EXPECT_TRUE(quit_);
  EXPECT_EQ(headless::MessageBoxes().size(), 2u);
  for (int i = 0; i < VBManager::kSlotCount; ++i) {
    EXPECT_EQ(vbManager.slots[i].inUse, 1) << i;  // the test's own VBs stay untouched
  }
}

}  // namespace
}  // namespace scenario
