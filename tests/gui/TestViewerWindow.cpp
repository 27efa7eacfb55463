// The viewer in a real window: started under an X server of the test's own, driven with the
// keyboard and the mouse, and read back from the screen. Every picture of the canvas must equal,
// pixel for pixel, what lathora-snapshot draws for the same state.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/gui/XSession.h"

namespace {

using gui::Geometry;
using gui::RgbImage;

constexpr int kCanvasWidth = kMainWidth;
constexpr int kCanvasHeight = kMainHeight;

const platform::DialogTemplate& Template(int id) {
  for (const platform::DialogTemplate& dialog : platform::ProgramResources().dialogs) {
    if (dialog.id == id) {
      return dialog;
    }
  }
  ADD_FAILURE() << "no dialog template " << id;
  static const platform::DialogTemplate none{};
  return none;
}

// A control's laid-out rectangle, in the dialog's client area.
Geometry ControlRect(int dialogId, int controlId) {
  for (const platform::ControlTemplate& control : Template(dialogId).controls) {
    if (control.id == controlId) {
      const int left = platform::DialogUnitsToPixelsX(control.x);
      const int top = platform::DialogUnitsToPixelsY(control.y);
      return {left, top, platform::DialogUnitsToPixelsX(control.x + control.width) - left,
              platform::DialogUnitsToPixelsY(control.y + control.height) - top};
    }
  }
  ADD_FAILURE() << "no control " << controlId << " in dialog " << dialogId;
  return {};
}

// The pixel at a fraction of a control's laid-out rectangle, in the dialog's client area.
std::pair<int, int> PlaceInControl(int dialogId, int controlId, double across = 0.5,
                                   double down = 0.5) {
  const Geometry rect = ControlRect(dialogId, controlId);
  return {rect.x + static_cast<int>(rect.width * across),
          rect.y + static_cast<int>(rect.height * down)};
}

// Whether the button at the screen rectangle wears the dark outline of a default button: its
// whole top edge black. The edge of a window not drawn yet is black too, so the answer waits
// until the row below the edge (the button's bevel) is drawn; false when it never is.
bool WearsDefaultOutline(const gui::XServer& x, const Geometry& button) {
  auto allDark = [](const RgbImage& row) {
    return std::all_of(row.rgb.begin(), row.rgb.end(), [](std::uint8_t value) {
      return value <= 40;
    });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto rows = x.Capture(button.x, button.y, button.width, 2);
    if (rows && rows->height == 2) {
      if (!allDark(rows->Crop(0, 1, rows->width, 1))) {
        return allDark(rows->Crop(0, 0, rows->width, 1));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "the button was never drawn";
  return false;
}

// What the palette window shows: column c in the screen's colour for index c, the static
// colours at both ends and the viewer's ramps between.
RgbImage PaletteWindowPicture(int width, int height) {
  static const std::vector<std::pair<int, std::array<std::uint8_t, 3>>> kStatic = {
      {0, {0, 0, 0}},         {1, {128, 0, 0}},     {2, {0, 128, 0}},       {3, {128, 128, 0}},
      {4, {0, 0, 128}},       {5, {128, 0, 128}},   {6, {0, 128, 128}},     {7, {192, 192, 192}},
      {8, {192, 220, 192}},   {9, {166, 202, 240}}, {246, {255, 251, 240}}, {247, {160, 160, 164}},
      {248, {128, 128, 128}}, {249, {255, 0, 0}},   {250, {0, 255, 0}},     {251, {255, 255, 0}},
      {252, {0, 0, 255}},     {253, {255, 0, 255}}, {254, {0, 255, 255}},   {255, {255, 255, 255}}};
  std::array<std::array<std::uint8_t, 3>, 256> colours{};
  colours[15] = {255, 255, 255};
  for (int i = 0; i < 64; ++i) {
    const auto level = static_cast<std::uint8_t>(4 * i);
    colours[static_cast<std::size_t>(16 + i)] = {level, 0, 0};
    colours[static_cast<std::size_t>(80 + i)] = {0, level, 0};
    colours[static_cast<std::size_t>(144 + i)] = {0, 0, level};
  }
  for (const auto& [index, colour] : kStatic) {
    colours[static_cast<std::size_t>(index)] = colour;
  }
  RgbImage picture;
  picture.width = width;
  picture.height = height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const auto& colour = colours[static_cast<std::size_t>(std::min(column, 255))];
      picture.rgb.insert(picture.rgb.end(), colour.begin(), colour.end());
    }
  }
  return picture;
}

// The picture at a zoom: every pixel an N x N block of its colour.
RgbImage Enlarged(const RgbImage& picture, int zoom) {
  RgbImage enlarged;
  enlarged.width = picture.width * zoom;
  enlarged.height = picture.height * zoom;
  enlarged.rgb.reserve(static_cast<std::size_t>(enlarged.width) *
                       static_cast<std::size_t>(enlarged.height) * 3);
  for (int row = 0; row < enlarged.height; ++row) {
    for (int column = 0; column < enlarged.width; ++column) {
      const auto at = (static_cast<std::size_t>(row / zoom) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(column / zoom)) *
                      3;
      enlarged.rgb.insert(enlarged.rgb.end(), picture.rgb.begin() + static_cast<std::ptrdiff_t>(at),
                          picture.rgb.begin() + static_cast<std::ptrdiff_t>(at) + 3);
    }
  }
  return enlarged;
}

// Processor time a process has used so far, user and system, in clock ticks; -1 when unknown.
long ProcessorTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // The fields after the program's name (which may hold blanks) in parentheses: state is field
  // 3 of the whole line, utime 14 and stime 15.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) {
    return -1;
  }
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long user = -1;
  long system = -1;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) {
      user = std::stol(field);
    } else if (number == 15) {
      system = std::stol(field);
    }
  }
  return user < 0 || system < 0 ? -1 : user + system;
}

