// The main window's view controls driven as a person would: the View menu's zoom, the drag at a
// zoom, and the keys that turn the view and start the spin.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameCycle.h"
#include "app/MainWindow.h"
#include "app/ShellWindows.h"
#include "resources/ResourceIds.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "tests/app/ScenarioFixture.h"

namespace scenario {
namespace {

namespace headless = platform::headless;
namespace input = platform::input;

UINT ZoomCommand(int zoom) {
  return static_cast<UINT>(resource::kCommandZoomFirst + zoom - 1);
}

struct ClientSize {
  int width = 0;
  int height = 0;
  bool operator==(const ClientSize&) const = default;
};

ClientSize SizeOf(HWND window) {
  const auto view = platform::DescribeWindow(window);
  return view ? ClientSize{view->clientWidth, view->clientHeight} : ClientSize{};
}

std::vector<std::uint8_t> PresentedIndices(HWND window) {
  return headless::LastImage(window).indices;
}

using ScenarioZoom = Scenario;

// Each zoom in turn, and back: the client area is the multiple of 400 x 300 and every pixel of
// the frame is shown as a block of exactly its index; only the View menu's item of the zoom is
// checked; the palette window and the dialog keep their sizes.
TEST_F(ScenarioZoom, MenuShowsEveryPixelAsABlockInAWindowOfThatSize) {
  Start();
  OpenDialog();
  viewSettings.rotY = 30;
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  ASSERT_EQ(original.width, kMainWidth);
  EXPECT_TRUE(MenuChecked(ZoomCommand(1)));
  const ClientSize palette = SizeOf(shellWindows.paletteWindow);
  const ClientSize dialog = SizeOf(Dialog());

  for (const int zoom : {2, 3, 4, 1}) {
    SCOPED_TRACE(zoom);
    const int frames = Frames();
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(zoom)));
    Deliver();
    EXPECT_GT(Frames(), frames);
    EXPECT_EQ(SizeOf(Main()), (ClientSize{kMainWidth * zoom, kMainHeight * zoom}));
    const headless::PresentedImage shown = headless::LastImage(Main());
    ASSERT_EQ(shown.width, kMainWidth * zoom);
    ASSERT_EQ(shown.height, kMainHeight * zoom);
    long differing = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const auto at = static_cast<std::size_t>(y * shown.width + x);
        const auto from = static_cast<std::size_t>((y / zoom) * kMainWidth + x / zoom);
        differing += shown.indices[at] != original.indices[from] ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0);
    for (int item = 1; item <= 4; ++item) {
      EXPECT_EQ(MenuChecked(ZoomCommand(item)), item == zoom) << "item " << item;
    }
    EXPECT_EQ(SizeOf(shellWindows.paletteWindow), palette);
    EXPECT_EQ(SizeOf(Dialog()), dialog);
  }
  EXPECT_EQ(PresentedIndices(Main()), original.indices);
}

using ScenarioCaption = Scenario;

// The palette indices of the rows first..last - 1 of an image.
std::vector<std::uint8_t> Rows(const headless::PresentedImage& image, int first, int last) {
  return std::vector<std::uint8_t>(image.indices.begin() + first * image.width,
                                   image.indices.begin() + last * image.width);
}

bool HasInk(const std::vector<std::uint8_t>& strip) {
  return std::count(strip.begin(), strip.end(), std::uint8_t{0}) > 0;
}

// View > Caption adds the strip under the picture and takes it away again; the strip follows the
// state through every frame and is drawn at the width the picture is shown, so at 2x it is no
// enlargement of the 1x strip.
TEST_F(ScenarioCaption, ViewMenuShowsTheStripUnderThePictureAtEveryZoom) {
  Start();
  viewSettings.rotY = 30;
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  EXPECT_FALSE(MenuChecked(resource::kCommandCaption));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCaption));
  Deliver();
  EXPECT_TRUE(MenuChecked(resource::kCommandCaption));
  EXPECT_EQ(SizeOf(Main()), (ClientSize{400, 320}));
  const headless::PresentedImage captioned = headless::LastImage(Main());
  ASSERT_EQ(captioned.height, 320);
  EXPECT_EQ(Rows(captioned, 0, 300), original.indices);
  const std::vector<std::uint8_t> strip = Rows(captioned, 300, 320);
  EXPECT_TRUE(HasInk(strip));

  OpenDialog();
  ASSERT_TRUE(input::ReplaceText(Dialog(), resource::kCylindersField, "11"));
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kApply));
  Deliver();
  const headless::PresentedImage eleven = headless::LastImage(Main());
  EXPECT_NE(Rows(eleven, 300, 320), strip) << "the caption did not follow the cylinders";

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(2)));
  Deliver();
  EXPECT_EQ(SizeOf(Main()), (ClientSize{800, 640}));
  const headless::PresentedImage zoomed = headless::LastImage(Main());
  ASSERT_EQ(zoomed.height, 640);
  std::vector<std::uint8_t> enlarged;
  for (int y = 600; y < 640; ++y) {
    for (int x = 0; x < 800; ++x) {
      enlarged.push_back(eleven.indices[static_cast<std::size_t>((300 + (y - 600) / 2) * 400 + x / 2)]);
    }
  }
  const std::vector<std::uint8_t> zoomedStrip = Rows(zoomed, 600, 640);
  EXPECT_TRUE(HasInk(zoomedStrip));
  EXPECT_NE(zoomedStrip, enlarged) << "the strip is the 1x strip enlarged, not drawn at 800";

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCaption));
  Deliver();
  EXPECT_FALSE(MenuChecked(resource::kCommandCaption));
  EXPECT_EQ(SizeOf(Main()), (ClientSize{800, 600}));
  EXPECT_EQ(shellState.captionVBInUse, 0) << "the strip's VB outlived the caption";
}

