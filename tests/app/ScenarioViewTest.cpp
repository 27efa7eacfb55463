// The main window's view controls driven as a person would: the View menu's zoom, the drag at a
// zoom, and the keys that turn the view and start the spin.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameCycle.h"
#include "app/MainWindow.h"
#include "drawing/CaptionStrip.h"
#include "measure/Caption.h"
#include "platform/Readback.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "vb/VBManager.h"
#include "frame/ViewerWindows.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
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

// The zoom tests run on a screen that holds every zoom, 1600 x 1200 and the frame included.
class ScenarioZoom : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    headless::SetScreenSize(1920, 1280);
  }
};

// The frame the renderer draws for the current state at width x height, into a VB of its own:
// what the window must show when its picture has that size.
std::vector<std::uint8_t> FrameAt(int width, int height) {
  const std::int32_t mainVB = viewerState.mainVB;
  const int vb = vbManager.New(width, height);
  EXPECT_GE(vb, 0);
  std::vector<std::uint8_t> indices;
  if (vb < 0) {
    return indices;
  }
  const PictureFrame before = CurrentPicture();
  SetPictureSize(width, height);
  viewerState.mainVB = vb;
  DrawFrame();
  const VB& slot = vbManager.slots[vb];
  for (int row = 0; row < height; ++row) {
    indices.insert(indices.end(), slot.pixels + row * slot.width,
                   slot.pixels + row * slot.width + width);
  }
  viewerState.mainVB = mainVB;
  vbManager.Delete(vb);
  SetPictureSize(before.width, before.height);
  return indices;
}

// Each zoom in turn, and back: the client area is the multiple of 400 x 300 and the picture is
// drawn sharp at that size; only the View menu's item of the zoom is checked; the palette window
// and the dialog keep their sizes.
TEST_F(ScenarioZoom, MenuDrawsThePictureSharpInAWindowOfThatSize) {
  Start();
  OpenDialog();
  viewSettings.rotY = 30;
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  ASSERT_EQ(original.width, kMainWidth);
  EXPECT_TRUE(MenuChecked(ZoomCommand(1)));
  const ClientSize palette = SizeOf(viewerWindows.paletteWindow);
  const ClientSize dialog = SizeOf(Dialog());

  for (const int zoom : {2, 4, 1}) {
    SCOPED_TRACE(zoom);
    const int frames = Frames();
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(zoom)));
    Deliver();
    EXPECT_GT(Frames(), frames);
    EXPECT_EQ(SizeOf(Main()), (ClientSize{kMainWidth * zoom, kMainHeight * zoom}));
    const headless::PresentedImage shown = headless::LastImage(Main());
    ASSERT_EQ(shown.width, kMainWidth * zoom);
    ASSERT_EQ(shown.height, kMainHeight * zoom);
    EXPECT_EQ(vbManager.slots[viewerState.mainVB].width, kMainWidth * zoom);
    EXPECT_TRUE(shown.indices == FrameAt(shown.width, shown.height)) << "not the sharp frame";
    for (int item = 1; item <= 4; ++item) {
      EXPECT_EQ(MenuChecked(ZoomCommand(item)), item == zoom) << "item " << item;
    }
    EXPECT_EQ(SizeOf(viewerWindows.paletteWindow), palette);
    EXPECT_EQ(SizeOf(Dialog()), dialog);
  }
  EXPECT_EQ(PresentedIndices(Main()), original.indices);
}