class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.Running()) << "Xvfb did not start";
    // A sanitizer build of the viewer reports leaks at exit; those of the font libraries are
    // not the viewer's.
    setenv("LSAN_OPTIONS", "suppressions=" LATHORA_LSAN_SUPPRESSIONS, 1);
    // The viewer runs in the session's own folder, so that what it saves there (a picture
    // offered under its default name) never meets another test's, run beside it under CTest.
    // Pictures of a failed comparison still go to the folder the test was started in.
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(x_.Scratch());
    std::vector<std::string> command = {LATHORA_VIEWER};
    if (zoom_ != 1) {
      command.insert(command.end(), {"--zoom", std::to_string(zoom_)});
    }
    viewer_ = x_.Start(command);
    ASSERT_GT(viewer_, 0) << "could not start " << LATHORA_VIEWER;
    const auto main = x_.WaitForWindow("^Lathora$");
    ASSERT_TRUE(main) << "the main window did not appear";
    main_ = *main;
    ASSERT_TRUE(FindCanvas());
    ExpectCanvas({}, "the first frame");
  }

  // The canvas fills the main window below the menu bar, 400 x 300 times the zoom. Waits for
  // the window to take that size after a change of zoom.
  bool FindCanvas() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto geometry = x_.WindowGeometry(main_);
      if (geometry && geometry->width == kCanvasWidth * zoom_) {
        const int canvasHeight = kCanvasHeight * zoom_;
        canvasX_ = geometry->x;
        canvasY_ = geometry->y + geometry->height - canvasHeight;
        menuBar_ = {geometry->x, geometry->y, geometry->width, geometry->height - canvasHeight};
        return true;
      }
    }
    ADD_FAILURE() << "the main window is not " << kCanvasWidth * zoom_ << " pixels wide";
    return false;
  }

  void TearDown() override {
    if (viewer_ > 0 && !gui::WaitForExit(viewer_, std::chrono::milliseconds(0))) {
      gui::Stop(viewer_);
    }
    if (!home_.empty()) {
      std::filesystem::current_path(home_);
    }
  }

  RgbImage Snapshot(const std::vector<std::string>& flags) {
    const std::string path = x_.Scratch() + "/expected.png";
    std::vector<std::string> command = {LATHORA_SNAPSHOT, "--png", path};
    command.insert(command.end(), flags.begin(), flags.end());
    const gui::CommandResult made = x_.Run(command);
    EXPECT_EQ(made.status, 0) << made.output;
    auto picture = gui::ReadPng(path);
    EXPECT_TRUE(picture) << "lathora-snapshot wrote no picture";
    return picture ? *picture : RgbImage{};
  }

  // The canvas must come to show exactly the snapshot of the state the flags describe, each of
  // its pixels as a block of the zoom's size.
  void ExpectCanvas(const std::vector<std::string>& flags, const std::string& what) {
    const RgbImage snapshot = Snapshot(flags);
    ASSERT_EQ(snapshot.width, kCanvasWidth);
    ASSERT_EQ(snapshot.height, kCanvasHeight);
    const RgbImage expected = zoom_ == 1 ? snapshot : Enlarged(snapshot, zoom_);
    const RgbImage shown = x_.WaitForPicture(canvasX_, canvasY_, expected);
    const long differing = gui::DifferingPixels(shown, expected);
    if (differing != 0) {
      const std::string name =
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(step_);
      gui::WritePng((home_ / (name + "-shown.png")).string(), shown);
      gui::WritePng((home_ / (name + "-expected.png")).string(), expected);
    }
    ++step_;
    EXPECT_EQ(differing, 0) << what << ": pixels differing from the snapshot";
  }

  void FocusMain() { x_.Focus(main_); }

  // Opens a popup of the menu bar by clicking its title and picks an item by clicking it.
  void ClickMenu(int popupIndex, int itemIndex, int itemCount) {
    const auto strip = x_.Capture(menuBar_.x, menuBar_.y, menuBar_.width, menuBar_.height);
    ASSERT_TRUE(strip);
    const std::vector<std::pair<int, int>> titles = TextColumns(*strip);
    ASSERT_GT(static_cast<int>(titles.size()), popupIndex) << "menu titles not found";
    const auto [first, last] = titles[static_cast<std::size_t>(popupIndex)];
    x_.Click(menuBar_.x + (first + last) / 2, menuBar_.y + menuBar_.height / 2);
    // The popup is the newest window below the bar.
    std::optional<Geometry> popup;
    for (int attempt = 0; attempt < 50 && !popup; ++attempt) {
      for (const std::string& window : x_.VisibleWindows()) {
        const auto geometry = x_.WindowGeometry(window);
        if (geometry && geometry->y >= menuBar_.y + menuBar_.height - 2 && geometry->height < 200 &&
            geometry->x < menuBar_.x + menuBar_.width) {
          popup = geometry;
        }
      }
    }
    ASSERT_TRUE(popup) << "the menu did not open";
    const int itemHeight = popup->height / itemCount;
    x_.Click(popup->x + popup->width / 2, popup->y + itemHeight * itemIndex + itemHeight / 2);
  }

  // Runs of columns of a menu bar that hold dark text pixels: the titles, left to right.
  static std::vector<std::pair<int, int>> TextColumns(const RgbImage& strip) {
    std::vector<std::pair<int, int>> runs;
    int gap = 1000;
    for (int column = 0; column < strip.width; ++column) {
      bool dark = false;
      for (int row = 0; row < strip.height && !dark; ++row) {
        const std::size_t at =
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(strip.width) +
             static_cast<std::size_t>(column)) *
            3;
        dark = strip.rgb[at] < 80 && strip.rgb[at + 1] < 80 && strip.rgb[at + 2] < 80;
      }
      if (dark) {
        if (gap > 6 || runs.empty()) {
          runs.emplace_back(column, column);
        }
        runs.back().second = column;
        gap = 0;
      } else {
        ++gap;
      }
    }
    return runs;
  }

  void OpenParameters() {
    FocusMain();
    x_.Keys({"alt+o", "p"});
    const auto dialog = x_.WaitForWindow("^Parameters$");
    ASSERT_TRUE(dialog) << "the Parameters dialog did not appear";
    dialog_ = *dialog;
    const auto geometry = x_.WindowGeometry(dialog_);
    ASSERT_TRUE(geometry);
    dialogGeometry_ = *geometry;
  }

  void ClickInDialog(int controlId, double across = 0.5, double down = 0.5) {
    const auto [x, y] = PlaceInControl(resource::kParametersDialog, controlId, across, down);
    x_.Click(dialogGeometry_.x + x, dialogGeometry_.y + y);
  }

  gui::XServer x_;
  std::filesystem::path home_;  // where the test was started
  int zoom_ = 1;  // the zoom the viewer starts at (--zoom), then as chosen from the View menu
  pid_t viewer_ = -1;
  std::string main_;
  std::string dialog_;
  Geometry dialogGeometry_;
  Geometry menuBar_;
  int canvasX_ = 0;
  int canvasY_ = 0;
  int step_ = 0;
};

