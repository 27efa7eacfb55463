// The File menu's exports driven as a person would: the menu with its separator, the file
// chooser answered by the headless display's script, the progress box with Cancel, and the
// message box a failed write gives.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "export/FrameImage.h"
#include "platform/Readback.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"
#include "tests/app/ScenarioFixture.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
namespace input = platform::input;

class ScenarioExport : public Scenario {
 protected:
  void SetUp() override { headless::ClearMessageBoxes(); }
  void TearDown() override {
    headless::SetSaveFileHook(nullptr);
    headless::SetPollHook(nullptr);
  }

  // The person types this name (relative to the test's folder) and picks the filter in the
  // first chooser of each command; one that comes back after a failed save is cancelled.
  void Answer(const std::string& name, int filterIndex = 0) {
    headless::SetSaveFileHook([this, name, filterIndex](const platform::SaveFileRequest&) {
      if (answersLeft_ == 0) {
        return std::optional<platform::SaveFileChoice>();
      }
      --answersLeft_;
      return std::optional<platform::SaveFileChoice>(
          platform::SaveFileChoice{(scratch_.Path() / name).string(), filterIndex});
    });
  }

  void Choose(UINT command) {
    answersLeft_ = 1;
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), command));
    Deliver();
  }

  const platform::SaveFileRequest& LastRequest() const {
    return headless::SaveFileRequests().back();
  }

  std::string Listing() const {
    std::string listing;
    for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
      listing += (listing.empty() ? "" : " ") + entry.path().filename().string();
    }
    return listing;
  }

  ScratchFolder scratch_{"lathora-scenario-export"};
  int answersLeft_ = 0;
};

TEST_F(ScenarioExport, FileMenuHasTheExportsASeparatorAndQuit) {
  Start();
  const auto window = platform::DescribeWindow(Main());
  ASSERT_TRUE(window && !window->menu.empty());
  const auto& file = window->menu[0];
  ASSERT_EQ(file.items.size(), 5u);
  EXPECT_EQ(file.items[2].caption, "&Export Solid...");
  EXPECT_EQ(file.items[3].commandId, platform::kMenuSeparator);
  EXPECT_EQ(file.items[4].commandId, static_cast<UINT>(resource::kCommandQuit));
  EXPECT_FALSE(input::ChooseMenuCommand(Main(), platform::kMenuSeparator))
      << "a separator is no command";
}

TEST_F(ScenarioExport, SavePictureWritesTheFrameShownAndCancelWritesNothing) {
  Start();
  const headless::PresentedImage shown = headless::LastImage(Main());
  Choose(resource::kCommandSavePicture);  // no script: the person cancels
  EXPECT_EQ(Listing(), "");
  EXPECT_TRUE(headless::MessageBoxes().empty());
  ASSERT_EQ(headless::SaveFileRequests().size(), 1u);
  EXPECT_EQ(LastRequest().title, "Save Picture");
  EXPECT_EQ(LastRequest().owner, Main());
  EXPECT_TRUE(LastRequest().confirmOverwrite);
  ASSERT_EQ(LastRequest().filters.size(), 1u);
  EXPECT_EQ(LastRequest().filters[0].patterns, "*.png");

  Answer("frame");  // typed without an extension: the filter's is added
  Choose(resource::kCommandSavePicture);
  EXPECT_EQ(Listing(), "frame.png");
  EXPECT_TRUE(headless::MessageBoxes().empty());
  // The file's bytes are the export's own: compared in detail by the export tests; here only
  // that it is the frame shown, through the same capture.
  EXPECT_EQ(CaptureMainFrame().indices, shown.indices);
}

TEST_F(ScenarioExport, AFailedWriteShowsTheSystemsReasonAndLeavesNothing) {
  Start();
  Answer("no-such-folder/frame.png");
  Choose(resource::kCommandSavePicture);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const auto& box = headless::MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Save Picture");
  EXPECT_EQ(box.style & MB_ICONWARNING, MB_ICONWARNING);
  EXPECT_NE(box.text.find("No such file or directory"), std::string::npos) << box.text;
  EXPECT_EQ(Listing(), "");

  fs::create_directory(scratch_.Path() / "taken.stl");
  Answer("taken.stl");
  Choose(resource::kCommandExportSolid);
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_NE(headless::MessageBoxes()[1].text.find("is a directory"), std::string::npos);
  EXPECT_EQ(Listing(), "taken.stl");
}