// View > Enlarged Pixels shows the 400 x 300 frame with every pixel a block of exactly its index,
// at every zoom; chosen again, the picture is drawn sharp at the window's size.
TEST_F(ScenarioZoom, EnlargedPixelsShowEveryPixelAsABlock) {
  Start();
  viewSettings.rotY = 30;
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandEnlargedPixels));
  Deliver();
  EXPECT_TRUE(MenuChecked(resource::kCommandEnlargedPixels));
  for (const int zoom : {3, 2}) {
    SCOPED_TRACE(zoom);
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(zoom)));
    Deliver();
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
  }
  // In a window of another size the blocks take the largest whole size that fits, centred, with
  // white around them.
  ASSERT_TRUE(input::ResizeWindow(Main(), 1000, 700));
  Deliver();
  const headless::PresentedImage centred = headless::LastImage(Main());
  ASSERT_EQ(std::make_pair(centred.width, centred.height), std::make_pair(1000, 700));
  long misplaced = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const auto at = static_cast<std::size_t>((y + 50) * 1000 + x + 100);
      const auto from = static_cast<std::size_t>((y / 2) * kMainWidth + x / 2);
      misplaced += centred.indices[at] != original.indices[from] ? 1 : 0;
    }
  }
  EXPECT_EQ(misplaced, 0);
  for (const std::size_t corner : {std::size_t{0}, std::size_t{999}, std::size_t{699 * 1000}}) {
    EXPECT_EQ(centred.rgb[corner * 3] + centred.rgb[corner * 3 + 1] + centred.rgb[corner * 3 + 2],
              3 * 255)
        << corner;
  }
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(2)));
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandEnlargedPixels));
  Deliver();
  EXPECT_FALSE(MenuChecked(resource::kCommandEnlargedPixels));
  EXPECT_TRUE(MenuChecked(ZoomCommand(2)));
  EXPECT_TRUE(headless::LastImage(Main()).indices == FrameAt(800, 600));
}

// A zoom larger than the screen's work area is offered at the largest 4:3 size that fits, and
// its item says so; one that fits keeps its text.
TEST_F(ScenarioZoom, ZoomBeyondTheScreenIsOfferedAtTheSizeThatFits) {
  headless::SetScreenSize(1024, 768);
  Start();
  const auto captions = [&] {
    std::vector<std::string> texts;
    const std::optional<platform::WindowView> view = platform::DescribeWindow(Main());
    if (!view) {
      return texts;
    }
    for (const auto& popup : view->menu) {
      for (const auto& item : popup.items) {
        if (item.commandId >= resource::kCommandZoomFirst &&
            item.commandId <= resource::kCommandZoomLast) {
          texts.push_back(item.caption);
        }
      }
    }
    return texts;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"Zoom &1x", "Zoom &2x",
                                                  "Zoom &3x (fits as 964 x 723)",
                                                  "Zoom &4x (fits as 964 x 723)"}));
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), ZoomCommand(4)));
  Deliver();
  EXPECT_EQ(SizeOf(Main()), (ClientSize{964, 723}));
  EXPECT_TRUE(MenuChecked(ZoomCommand(4)));
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandEnlargedPixels));
  Deliver();
  EXPECT_EQ(captions()[2], "Zoom &3x (fits as 2x)");

}

using ScenarioResize = Scenario;