TEST_F(ViewerWindow, GraphModeChosenInTheDialog) {
  OpenParameters();
  ClickInDialog(resource::kDrawModeFirst + 2);
  ExpectCanvas({"--draw-mode", "2"}, "Graph mode");
}

TEST_F(ViewerWindow, DragSixtyPixelsRightTurnsThirtyDegreesAboutY) {
  const int y = canvasY_ + 150;
  x_.PressAt(canvasX_ + 100, y);
  for (int step = 1; step <= 6; ++step) {
    x_.MoveTo(canvasX_ + 100 + 10 * step, y);
  }
  x_.Release();
  ExpectCanvas({"--rot", "0", "30", "0"}, "after the drag");
}

// At rest the viewer waits for input: under 1 % of a processor over 10 s. Spinning, it draws
// on.
TEST_F(ViewerWindow, AtRestTakesNoProcessorTimeAndTheSpinStillRuns) {
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  const long before = ProcessorTicks(viewer_);
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const long used = ProcessorTicks(viewer_) - before;
  EXPECT_LT(used * 100, ticksPerSecond * 10)
      << used << " ticks of " << ticksPerSecond << " a second";

  OpenParameters();
  ClickInDialog(resource::kAutomatic);
  const auto first = x_.Capture(canvasX_, canvasY_, kCanvasWidth, kCanvasHeight);
  ASSERT_TRUE(first);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto later = x_.Capture(canvasX_, canvasY_, kCanvasWidth, kCanvasHeight);
  ASSERT_TRUE(later);
  EXPECT_GT(gui::DifferingPixels(*first, *later), 0) << "the spin did not turn the surface";
}