// The chooser opens where the last file was chosen in this run, and after a failed save it comes
// back with the name the person gave, in that name's folder when there is one.
TEST_F(ScenarioExport, TheChooserRemembersTheFolderAndComesBackWithTheNameAfterAFailure) {
  Start();
  fs::create_directory(scratch_.Path() / "pictures");
  Answer("pictures/frame.png");
  Choose(resource::kCommandSavePicture);
  ASSERT_EQ(headless::SaveFileRequests().size(), 1u);
  EXPECT_EQ(headless::SaveFileRequests()[0].initialFolder, "");  // the current folder
  EXPECT_EQ(headless::SaveFileRequests()[0].initialName, "lathora.png");
  EXPECT_TRUE(fs::exists(scratch_.Path() / "pictures" / "frame.png"));

  fs::create_directory(scratch_.Path() / "pictures" / "taken.stl");
  Answer("pictures/taken.stl", 1);
  Choose(resource::kCommandExportSolid);
  const auto& requests = headless::SaveFileRequests();
  ASSERT_EQ(requests.size(), 3u);
  const std::string pictures = fs::absolute(scratch_.Path() / "pictures").string();
  EXPECT_EQ(requests[1].initialFolder, pictures);
  EXPECT_EQ(requests[1].initialName, "lathora-solid.stl");
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  // Back after the failure, with the name, the folder and the filter chosen.
  EXPECT_EQ(requests[2].initialFolder, pictures);
  EXPECT_EQ(requests[2].initialName, "taken.stl");
  EXPECT_EQ(requests[2].filterIndex, 1);

  // A failure for want of a folder comes back with the name, in the last folder that exists.
  Answer("missing/frame.png");
  Choose(resource::kCommandSavePicture);
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[4].initialFolder, pictures);
  EXPECT_EQ(requests[4].initialName, "frame.png");
}

// Each sequence is named in words, with a space before its pattern.
TEST_F(ScenarioExport, TheAnimationChooserNamesEachSequence) {
  Start();
  Choose(resource::kCommandSaveAnimation);
  ASSERT_EQ(headless::SaveFileRequests().size(), 1u);
  std::vector<std::string> names;
  for (const platform::FileFilter& filter : headless::SaveFileRequests()[0].filters) {
    EXPECT_EQ(filter.patterns, "*.gif");
    names.push_back(filter.description);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Spin (*.gif)", "Cylinder growth (*.gif)",
                                             "Sector reveal (*.gif)"}));
}

// The progress box writes frames for a slice of time between two looks at its queue; a clock that
// moves 10 ms at every reading makes a slice a few frames long.
constexpr DWORD kTickStep = 10;