// A person drags the frame: the main VB is made again at the client size and the very next
// frame, even one drawn before WM_SIZE arrives, fills the new window; the 4:3 view stays
// centred with the background beside it, and no zoom stays marked.
TEST_F(ScenarioResize, FrameOfTheNewSizeAtOnce) {
  Start();
  viewSettings.rotY = 30;
  ASSERT_TRUE(input::ResizeWindow(Main(), 1000, 500));
  RenderFrame();
  const headless::PresentedImage shown = headless::LastImage(Main());
  ASSERT_EQ(shown.width, 1000);
  ASSERT_EQ(shown.height, 500);
  const VB& vb = vbManager.slots[viewerState.mainVB];
  EXPECT_EQ(std::make_pair(vb.width, vb.height), std::make_pair(1000, 500));
  EXPECT_TRUE(shown.indices == FrameAt(1000, 500));
  // 4:3 at 500 rows is 666 columns wide, centred: 167 columns of background on each side.
  for (const int column : {0, 166, 834, 999}) {
    for (int row = 0; row < 500; row += 50) {
      EXPECT_EQ(shown.indices[static_cast<std::size_t>(row * 1000 + column)], backgroundColour)
          << column << ", " << row;
    }
  }
  Deliver();
  for (int item = 1; item <= 4; ++item) {
    EXPECT_FALSE(MenuChecked(ZoomCommand(item))) << "item " << item;
  }
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// A run of sizes from a frame drag is drawn as it comes: the display speed's pause (a sleep of
// 150 ms per frame at speed 50) is not taken after a resize.
TEST_F(ScenarioResize, ResizesAreDrawnWithoutTheDisplaySpeedsPause) {
  Start();
  viewSettings.displaySpeed = 50;
  const DWORD before = GetTickCount();
  const int frames = Frames();
  for (const int width : {500, 600, 700}) {
    ASSERT_TRUE(input::ResizeWindow(Main(), width, 300));
    Deliver();
    EXPECT_EQ(headless::LastImage(Main()).width, width);
  }
  EXPECT_GT(Frames(), frames);
  EXPECT_EQ(GetTickCount(), before) << "a resize slept";
}

// The maximise box gives the window the work area; the picture is drawn at the client size and
// a drag still turns one degree per two pixels of the 400 x 300 picture.
TEST_F(ScenarioResize, MaximisedWindowDrawsAtItsClientSize) {
  headless::SetScreenSize(1920, 1080);
  Start();
  ASSERT_TRUE(input::MaximizeWindow(Main()));
  Deliver();
  const ClientSize client = SizeOf(Main());
  EXPECT_EQ(client, (ClientSize{1920 - 6, 1080 - 44}));
  const headless::PresentedImage shown = headless::LastImage(Main());
  ASSERT_EQ(std::make_pair(shown.width, shown.height), std::make_pair(client.width, client.height));
  EXPECT_TRUE(shown.indices == FrameAt(client.width, client.height));
  // 1036 rows: 3.4533 screen pixels per picture pixel; 70 screen pixels right are 20 of them.
  viewSettings.rotY = 100;
  SendMessageA(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 500));
  SendMessageA(Main(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(570, 500));
  EXPECT_EQ(viewSettings.rotY, 110);
  SendMessageA(Main(), WM_LBUTTONUP, 0, MAKELPARAM(570, 500));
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
  EXPECT_EQ(viewerState.captionVBInUse, 0) << "the strip's VB outlived the caption";
}

// View > Axis Numbers draws the ticks, numbers and names into the frame, in black, which no
// frame without them holds, and takes them away again.
TEST_F(ScenarioCaption, AxisNumbersComeAndGoFromTheViewMenu) {
  Start();
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  EXPECT_FALSE(HasInk(original.indices));
  EXPECT_FALSE(MenuChecked(resource::kCommandAxisNumbers));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandAxisNumbers));
  Deliver();
  EXPECT_TRUE(MenuChecked(resource::kCommandAxisNumbers));
  EXPECT_EQ(viewSettings.axisNumbers, 1);
  EXPECT_TRUE(HasInk(headless::LastImage(Main()).indices));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandAxisNumbers));
  Deliver();
  EXPECT_FALSE(MenuChecked(resource::kCommandAxisNumbers));
  EXPECT_EQ(headless::LastImage(Main()).indices, original.indices);
}

// View > Typical Piece draws the piece in the frame and shows the caption with its term; comma
// and period step it to the piece before and after it, and the keys do nothing without it.
TEST_F(ScenarioCaption, TypicalPieceComesFromTheViewMenuAndStepsByKeys) {
  Start();
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  input::PressKey(Main(), VK_OEM_PERIOD);
  Deliver();
  EXPECT_EQ(headless::LastImage(Main()).indices, original.indices);
  EXPECT_FALSE(MenuChecked(resource::kCommandTypicalPiece));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandTypicalPiece));
  Deliver();
  EXPECT_TRUE(MenuChecked(resource::kCommandTypicalPiece));
  EXPECT_TRUE(MenuChecked(resource::kCommandCaption)) << "the term is written in the caption";
  // Ten pieces on [-1, 1]: the middle, 0, lies in the sixth.
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 6 of 10: ", 0), 0u)
      << measure::CurrentCaptionText();
  input::PressKey(Main(), VK_OEM_PERIOD);
  Deliver();
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 7 of 10: ", 0), 0u);
  for (int i = 0; i < 9; ++i) {
    input::PressKey(Main(), VK_OEM_COMMA);
  }
  Deliver();
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 1 of 10: ", 0), 0u);

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandTypicalPiece));
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCaption));
  Deliver();
  EXPECT_FALSE(MenuChecked(resource::kCommandTypicalPiece));
  EXPECT_EQ(headless::LastImage(Main()).indices, original.indices);
}

