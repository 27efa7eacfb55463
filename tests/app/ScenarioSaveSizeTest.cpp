// The size pictures and animations are saved at, driven as a person would: the size the window
// shows (after a resize, with enlarged pixels) and a size typed in File > Save Size. These draw
// above 400 x 300, on the renderer's band threads, so they live apart from the tests that fork.
#include <gif_lib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "platform/Readback.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ScenarioFixture.h"
#include "vb/VBManager.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
namespace input = platform::input;

class ScenarioSaveSize : public Scenario {
 protected:
  void TearDown() override {
    headless::SetSaveFileHook(nullptr);
    headless::SetModalHook(nullptr);
  }

  // The person types this name (in the test's folder) and picks the filter in the chooser of
  // the next command.
  void Answer(const std::string& name, int filterIndex = 0) {
    headless::SetSaveFileHook([this, name, filterIndex](const platform::SaveFileRequest&) {
      return std::optional<platform::SaveFileChoice>(
          platform::SaveFileChoice{(scratch_.Path() / name).string(), filterIndex});
    });
  }

  void Choose(UINT command) {
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), command));
    Deliver();
    headless::SetSaveFileHook(nullptr);
  }

  ScratchFolder scratch_{"lathora-scenario-save-size"};
};

// Width and height of a PNG file, from its header; (0, 0) when it has none.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::array<unsigned char, 24> header{};
  file.read(reinterpret_cast<char*>(header.data()), header.size());
  if (!file) {
    return {0, 0};
  }
  const auto word = [&](std::size_t at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {word(16), word(20)};
}

std::pair<int, int> GifSize(const fs::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    return {0, 0};
  }
  const std::pair<int, int> size{gif->SWidth, gif->SHeight};
  DGifCloseFile(gif, &error);
  return size;
}

// Pictures and animations are saved at the size the window shows, enlarged pixels included, or
// at the size typed in Save Size; the window's own picture is as it was afterwards.
TEST_F(ScenarioSaveSize, SavesAtTheSizeShownOrTheSizeTyped) {
  headless::SetScreenSize(1920, 1280);
  Start();
  ASSERT_TRUE(input::ResizeWindow(Main(), 640, 360));
  Deliver();
  Answer("shown.png");
  Choose(resource::kCommandSavePicture);
  EXPECT_EQ(PngSize(scratch_.Path() / "shown.png"), std::make_pair(640, 360));

  const headless::PresentedImage before = headless::LastImage(Main());
  const auto text = [](HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view ? view->text : "<no control>";
  };
  const auto checked = [](HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view && view->checked;
  };
  int step = 0;
  headless::SetModalHook([&](HWND box) {
    const auto view = platform::DescribeWindow(box);
    if (!view || view->templateId != resource::kSaveSizeDialog) {
      return;
    }
    switch (step++) {
      case 0:
        EXPECT_EQ(text(box, resource::kSaveWidth), "640");
        EXPECT_EQ(text(box, resource::kSaveHeight), "360");
        EXPECT_TRUE(checked(box, resource::kSaveAsShown));
        EXPECT_EQ(text(box, resource::kSaveRange), "pixels, each 48 to 4000");
        ASSERT_TRUE(input::ReplaceText(box, resource::kSaveWidth, "4001"));
        ASSERT_TRUE(input::ClickControl(box, IDOK));
        break;
      case 1:
        EXPECT_FALSE(checked(box, resource::kSaveAsShown)) << "a typed size is no longer as shown";
        EXPECT_EQ(text(box, resource::kSaveMessage),
                  "The width must be a whole number of pixels from 48 to 4000.");
        ASSERT_TRUE(input::ReplaceText(box, resource::kSaveWidth, "1024"));
        ASSERT_TRUE(input::ReplaceText(box, resource::kSaveHeight, "768"));
        ASSERT_TRUE(input::ClickControl(box, IDOK));
        break;
      default:
        ADD_FAILURE() << "the dialog is still open";
        input::PressEscape(box);
    }
  });
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandSaveSize));
  Deliver();
  EXPECT_EQ(step, 2);
  headless::SetModalHook(nullptr);

  Answer("typed.png");
  Choose(resource::kCommandSavePicture);
  EXPECT_EQ(PngSize(scratch_.Path() / "typed.png"), std::make_pair(1024, 768));
  Answer("typed.gif", 2);  // the sector reveal
  Choose(resource::kCommandSaveAnimation);
  EXPECT_EQ(GifSize(scratch_.Path() / "typed.gif"), std::make_pair(1024, 768));
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // The window's picture is made again at its own size.
  EXPECT_EQ(vbManager.slots[viewerState.mainVB].width, 640);
  EXPECT_EQ(headless::LastImage(Main()).width, 640);
  EXPECT_TRUE(headless::LastImage(Main()).indices == before.indices);

  // Back to the size shown: at zoom 2 with enlarged pixels it is 800 x 600, drawn sharp.
  headless::SetModalHook([&](HWND box) {
    const auto view = platform::DescribeWindow(box);
    if (view && view->templateId == resource::kSaveSizeDialog) {
      EXPECT_FALSE(checked(box, resource::kSaveAsShown));
      ASSERT_TRUE(input::ClickControl(box, resource::kSaveAsShown));
      ASSERT_TRUE(input::ClickControl(box, IDOK));
    }
  });
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandSaveSize));
  Deliver();
  headless::SetModalHook(nullptr);
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandEnlargedPixels));
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandZoomFirst + 1));
  Deliver();
  Answer("enlarged.png");
  Choose(resource::kCommandSavePicture);
  EXPECT_EQ(PngSize(scratch_.Path() / "enlarged.png"), std::make_pair(800, 600));
}

}  // namespace
}  // namespace scenario