TEST_F(ScenarioExport, SaveAnimationWritesTheChosenSequenceBehindAProgressBox) {
  Start(kTickStep);
  int boxes = 0;
  int lastPosition = -1;
  int positionsSeen = 0;
  HWND seen = nullptr;
  headless::SetPollHook([&] {
    const HWND modal = platform::ModalDialog();
    const auto view = platform::DescribeWindow(modal);
    if (!view || view->templateId != resource::kAnimationProgressDialog) {
      return;
    }
    if (modal != seen) {
      seen = modal;
      ++boxes;
    }
    const auto bar = platform::DescribeControl(GetDlgItem(modal, resource::kProgressBar));
    ASSERT_TRUE(bar);
    EXPECT_GE(bar->scrollPos, lastPosition);
    EXPECT_EQ(bar->scrollMax, viewSettings.targetCylinders);
    positionsSeen += bar->scrollPos != lastPosition ? 1 : 0;
    lastPosition = bar->scrollPos;
  });
  Answer("growth.gif", 1);  // the second filter: the cylinder growth
  const ViewSettings before = viewSettings;
  Choose(resource::kCommandSaveAnimation);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(boxes, 1);
  EXPECT_GE(positionsSeen, 3) << "the bar did not move while the frames were written";
  EXPECT_EQ(viewSettings.cylinders, before.cylinders);
  EXPECT_EQ(Listing(), "growth.gif");

  int error = 0;
  GifFileType* gif = DGifOpenFileName((scratch_.Path() / "growth.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->ImageCount, before.targetCylinders);
  DGifCloseFile(gif, &error);
}

TEST_F(ScenarioExport, CancelInTheProgressBoxLeavesNoFileAndTheViewAsItWas) {
  Start(kTickStep);
  const headless::PresentedImage shown = headless::LastImage(Main());
  const int frames = Frames();
  headless::SetPollHook([this, frames] {
    const HWND modal = platform::ModalDialog();
    const auto bar = platform::DescribeControl(GetDlgItem(modal, resource::kProgressBar));
    if (bar) {
      EXPECT_EQ(Frames(), frames) << "the window showed a frame of the animation";
    }
    if (bar && bar->scrollPos >= 5) {
      input::ClickControl(modal, IDCANCEL);
    }
  });
  Answer("spin.gif", 0);
  const ViewSettings before = viewSettings;
  Choose(resource::kCommandSaveAnimation);
  EXPECT_EQ(Listing(), "");
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_EQ(platform::ModalDialog(), nullptr);
  EXPECT_EQ(std::make_tuple(viewSettings.rotY, viewSettings.rotZ, viewSettings.automatic),
            std::make_tuple(before.rotY, before.rotZ, before.automatic));
  Settle();
  EXPECT_EQ(headless::LastImage(Main()).indices, shown.indices);
}

TEST_F(ScenarioExport, ExportSolidTakesTheFormatFromTheNameOrTheFilter) {
  Start();
  Answer("by-name.obj", 0);  // the STL filter, but the name says OBJ
  Choose(resource::kCommandExportSolid);
  Answer("by-filter", 1);  // no extension: the OBJ filter's is added
  Choose(resource::kCommandExportSolid);
  Answer("solid.stl", 0);
  Choose(resource::kCommandExportSolid);
  // A name of another extension keeps it, and the filter chosen decides the format.
  Answer("solid.mesh", 1);
  Choose(resource::kCommandExportSolid);
  Answer("solid.v2", 0);
  Choose(resource::kCommandExportSolid);
  EXPECT_TRUE(headless::MessageBoxes().empty());
  auto head = [this](const char* name) {
    std::ifstream in(scratch_.Path() / name, std::ios::binary);
    std::string text(8, '\0');
    in.read(text.data(), 8);
    return text;
  };
  EXPECT_EQ(head("by-name.obj"), "# Lathor");
  EXPECT_EQ(head("by-filter.obj"), "# Lathor");
  EXPECT_EQ(head("solid.stl"), "Lathora ");
  EXPECT_EQ(fs::file_size(scratch_.Path() / "solid.stl") % 50, 34u);  // 84 + 50 per triangle
  EXPECT_EQ(head("solid.mesh"), "# Lathor");
  EXPECT_EQ(head("solid.v2"), "Lathora ");
  EXPECT_EQ(fs::file_size(scratch_.Path() / "solid.v2"), fs::file_size(scratch_.Path() / "solid.stl"));

  // Graph mode offers OBJ alone.
  viewSettings.drawMode = 2;
  Answer("graph.obj", 0);
  Choose(resource::kCommandExportSolid);
  ASSERT_EQ(LastRequest().filters.size(), 1u);
  EXPECT_EQ(LastRequest().filters[0].patterns, "*.obj");
  EXPECT_TRUE(fs::exists(scratch_.Path() / "graph.obj"));
}

// A write that fails once the file is open (a full disk; here a file-size limit, in a child
// process) is shown with the file's name and the system's reason, and leaves no file.
TEST_F(ScenarioExport, AWriteThatFailsAfterOpeningShowsWhyAndLeavesNoFile) {
  Start();
  const struct {
    UINT command;
    const char* name;
    int filterIndex;
  } cases[] = {{resource::kCommandSavePicture, "frame.png", 0},
               {resource::kCommandSaveAnimation, "spin.gif", 0},
               {resource::kCommandExportSolid, "solid.stl", 0},
               {resource::kCommandExportSolid, "solid.obj", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunWithFileSizeLimit(200, [&] {
      Answer(c.name, c.filterIndex);
      Choose(c.command);
      for (const auto& box : headless::MessageBoxes()) {
        std::printf("%s: %s\n", box.caption.c_str(), box.text.c_str());
      }
      return 0;
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(": cannot write '" + (scratch_.Path() / c.name).string() +
                           "': File too large\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Listing(), "");
  }
}

// The chooser says how long the solid comes out, and its filter stands it upright on the bed
// or keeps the viewer's axes.
TEST_F(ScenarioExport, ExportSolidStandsUprightOrKeepsTheViewersAxesByTheFilter) {
  Start();
  const struct {
    const char* name;
    int filterIndex;
    int axis;  // the one the solid's length lies along
  } cases[] = {{"upright.stl", 0, 2}, {"upright.obj", 1, 2}, {"axes.stl", 2, 0}, {"axes.obj", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.name, c.filterIndex);
    Choose(resource::kCommandExportSolid);
    EXPECT_NE(LastRequest().title.find("80 mm long"), std::string::npos) << LastRequest().title;
    std::array<double, 3> low{1e9, 1e9, 1e9};
    std::array<double, 3> high{-1e9, -1e9, -1e9};
    auto extend = [&](const std::array<double, 3>& p) {
      for (std::size_t i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], p[i]);
        high[i] = std::max(high[i], p[i]);
      }
    };
    std::ifstream in(scratch_.Path() / c.name, std::ios::binary);
    if (std::string(c.name).ends_with(".obj")) {
      for (std::string line; std::getline(in, line);) {
        std::array<double, 3> p{};
        if (std::sscanf(line.c_str(), "v %lf %lf %lf", &p[0], &p[1], &p[2]) == 3) {
          extend(p);
        }
      }
    } else {
      const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::size_t at = 84; at + 50 <= data.size(); at += 50) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
          float p[3];
          std::memcpy(p, data.data() + at + 12 + 12 * corner, sizeof p);
          extend({p[0], p[1], p[2]});
        }
      }
    }
    const auto axis = static_cast<std::size_t>(c.axis);
    EXPECT_NEAR(high[axis] - low[axis], 80.0, 1e-4);
    EXPECT_NEAR(low[axis], c.axis == 2 ? 0.0 : -40.0, 1e-4);
  }
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

}  // namespace
}  // namespace scenario