// View > Cut Away takes the wedge out of the frame, closing the cut in the cut faces' ramp, which
// no closed solid is drawn in, and puts it back.
TEST_F(ScenarioCaption, CutAwayComesAndGoesFromTheViewMenu) {
  Start();
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  const auto cutFaces = [](const std::vector<std::uint8_t>& frame) {
    return std::count_if(frame.begin(), frame.end(), [](std::uint8_t index) {
      return index >= viewSettings.cutBaseColour && index < viewSettings.cutBaseColour + 63;
    });
  };
  EXPECT_EQ(cutFaces(original.indices), 0);
  EXPECT_FALSE(MenuChecked(resource::kCommandCutAway));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCutAway));
  Deliver();
  EXPECT_TRUE(MenuChecked(resource::kCommandCutAway));
  EXPECT_EQ(viewSettings.cutAway, 1);
  EXPECT_GT(cutFaces(headless::LastImage(Main()).indices), 1000);

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCutAway));
  Deliver();
  EXPECT_FALSE(MenuChecked(resource::kCommandCutAway));
  EXPECT_EQ(headless::LastImage(Main()).indices, original.indices);
}

// While the typical piece is shown, a press on it or by the axis drags it along the pieces, and
// a press away from the solid still turns the view.
TEST_F(ScenarioCaption, TheTypicalPieceIsDraggedAlongTheAxis) {
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandTypicalPiece));
  Deliver();
  // Side on at 400 x 300, x on [-1, 1] stands at column 200 + 100 x on row 150.
  ASSERT_TRUE(input::PressLeftButton(Main(), 270, 152));
  Deliver();
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 9 of 10: ", 0), 0u);
  ASSERT_TRUE(input::MoveMouse(Main(), 130, 100));
  Deliver();
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 2 of 10: ", 0), 0u);
  ASSERT_TRUE(input::MoveMouse(Main(), 10, 20));
  Deliver();
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 1 of 10: ", 0), 0u) << "held at a";
  ASSERT_TRUE(input::ReleaseLeftButton(Main(), 10, 20));
  Deliver();
  EXPECT_EQ(viewSettings.rotY, 0);
  EXPECT_EQ(viewSettings.rotZ, 0);

  ASSERT_TRUE(input::PressLeftButton(Main(), 200, 10));
  ASSERT_TRUE(input::MoveMouse(Main(), 220, 10));
  Deliver();
  ASSERT_TRUE(input::ReleaseLeftButton(Main(), 220, 10));
  Deliver();
  EXPECT_EQ(viewSettings.rotY, 10) << "a press away from the solid turns the view";
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 1 of 10: ", 0), 0u);
}

// View > Typical Piece At... takes a typed x within the interval, a number or a formula, says
// why it refuses one beyond it, and shows the piece holding it.
TEST_F(ScenarioCaption, TypicalPieceAtTakesATypedX) {
  Start();
  const auto text = [](HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view ? view->text : "<no control>";
  };
  int step = 0;
  headless::SetModalHook([&](HWND box) {
    const auto view = platform::DescribeWindow(box);
    if (!view || view->templateId != resource::kTypicalPieceDialog) {
      return;
    }
    switch (step++) {
      case 0:
        // Ten pieces on [-1, 1]: the middle piece's middle.
        EXPECT_EQ(text(box, resource::kPieceX), "0.1");
        EXPECT_EQ(text(box, resource::kPieceRange), "within the interval [-1, 1]");
        ASSERT_TRUE(input::ReplaceText(box, resource::kPieceX, "1.5"));
        ASSERT_TRUE(input::ClickControl(box, IDOK));
        break;
      case 1:
        EXPECT_EQ(text(box, resource::kPieceMessage), "x must be a number in the interval [-1, 1].");
        // Typed as the region's ends are, a formula as well as a number.
        ASSERT_TRUE(input::ReplaceText(box, resource::kPieceX, " -19/20 "));
        ASSERT_TRUE(input::ClickControl(box, IDOK));
        break;
      default:
        ADD_FAILURE() << "the dialog is still open";
        input::PressEscape(box);
    }
  });
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandTypicalPieceAt));
  Deliver();
  headless::SetModalHook(nullptr);
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(MenuChecked(resource::kCommandTypicalPiece));
  EXPECT_EQ(viewSettings.typicalPieceX, -0.95);
  EXPECT_EQ(measure::CurrentCaptionText().rfind("Piece 1 of 10: ", 0), 0u);
}