// A drag that leaves the window and ends there: the moves outside go on turning, the release
// outside ends the drag, and the pointer back over the canvas without the button turns nothing.
TEST_F(ViewerWindow, DragReleasedOutsideTheWindowEndsThere) {
  const int x = canvasX_ + 100;
  const int y = canvasY_ + 150;
  x_.PressAt(x, y);
  x_.MoveTo(x + 30, y);
  x_.MoveTo(x + 60, y);
  x_.MoveTo(x + 60, y + 100);
  x_.MoveTo(x + 60, y + 200);  // 50 pixels below the window
  x_.Release();
  ExpectCanvas({"--rot", "0", "30", "100"}, "released below the window");
  x_.MoveTo(x + 60, y + 100);
  x_.MoveTo(x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ExpectCanvas({"--rot", "0", "30", "100"}, "back over the canvas without the button");
}

TEST_F(ViewerWindow, AngleTypedAndAppliedIsClamped) {
  OpenParameters();
  ClickInDialog(resource::kRotXField);
  x_.Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
  x_.Type("400");
  ClickInDialog(resource::kApply);
  ExpectCanvas({"--rot", "359", "0", "0"}, "X angle 400 applied");
}

// Enter in a field applies what was typed, as "&Apply" does, and leaves the dialog open.
TEST_F(ViewerWindow, EnterInAFieldAppliesTheTypedCount) {
  OpenParameters();
  ClickInDialog(resource::kCylindersField);
  x_.Keys({"End", "BackSpace", "BackSpace"});
  x_.Type("3");
  x_.Keys({"Return"});
  ExpectCanvas({"--cylinders", "3"}, "3 cylinders entered");
  EXPECT_TRUE(x_.WindowVisible("^Parameters$")) << "Enter closed the dialog";
}

// Letters typed with the focus on each kind of control change nothing: no button's mnemonic
// works without Alt. Enter presses "&Apply", the later of the two buttons of the default style,
// so it alone wears the default outline. With Alt the mnemonic works.
TEST_F(ViewerWindow, StrayKeysChangeNothingWhateverHasTheFocus) {
  OpenParameters();
  for (const int button : {resource::kClose, resource::kApply}) {
    Geometry rect = ControlRect(resource::kParametersDialog, button);
    rect.x += dialogGeometry_.x;
    rect.y += dialogGeometry_.y;
    EXPECT_EQ(WearsDefaultOutline(x_, rect), button == resource::kApply) << "button " << button;
  }
  // A turned view, so that Reset would show.
  ClickInDialog(resource::kRotXField);
  x_.Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
  x_.Type("30");
  ClickInDialog(resource::kApply);
  ExpectCanvas({"--rot", "30", "0", "0"}, "X at 30");

  // Every letter that marks a button's mnemonic, and some that mark none.
  const std::vector<std::string> stray = {"c", "a", "r", "n", "v", "x", "q"};
  struct Focus {
    const char* what;
    int control;      // clicked to take the focus; clicking it changes nothing here
    bool tabOnwards;  // then Tab, to the next control that takes the focus
  };
  for (const Focus& focus : {Focus{"a push button (Apply)", resource::kApply, false},
                             Focus{"a radio button", resource::kProfileFirst, false},
                             Focus{"a check box (Automatic)", resource::kRotZField, true},
                             Focus{"a digits-only field", resource::kRotYField, false}}) {
    SCOPED_TRACE(focus.what);
    ClickInDialog(focus.control);
    if (focus.tabOnwards) {
      x_.Keys({"Tab"});
    }
    x_.Keys(stray);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(x_.WindowVisible("^Parameters$")) << "a stray key closed the dialog";
    ExpectCanvas({"--rot", "30", "0", "0"}, std::string("letters on ") + focus.what);
  }
  // The focus was on the check box: Space, which presses what has the focus, starts the spin.
  ClickInDialog(resource::kRotZField);
  x_.Keys({"Tab", "space"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto spinning = x_.Capture(canvasX_, canvasY_, kCanvasWidth, kCanvasHeight);
  ASSERT_TRUE(spinning);
  EXPECT_GT(gui::DifferingPixels(*spinning, Snapshot({"--rot", "30", "0", "0"})), 0);

  x_.Keys({"alt+c"});
  bool closed = false;
  for (int attempt = 0; attempt < 100 && !closed; ++attempt) {
    closed = !x_.WindowVisible("^Parameters$");
  }
  EXPECT_TRUE(closed) << "Alt+C did not close the dialog";
}

TEST_F(ViewerWindow, CylindersArrowStepsTheCount) {
  OpenParameters();
  ClickInDialog(resource::kCylindersArrows, 0.5, 0.25);
  ExpectCanvas({"--cylinders", "11"}, "one cylinder more");
  ClickInDialog(resource::kCylindersArrows, 0.5, 0.75);
  ClickInDialog(resource::kCylindersArrows, 0.5, 0.75);
  ExpectCanvas({"--cylinders", "9"}, "two cylinders fewer");
}

TEST_F(ViewerWindow, RevolutionSingleSteppedWithNextFrame) {
  OpenParameters();
  // The trough left of the thumb pages the speed down to 0: externally triggered.
  ClickInDialog(resource::kDisplaySpeedBar, 0.15);
  ClickInDialog(resource::kRevolution);
  ClickInDialog(resource::kNextFrame);
  ExpectCanvas({"--revealed", "2"}, "first step");
  ClickInDialog(resource::kNextFrame);
  ExpectCanvas({"--revealed", "3"}, "second step");
}

TEST_F(ViewerWindow, PaletteWindowShownAndHidden) {
  FocusMain();
  x_.Keys({"alt+o", "s"});
  const auto palette = x_.WaitForWindow("^Color Palette$");
  ASSERT_TRUE(palette) << "the palette window did not appear";
  const auto geometry = x_.WindowGeometry(*palette);
  ASSERT_TRUE(geometry);
  EXPECT_LT(geometry->width, 256);
  EXPECT_LT(geometry->height, 60);
  const RgbImage expected = PaletteWindowPicture(geometry->width, geometry->height);
  const RgbImage shown = x_.WaitForPicture(geometry->x, geometry->y, expected);
  EXPECT_EQ(gui::DifferingPixels(shown, expected), 0);

  // The Options popup holds as many items as its template.
  const auto& options = platform::ProgramResources().menus.at(0).popups.at(1);
  ClickMenu(1, 1, static_cast<int>(options.items.size()));
  bool hidden = false;
  for (int attempt = 0; attempt < 100 && !hidden; ++attempt) {
    hidden = !x_.WindowVisible("^Color Palette$");
  }
  EXPECT_TRUE(hidden) << "the palette window is still on the screen";
}

// A region typed from the keyboard alone: a refused text stays in the open dialog with its reason,
// and the focus and the caret go where the reason points, so that the next keys mend it there;
// the accepted region is drawn as the snapshot tool draws it.
TEST_F(ViewerWindow, RegionRefusedWhereTheCaretGoesThenTaken) {
  FocusMain();
  x_.Keys({"alt+o", "r"});
  const auto dialog = x_.WaitForWindow("^Region$");
  ASSERT_TRUE(dialog) << "the Region dialog did not appear";
  const auto geometry = x_.WindowGeometry(*dialog);
  ASSERT_TRUE(geometry);
  // The outer curve, then Tab past the inner curve to a, whose text Tab selects.
  x_.Type("sqrt(x)");
  x_.Keys({"Tab", "Tab"});
  x_.Type("2x");
  x_.Keys({"Return"});
  // The reason appears on the message line, dark text on the dialog's face.
  const auto [left, top] =
      PlaceInControl(resource::kRegionDialog, resource::kRegionMessage, 0.0, 0.0);
  const auto [right, bottom] =
      PlaceInControl(resource::kRegionDialog, resource::kRegionMessage, 1.0, 1.0);
  long text = 0;
  for (int attempt = 0; attempt < 100 && text == 0; ++attempt) {
    const auto line = x_.Capture(geometry->x + left, geometry->y + top, right - left, bottom - top);
    ASSERT_TRUE(line);
    for (std::size_t i = 0; i + 2 < line->rgb.size(); i += 3) {
      text += line->rgb[i] < 80 && line->rgb[i + 1] < 80 && line->rgb[i + 2] < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(text, 0) << "no reason shown for the refused text";
  EXPECT_TRUE(x_.WindowVisible("^Region$")) << "the dialog closed on a refused text";
  // The caret stands before the x of "2x": Delete leaves a = 2, and b = 1 is refused next, its
  // whole text selected, so that typing replaces it.
  x_.Keys({"Delete", "Return"});
  x_.Type("6");
  x_.Keys({"Return"});
  ExpectCanvas({"--function", "sqrt(x)", "--from", "2", "--to", "6"}, "the region from 2 to 6");
  bool closed = false;
  for (int attempt = 0; attempt < 100 && !closed; ++attempt) {
    closed = !x_.WindowVisible("^Region$");
  }
  EXPECT_TRUE(closed) << "the dialog is still open";
}

// The shells of the lesson in the real dialog: the region typed, "the y axis" clicked, and the
// window draws the solid about the y axis as the snapshot tool draws it.
TEST_F(ViewerWindow, RegionAboutTheYAxisDrawsTheShells) {
  FocusMain();
  x_.Keys({"alt+o", "r"});
  const auto dialog = x_.WaitForWindow("^Region$");
  ASSERT_TRUE(dialog) << "the Region dialog did not appear";
  const auto geometry = x_.WindowGeometry(*dialog);
  ASSERT_TRUE(geometry);
  x_.Type("x(3 - x)");
  x_.Keys({"Tab", "Tab"});
  x_.Type("0.5");
  x_.Keys({"Tab"});
  x_.Type("3");
  const auto [x, y] = PlaceInControl(resource::kRegionDialog, resource::kRegionAxisY, 0.2, 0.5);
  x_.Click(geometry->x + x, geometry->y + y);
  x_.Keys({"Return"});
  ExpectCanvas({"--function", "x(3 - x)", "--from", "0.5", "--to", "3", "--axis", "y"},
               "the shells about the y axis");
  bool closed = false;
  for (int attempt = 0; attempt < 100 && !closed; ++attempt) {
    closed = !x_.WindowVisible("^Region$");
  }
  EXPECT_TRUE(closed) << "the dialog is still open";
}

// The book's washer "the region bounded by y = x and y = x^2, about the line y = -1" typed as the
// book states it: no interval (the curves' crossings bound it) and the line typed beside "the
// line". The window draws what the snapshot tool draws of the same problem: the washer opened cut
// away, as a typed washer opens, about its line.
TEST_F(ViewerWindow, RegionBoundedByItsCurvesAboutALineDrawsItsWashers) {
  FocusMain();
  x_.Keys({"alt+o", "r"});
  const auto dialog = x_.WaitForWindow("^Region$");
  ASSERT_TRUE(dialog) << "the Region dialog did not appear";
  const auto geometry = x_.WindowGeometry(*dialog);
  ASSERT_TRUE(geometry);
  x_.Type("x");
  x_.Keys({"Tab"});
  x_.Type("x^2");
  // The interval the dialog offers is left empty; Tab selects each field's text.
  x_.Keys({"Tab", "BackSpace", "Tab", "BackSpace"});
  const auto [lineX, lineY] =
      PlaceInControl(resource::kRegionDialog, resource::kRegionAxisLine, 0.2, 0.5);
  x_.Click(geometry->x + lineX, geometry->y + lineY);
  const auto [fieldX, fieldY] =
      PlaceInControl(resource::kRegionDialog, resource::kRegionLine, 0.5, 0.5);
  x_.Click(geometry->x + fieldX, geometry->y + fieldY);
  x_.Type("y = -1");
  x_.Keys({"Return"});
  ExpectCanvas({"--function", "x", "--inner", "x^2", "--axis", "y=-1", "--cut-away"},
               "the washers about y = -1");
  bool closed = false;
  for (int attempt = 0; attempt < 100 && !closed; ++attempt) {
    closed = !x_.WindowVisible("^Region$");
  }
  EXPECT_TRUE(closed) << "the dialog is still open";
}

TEST_F(ViewerWindow, AboutBoxShowsThePictureAndClosesByOkOrEscape) {
  const platform::BitmapResource* picture = nullptr;
  for (const platform::BitmapResource& bitmap : platform::ProgramResources().bitmaps) {
    if (bitmap.id == resource::kAboutPicture) {
      picture = &bitmap;
    }
  }
  ASSERT_NE(picture, nullptr);
  RgbImage expected{picture->width, picture->height, picture->rgb};

  for (const bool byEscape : {false, true}) {
    const std::size_t before = x_.VisibleWindows().size();
    if (byEscape) {
      FocusMain();
      x_.Keys({"alt+h", "a"});
    } else {
      ClickMenu(3, 0, 1);
    }
    std::optional<Geometry> box;
    for (int attempt = 0; attempt < 100 && !box; ++attempt) {
      const std::vector<std::string> windows = x_.VisibleWindows();
      if (windows.size() > before) {
        box = x_.WindowGeometry(windows.back());
      }
    }
    ASSERT_TRUE(box) << "the About box did not appear";
    // Centred on the screen, whatever its size (the layer's frame around the client area is
    // not drawn: at most a few pixels apart).
    EXPECT_NEAR(box->x + box->width / 2, x_.ScreenWidth() / 2, 4);
    EXPECT_NEAR(box->y + box->height / 2, x_.ScreenHeight() / 2, 12);
    // The picture sits inside its sunken border at the control's laid-out place.
    const platform::ControlTemplate* frame = nullptr;
    for (const platform::ControlTemplate& control : Template(resource::kAboutDialog).controls) {
      if (control.kind == platform::ControlKind::Picture) {
        frame = &control;
      }
    }
    ASSERT_NE(frame, nullptr);
    const int border =
        (box->width - platform::DialogUnitsToPixelsX(Template(resource::kAboutDialog).width)) / 2;
    const RgbImage shown =
        x_.WaitForPicture(box->x + border + platform::DialogUnitsToPixelsX(frame->x) + 2,
                          box->y + border + platform::DialogUnitsToPixelsY(frame->y) + 2, expected);
    EXPECT_EQ(gui::DifferingPixels(shown, expected), 0) << "the About picture";
    // Enter presses OK here, so OK wears the default outline.
    Geometry ok = ControlRect(resource::kAboutDialog, resource::kAboutOk);
    ok.x += box->x + border;
    ok.y += box->y + border;
    EXPECT_TRUE(WearsDefaultOutline(x_, ok));

    x_.Keys({byEscape ? "Escape" : "Return"});
    bool closed = false;
    for (int attempt = 0; attempt < 100 && !closed; ++attempt) {
      closed = x_.VisibleWindows().size() == before;
    }
    EXPECT_TRUE(closed) << (byEscape ? "Escape" : "Enter") << " did not close the About box";
  }
}

// The Measures window follows the cylinder growth on the screen: each step released by "Next
// Frame" shows a new table beside the new frame, and the grown state shows the same table as
// before the animation.
TEST_F(ViewerWindow, MeasuresWindowFollowsTheGrowth) {
  OpenParameters();
  FocusMain();
  x_.Keys({"alt+o", "m"});
  const auto window = x_.WaitForWindow("^Measures$");
  ASSERT_TRUE(window) << "the Measures window did not appear";
  const auto geometry = x_.WindowGeometry(*window);
  ASSERT_TRUE(geometry);
  const auto capture = [&] {
    const auto picture = x_.Capture(geometry->x, geometry->y, geometry->width, geometry->height);
    return picture ? *picture : RgbImage{};
  };
  // Reads until the picture differs from the last one (or the time is up).
  const auto changed = [&](const RgbImage& last) {
    RgbImage now = capture();
    for (int attempt = 0; attempt < 200 && gui::DifferingPixels(now, last) == 0; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      now = capture();
    }
    return now;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const RgbImage grown = capture();

  // The trough left of the thumb pages the speed down to 0: externally triggered.
  ClickInDialog(resource::kDisplaySpeedBar, 0.15);
  ClickInDialog(resource::kAnimation);
  ExpectCanvas({"--cylinders", "2"}, "the growth's start");
  RgbImage last = changed(grown);
  EXPECT_GT(gui::DifferingPixels(last, grown), 0) << "the table did not change for 2 cylinders";
  for (int cylinders = 3; cylinders <= 10; ++cylinders) {
    ClickInDialog(resource::kNextFrame);
    ExpectCanvas({"--cylinders", std::to_string(cylinders)}, "growth step");
    const RgbImage now = changed(last);
    EXPECT_GT(gui::DifferingPixels(now, last), 0) << "the table did not change for " << cylinders;
    last = now;
  }
  const RgbImage shown = x_.WaitForPicture(geometry->x, geometry->y, grown);
  EXPECT_EQ(gui::DifferingPixels(shown, grown), 0) << "10 cylinders again, another table";
}

// The keys of the main window turn the view as two-pixel drags would.
// Ctrl+plus and Ctrl+minus in the real Measures window make it, and its text, a step larger and
// smaller; a size given to its frame stays, its controls placed again within it.
TEST_F(ViewerWindow, MeasuresWindowTextScalesByCtrlPlusAndMinus) {
  FocusMain();
  x_.Keys({"alt+o", "m"});
  const auto window = x_.WaitForWindow("^Measures$");
  ASSERT_TRUE(window) << "the Measures window did not appear";
  const auto start = x_.WindowGeometry(*window);
  ASSERT_TRUE(start);
  const auto widthBecomes = [&](int width) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto geometry = x_.WindowGeometry(*window);
      if (geometry && geometry->width == width) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const auto picture = [&] {
    const auto geometry = x_.WindowGeometry(*window);
    const auto shown = geometry ? x_.Capture(geometry->x, geometry->y, geometry->width,
                                             geometry->height)
                                : std::nullopt;
    return shown ? *shown : RgbImage{};
  };
  x_.Focus(*window);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const RgbImage small = picture();

  x_.Keys({"ctrl+plus"});
  EXPECT_TRUE(widthBecomes(start->width * 12 / 10)) << "Ctrl+plus did not grow the window";
  x_.Keys({"ctrl+minus"});
  EXPECT_TRUE(widthBecomes(start->width)) << "Ctrl+minus did not bring it back";
  const RgbImage back = x_.WaitForPicture(start->x, start->y, small);
  const long differing = gui::DifferingPixels(back, small);
  if (differing != 0) {
    gui::WritePng((home_ / "measures-back.png").string(), back);
    gui::WritePng((home_ / "measures-start.png").string(), small);
  }
  EXPECT_EQ(differing, 0) << "back at its size, the window looks otherwise";

  // One and a half times the size, at the screen's corner so that all of it is on the screen.
  x_.Run({"xdotool", "windowmove", "--sync", *window, "0", "0"});
  x_.Run({"xdotool", "windowsize", "--sync", *window, std::to_string(start->width * 3 / 2),
          std::to_string(start->height * 3 / 2)});
  EXPECT_TRUE(widthBecomes(start->width * 3 / 2)) << "the window did not keep the size given";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const RgbImage large = picture();
  ASSERT_EQ(large.width, start->width * 3 / 2);
  // The Close button's text, bottom right, sits where the larger layout puts it: the right
  // quarter of the bottom rows holds dark text pixels.
  long dark = 0;
  for (int y = large.height * 9 / 10; y < large.height; ++y) {
    for (int x = large.width * 3 / 4; x < large.width; ++x) {
      const auto at = static_cast<std::size_t>((y * large.width + x) * 3);
      dark += large.rgb[at] < 60 && large.rgb[at + 1] < 60 && large.rgb[at + 2] < 60 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 30) << "no text at the larger layout's place of the Close button";
}

// The Parameters dialog and the modal Region box grow and shrink with their text as the Measures
// window does, and look as they did once back at their size.
TEST_F(ViewerWindow, DialogsTextScalesByCtrlPlusAndMinus) {
  const struct {
    const char* key;  // of the Options menu
    const char* title;
  } dialogs[] = {{"p", "^Parameters$"}, {"r", "^Region$"}};
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.title);
    FocusMain();
    x_.Keys({"alt+o", dialog.key});
    const auto window = x_.WaitForWindow(dialog.title);
    ASSERT_TRUE(window) << "the dialog did not appear";
    const auto start = x_.WindowGeometry(*window);
    ASSERT_TRUE(start);
    const auto widthBecomes = [&](int width) {
      for (int attempt = 0; attempt < 100; ++attempt) {
        const auto geometry = x_.WindowGeometry(*window);
        if (geometry && geometry->width == width) {
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return false;
    };
    x_.Focus(*window);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto small = x_.Capture(start->x, start->y, start->width, start->height);
    ASSERT_TRUE(small);
    x_.Keys({"ctrl+plus"});
    EXPECT_TRUE(widthBecomes(start->width * 12 / 10)) << "Ctrl+plus did not grow the dialog";
    x_.Keys({"ctrl+minus"});
    EXPECT_TRUE(widthBecomes(start->width)) << "Ctrl+minus did not bring it back";
    const RgbImage back = x_.WaitForPicture(start->x, start->y, *small);
    EXPECT_EQ(gui::DifferingPixels(back, *small), 0) << "back at its size, the dialog looks otherwise";
    x_.Keys({"Escape"});
  }
}

TEST_F(ViewerWindow, ArrowAndPageKeysTurnTheView) {
  FocusMain();
  x_.Keys({"Right", "Right", "Right", "Down", "Next", "Next", "Prior", "Left", "Up", "Up"});
  ExpectCanvas({"--rot", "1", "2", "359"}, "after the keys");
}

// View > Typical Piece from the keyboard, and comma and period step the piece as the snapshot
// of that piece draws it.
TEST_F(ViewerWindow, CommaAndPeriodStepTheTypicalPiece) {
  FocusMain();
  x_.Keys({"alt+v", "t"});
  ExpectCanvas({"--typical-piece", "0.1"}, "the middle piece");
  FocusMain();
  x_.Keys({"period", "period", "comma"});
  ExpectCanvas({"--typical-piece", "0.3"}, "after the keys");
}

// Started at 2x: each pixel of the frame is a 2 x 2 block, and a drag of 120 screen pixels is
// one of 60 picture pixels, 30 degrees.
class ViewerWindowAt2x : public ViewerWindow {
 protected:
  ViewerWindowAt2x() { zoom_ = 2; }
};

TEST_F(ViewerWindowAt2x, DragOfSixtyPicturePixelsTurnsThirtyDegrees) {
  const int y = canvasY_ + 300;
  x_.PressAt(canvasX_ + 200, y);
  for (int step = 1; step <= 6; ++step) {
    x_.MoveTo(canvasX_ + 200 + 20 * step, y);
  }
  x_.Release();
  ExpectCanvas({"--rot", "0", "30", "0"}, "after the drag");
}

// Chosen from the View menu with Enlarged Pixels: the window grows to 3x, the dialog keeps its
// size (and, closed, uncovers the canvas), and the frames are shown in 3 x 3 blocks.
TEST_F(ViewerWindow, ZoomThreeFromTheViewMenu) {
  // The window at 3x is 1200 x 900 and its menu bar, more than a 1024 x 768 screen holds.
  if (x_.ScreenWidth() < 1280 || x_.ScreenHeight() < 1000) {
    GTEST_SKIP() << "the 3x window needs a screen of 1280 x 1000 or more (the 1920x1080 run)";
  }
  OpenParameters();
  FocusMain();
  x_.Keys({"alt+v", "e"});
  x_.Keys({"alt+v", "3"});
  zoom_ = 3;
  ASSERT_TRUE(FindCanvas());
  const auto dialog = x_.WindowGeometry(dialog_);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(std::make_pair(dialog->width, dialog->height),
            std::make_pair(dialogGeometry_.width, dialogGeometry_.height));
  ClickInDialog(resource::kClose);
  ExpectCanvas({}, "the frame at 3x");
  FocusMain();
  x_.Keys({"Right", "Right", "Down"});
  ExpectCanvas({"--rot", "0", "2", "1"}, "turned by the keys at 3x");
}

// View > Caption makes the real window taller by the strip, which shows exactly the snapshot's
// captioned picture; choosing it again takes the strip away.
TEST_F(ViewerWindow, CaptionFromTheViewMenuShowsTheSnapshotsStrip) {
  const auto before = x_.WindowGeometry(main_);
  ASSERT_TRUE(before);
  const auto heightBecomes = [&](int height) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto geometry = x_.WindowGeometry(main_);
      if (geometry && geometry->height == height) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  FocusMain();
  x_.Keys({"alt+v", "c"});
  ASSERT_TRUE(heightBecomes(before->height + 20)) << "the window did not grow by the strip";
  const RgbImage expected = Snapshot({"--caption"});
  ASSERT_EQ(expected.height, kCanvasHeight + 20);
  const RgbImage shown = x_.WaitForPicture(canvasX_, canvasY_, expected);
  const long differing = gui::DifferingPixels(shown, expected);
  if (differing != 0) {
    gui::WritePng((home_ / "caption-shown.png").string(), shown);
    gui::WritePng((home_ / "caption-expected.png").string(), expected);
  }
  EXPECT_EQ(differing, 0) << "the captioned window differs from the snapshot";

  FocusMain();
  x_.Keys({"alt+v", "c"});
  ASSERT_TRUE(heightBecomes(before->height)) << "the window kept the strip's rows";
  ExpectCanvas({}, "the frame without the caption");
}

TEST_F(ViewerWindow, SavePictureThroughTheFileChooserHoldsTheSnapshotsPicture) {
  // The chooser offers "lathora.png" in the viewer's current folder, which is this test's; Enter
  // takes it as offered. (Typing a path over it is left out: FLTK's own chooser completes names
  // as they are typed, which keys sent one by one do not survive.)
  const std::filesystem::path path = std::filesystem::current_path() / "lathora.png";
  std::filesystem::remove(path);
  FocusMain();
  x_.Keys({"alt+f", "p"});
  const auto chooser = x_.WaitForWindow("^Save Picture$");
  ASSERT_TRUE(chooser) << "the file chooser did not appear";
  std::optional<RgbImage> saved;
  for (int attempt = 0; attempt < 3 && !saved && x_.WindowVisible("^Save Picture$"); ++attempt) {
    x_.Focus(*chooser);
    x_.Keys({"Return"});
    for (int wait = 0; wait < 50 && !saved; ++wait) {
      if (std::filesystem::exists(path)) {
        saved = gui::ReadPng(path.string());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  ASSERT_TRUE(saved) << "no picture was saved at " << path;
  std::filesystem::remove(path);
  EXPECT_EQ(gui::DifferingPixels(*saved, Snapshot({})), 0)
      << "the saved picture differs from the snapshot's";
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("lathora.png.partial", 0), std::string::npos)
        << "a temporary file was left: " << entry.path();
  }
  // The viewer goes on as before.
  ExpectCanvas({}, "the frame after saving");
}

// The real window given another size, by its frame and then maximised (the whole screen, as a
// window manager gives it; Xvfb has none), shows exactly the snapshot of that size, and Save
// Picture writes the picture at the size shown.
TEST_F(ViewerWindow, ResizedAndMaximisedWindowShowsTheSnapshotOfItsSize) {
  const int menuHeight = menuBar_.height;
  const std::vector<std::pair<int, int>> sizes = {
      {640, 360 + menuHeight}, {x_.ScreenWidth(), x_.ScreenHeight()}};
  int canvasWidth = 0;
  int canvasHeight = 0;
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    x_.Place(main_, 0, 0, width, height);
    std::optional<Geometry> geometry;
    for (int attempt = 0; attempt < 100; ++attempt) {
      geometry = x_.WindowGeometry(main_);
      if (geometry && geometry->width == width && geometry->height == height) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(geometry && geometry->width == width && geometry->height == height)
        << "the window did not take the size";
    canvasWidth = width;
    canvasHeight = height - menuHeight;
    const std::string path = x_.Scratch() + "/sized.png";
    const gui::CommandResult made =
        x_.Run({LATHORA_SNAPSHOT, "--png", path, "--size", std::to_string(canvasWidth),
                std::to_string(canvasHeight)});
    ASSERT_EQ(made.status, 0) << made.output;
    const auto expected = gui::ReadPng(path);
    ASSERT_TRUE(expected);
    const RgbImage shown = x_.WaitForPicture(geometry->x, geometry->y + menuHeight, *expected);
    const long differing = gui::DifferingPixels(shown, *expected);
    if (differing != 0) {
      gui::WritePng((home_ / ("sized-" + std::to_string(width) + "-shown.png")).string(), shown);
    }
    EXPECT_EQ(differing, 0) << "pixels differing from the snapshot of the size";
  }

  const std::filesystem::path saved = std::filesystem::current_path() / "lathora.png";
  std::filesystem::remove(saved);
  FocusMain();
  x_.Keys({"alt+f", "p"});
  const auto chooser = x_.WaitForWindow("^Save Picture$");
  ASSERT_TRUE(chooser) << "the file chooser did not appear";
  std::optional<RgbImage> picture;
  for (int attempt = 0; attempt < 3 && !picture && x_.WindowVisible("^Save Picture$"); ++attempt) {
    x_.Focus(*chooser);
    x_.Keys({"Return"});
    for (int wait = 0; wait < 50 && !picture; ++wait) {
      if (std::filesystem::exists(saved)) {
        picture = gui::ReadPng(saved.string());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  ASSERT_TRUE(picture) << "no picture was saved at " << saved;
  std::filesystem::remove(saved);
  EXPECT_EQ(std::make_pair(picture->width, picture->height),
            std::make_pair(canvasWidth, canvasHeight));
}

// SIGTERM while Save Animation writes its frames ends the viewer as the signal does, and the
// pending file goes with it: nothing half-written is left in the folder.
TEST_F(ViewerWindow, TerminatedWhileSavingAnAnimationLeavesNoFile) {
  namespace fs = std::filesystem;
  const fs::path folder = x_.Scratch();
  const auto pendingFile = [&folder]() {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().rfind(".lathora-", 0) == 0) {
        return true;
      }
    }
    return false;
  };
  // At the window's 400 x 300 a full turn is written in a few dozen milliseconds of a Release
  // build, often before xdotool has even returned from the Return that starts it; at the
  // largest size the frames take seconds, so the pending file stands long enough to be seen
  // and the signal arrives while the frames are written.
  FocusMain();
  x_.Keys({"alt+f", "z"});
  const auto sizeBox = x_.WaitForWindow("^Save Size$");
  ASSERT_TRUE(sizeBox) << "the Save Size dialog did not appear";
  x_.Focus(*sizeBox);
  x_.Keys({"alt+w", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
  x_.Type("4000");
  x_.Keys({"alt+h", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
  x_.Type("3000");
  x_.Keys({"Return"});
  for (int wait = 0; wait < 100 && x_.WindowVisible("^Save Size$"); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(x_.WindowVisible("^Save Size$")) << "the Save Size dialog did not take 4000 x 3000";
  FocusMain();
  x_.Keys({"alt+f", "a"});
  const auto chooser = x_.WaitForWindow("^Save Animation$");
  ASSERT_TRUE(chooser) << "the file chooser did not appear";
  // Enter takes the name offered, with the first file type: a full turn of the spin.
  bool seen = false;
  for (int attempt = 0; attempt < 3 && !seen && x_.WindowVisible("^Save Animation$"); ++attempt) {
    x_.Focus(*chooser);
    x_.Keys({"Return"});
    for (int wait = 0; wait < 2000 && !seen; ++wait) {
      seen = pendingFile();
      if (!seen) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  ASSERT_TRUE(seen) << "the animation's pending file never appeared";
  ASSERT_FALSE(fs::exists(folder / "lathora-animation.gif"))
      << "the animation was written before the signal could be sent";
  ASSERT_EQ(kill(viewer_, SIGTERM), 0);
  int status = 0;
  pid_t ended = 0;
  for (int wait = 0; wait < 200 && ended == 0; ++wait) {
    ended = waitpid(viewer_, &status, WNOHANG);
    if (ended == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ASSERT_EQ(ended, viewer_) << "the viewer did not end";
  viewer_ = -1;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "the viewer did not end by the signal (status " << status << ")";
  EXPECT_FALSE(pendingFile()) << "a pending file was left behind";
  EXPECT_FALSE(fs::exists(folder / "lathora-animation.gif"));
}

TEST_F(ViewerWindow, QuitEndsTheProgramWithStatusZero) {
  FocusMain();
  x_.Keys({"alt+f", "q"});
  const std::optional<int> status = gui::WaitForExit(viewer_, std::chrono::seconds(20));
  ASSERT_TRUE(status) << "the viewer did not end";
  EXPECT_EQ(*status, 0);
  viewer_ = -1;
}

}  // namespace