// The start-up zoom (from --zoom) makes the first window and frame at that size.
TEST_F(ScenarioZoom, StartsAtTheZoomTheCommandLineAsked) {
  shellState.zoom = 3;
  Start();
  EXPECT_EQ(SizeOf(Main()), (ClientSize{1200, 900}));
  EXPECT_EQ(headless::LastImage(Main()).width, 1200);
  EXPECT_TRUE(MenuChecked(ZoomCommand(3)));
  EXPECT_FALSE(MenuChecked(ZoomCommand(1)));
}

// At 3x a drag still turns one degree per two pixels of the picture: client positions are
// mapped to the picture pixel they lie in, also left of the window while the button is held.
TEST_F(ScenarioZoom, DragTurnsOneDegreePerTwoPicturePixels) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(3)));
  Deliver();
  struct Case {
    const char* name;
    int pressX, moveX;  // client columns
    std::int16_t rotY;
  };
  const Case cases[] = {
      {"21 right: 7 picture pixels", 300, 321, 103},
      {"5 right within the next pixel: 1", 300, 305, 100},
      {"6 right: 2", 300, 306, 101},
      {"21 left: 7", 321, 300, 97},
      {"to column -1: picture pixel -1", 2, -1, 100},
      {"to column -4: picture pixel -2", 2, -4, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewSettings.rotY = 100;
    viewSettings.rotZ = 20;
    SendMessageA(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.pressX, 450));
    SendMessageA(Main(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.moveX, 450 + 3 * 4));
    EXPECT_EQ(TurnYZ(), std::make_pair(int{c.rotY}, 22));
    SendMessageA(Main(), WM_LBUTTONUP, 0, MAKELPARAM(c.moveX, 450));
  }
}

using ScenarioKeys = Scenario;

// Each key turns one degree about its axis, as a two-pixel drag does, wraps within 0..359,
// draws one frame and writes the angles into the open dialog.
TEST_F(ScenarioKeys, ArrowsAndPageKeysTurnOneDegreeAndTheFieldsFollow) {
  Start();
  OpenDialog();
  struct Case {
    const char* name;
    WPARAM key;
    std::int16_t x, y, z;  // the angles after the key, from 0, 359 and 10
  };
  const Case cases[] = {
      {"Right", VK_RIGHT, 0, 0, 10},  {"Left", VK_LEFT, 0, 358, 10},
      {"Down", VK_DOWN, 0, 359, 11},  {"Up", VK_UP, 0, 359, 9},
      {"Page Down", VK_NEXT, 1, 359, 10}, {"Page Up", VK_PRIOR, 359, 359, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewSettings.rotX = 0;
    viewSettings.rotY = 359;
    viewSettings.rotZ = 10;
    const int frames = Frames();
    ASSERT_TRUE(input::PressKey(Main(), c.key));
    Deliver();
    EXPECT_EQ(viewSettings.rotX, c.x);
    EXPECT_EQ(viewSettings.rotY, c.y);
    EXPECT_EQ(viewSettings.rotZ, c.z);
    EXPECT_EQ(Frames(), frames + 1);
    EXPECT_EQ(FieldText(resource::kRotXField), std::to_string(c.x));
    EXPECT_EQ(FieldText(resource::kRotYField), std::to_string(c.y));
    EXPECT_EQ(FieldText(resource::kRotZField), std::to_string(c.z));
  }
}

// Space starts and stops the spin as the dialog's box does; the box follows, and when the spin
// stops the fields show where it stopped.
TEST_F(ScenarioKeys, SpaceTogglesTheSpinAndTheDialogsBox) {
  Start();
  OpenDialog();
  ASSERT_TRUE(input::PressKey(Main(), VK_SPACE));
  Deliver();
  EXPECT_EQ(viewSettings.automatic, 1);
  EXPECT_TRUE(Checked(resource::kAutomatic));
  Pass();
  Pass();
  EXPECT_EQ(TurnYZ(), std::make_pair(4, 4));
  ASSERT_TRUE(input::PressKey(Main(), VK_SPACE));
  Deliver();
  EXPECT_EQ(viewSettings.automatic, 0);
  EXPECT_FALSE(Checked(resource::kAutomatic));
  EXPECT_EQ(FieldText(resource::kRotYField), "4");
  EXPECT_EQ(FieldText(resource::kRotZField), "4");
  // Without a dialog too.
  SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(resource::kClose, BN_CLICKED), 0);
  Deliver();
  ASSERT_EQ(Dialog(), nullptr);
  ASSERT_TRUE(input::PressKey(Main(), VK_SPACE));
  Deliver();
  EXPECT_EQ(viewSettings.automatic, 1);
}

// Any other key leaves the view alone and draws nothing; a dialog takes no such key.
TEST_F(ScenarioKeys, StrayKeysChangeNothing) {
  Start();
  OpenDialog();
  const int frames = Frames();
  for (const WPARAM key : {WPARAM{'A'}, VK_RETURN, VK_ESCAPE, WPARAM{0x24} /* Home */}) {
    ASSERT_TRUE(input::PressKey(Main(), key));
    Deliver();
  }
  EXPECT_EQ(TurnYZ(), std::make_pair(0, 0));
  EXPECT_EQ(viewSettings.rotX, 0);
  EXPECT_EQ(viewSettings.automatic, 0);
  EXPECT_EQ(Frames(), frames);
  EXPECT_FALSE(input::PressKey(Dialog(), VK_LEFT));
}

}  // namespace
}  // namespace scenario