// After a resize the strip is drawn at the new width, under the picture; with enlarged pixels
// the blocks are the largest whose picture and strip both fit the window, the picture whole.
TEST_F(ScenarioCaption, TheStripFollowsAResizeAndEnlargedBlocksFitWithIt) {
  Start();
  viewSettings.rotY = 30;
  RenderFrame();
  const headless::PresentedImage original = headless::LastImage(Main());
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandCaption));
  Deliver();
  const auto stripAt = [](int width) {
    std::vector<std::uint8_t> strip(
        static_cast<std::size_t>(width * drawing::CaptionRows(width)), 0);
    drawing::DrawCaptionStrip(measure::CurrentCaptionText(), width, strip.data(), width);
    return strip;
  };
  ASSERT_TRUE(input::ResizeWindow(Main(), 1000, 700));
  Deliver();
  const headless::PresentedImage wide = headless::LastImage(Main());
  ASSERT_EQ(std::make_pair(wide.width, wide.height), std::make_pair(1000, 700));
  EXPECT_EQ(Rows(wide, 700 - drawing::CaptionRows(1000), 700), stripAt(1000));

  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandEnlargedPixels));
  Deliver();
  const struct {
    int width, height, block;
  } cases[] = {{800, 600, 1}, {800, 640, 2}, {1200, 900, 2}, {1200, 960, 3}, {1300, 1000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    ASSERT_TRUE(input::ResizeWindow(Main(), c.width, c.height));
    Deliver();
    const headless::PresentedImage shown = headless::LastImage(Main());
    ASSERT_EQ(std::make_pair(shown.width, shown.height), std::make_pair(c.width, c.height));
    const int strip = drawing::CaptionRows(kMainWidth * c.block);
    const int left = (c.width - kMainWidth * c.block) / 2;
    const int top = (c.height - kMainHeight * c.block - strip) / 2;
    long misplaced = 0;
    for (int y = 0; y < kMainHeight * c.block; ++y) {
      for (int x = 0; x < kMainWidth * c.block; ++x) {
        const auto at = static_cast<std::size_t>((top + y) * c.width + left + x);
        const auto from = static_cast<std::size_t>((y / c.block) * kMainWidth + x / c.block);
        misplaced += shown.indices[at] != original.indices[from] ? 1 : 0;
      }
    }
    EXPECT_EQ(misplaced, 0);
    const std::vector<std::uint8_t> expected = stripAt(kMainWidth * c.block);
    long strayStrip = 0;
    for (int y = 0; y < strip; ++y) {
      for (int x = 0; x < kMainWidth * c.block; ++x) {
        const auto at =
            static_cast<std::size_t>((top + kMainHeight * c.block + y) * c.width + left + x);
        strayStrip += shown.indices[at] != expected[static_cast<std::size_t>(
                                               y * kMainWidth * c.block + x)]
                          ? 1
                          : 0;
      }
    }
    EXPECT_EQ(strayStrip, 0);
  }
}

// The start-up zoom (from --zoom) makes the first window and frame at that size.
TEST_F(ScenarioZoom, StartsAtTheZoomTheCommandLineAsked) {
  viewerState.zoom = 3;
  viewerState.enlargedPixels = 1;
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
