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
#include <functional>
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
  // Unless a test says otherwise, the person takes the placement Export Solid offers.
  void SetUp() override {
    headless::ClearMessageBoxes();
    headless::SetModalHook([](HWND box) {
      const auto view = platform::DescribeWindow(box);
      if (view && view->templateId == resource::kSolidPlacementDialog) {
        input::PressEnter(box);
      }
    });
  }
  void TearDown() override {
    headless::SetSaveFileHook(nullptr);
    headless::SetPollHook(nullptr);
    headless::SetModalHook(nullptr);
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
  ASSERT_EQ(file.items.size(), 6u);
  EXPECT_EQ(file.items[2].caption, "&Export Solid...");
  EXPECT_EQ(file.items[3].caption, "Save Si&ze...");
  EXPECT_EQ(file.items[4].commandId, platform::kMenuSeparator);
  EXPECT_EQ(file.items[5].commandId, static_cast<UINT>(resource::kCommandQuit));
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
  Answer("CAPITALS.OBJ", 0);  // the STL filter, and the name says OBJ in capitals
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
  EXPECT_EQ(head("CAPITALS.OBJ"), "# Lathor");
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

// The solid's extent along each axis of the file, in the file's units.
struct Extent {
  std::array<double, 3> low{1e9, 1e9, 1e9};
  std::array<double, 3> high{-1e9, -1e9, -1e9};
};

Extent ExtentOfSolidFile(const fs::path& path) {
  Extent extent;
  auto extend = [&](const std::array<double, 3>& p) {
    for (std::size_t i = 0; i < 3; ++i) {
      extent.low[i] = std::min(extent.low[i], p[i]);
      extent.high[i] = std::max(extent.high[i], p[i]);
    }
  };
  std::ifstream in(path, std::ios::binary);
  if (path.extension() == ".obj") {
    for (std::string line; std::getline(in, line);) {
      std::array<double, 3> p{};
      if (std::sscanf(line.c_str(), "v %lf %lf %lf", &p[0], &p[1], &p[2]) == 3) {
        extend(p);
      }
    }
    return extent;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = 84; at + 50 <= data.size(); at += 50) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
      float p[3];
      std::memcpy(p, data.data() + at + 12 + 12 * corner, sizeof p);
      extend({p[0], p[1], p[2]});
    }
  }
  return extent;
}

// After the chooser, the placement dialog asks the solid's length and whether it stands upright
// on the bed: a length out of range keeps it open with the reason, the length accepted comes
// back the next time, and the file is as long as asked along the axis chosen.
TEST_F(ScenarioExport, ExportSolidAsksItsLengthAndWhetherItStandsUpright) {
  Start();
  auto text = [](HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view ? view->text : "<no control>";
  };
  auto checked = [](HWND box, int control) {
    const auto view = platform::DescribeControl(GetDlgItem(box, control));
    return view && view->checked;
  };
  const struct {
    const char* name;
    int filterIndex;
    const char* length;
    bool upright;
    int axis;  // the one the solid's length lies along
  } cases[] = {{"default.stl", 0, nullptr, true, 2},
               {"short.obj", 1, "25", true, 2},
               {"axes.stl", 0, "1000", false, 0},
               {"smallest.obj", 1, "1", false, 0}};
  const std::string refusal = "The length must be a whole number from 1 to 1000.";
  std::string shownLength = "80";
  bool shownUpright = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One step per round of the dialog's loop: what a step types or presses arrives by the next.
    std::vector<std::function<void(HWND)>> steps;
    steps.push_back([&](HWND box) {
      // Opened with the placement accepted last.
      EXPECT_EQ(text(box, resource::kSolidLength), shownLength);
      EXPECT_EQ(checked(box, resource::kSolidUpright), shownUpright);
      EXPECT_EQ(text(box, resource::kSolidRange), "mm, 1 to 1000");
      EXPECT_EQ(text(box, resource::kSolidMessage), "");
    });
    if (c.length != nullptr) {
      for (const char* refused : {"", "0", "1001", "99999999999"}) {
        steps.back() = [previous = steps.back(), refused](HWND box) {
          previous(box);
          ASSERT_TRUE(input::ReplaceText(box, resource::kSolidLength, refused));
          ASSERT_TRUE(input::PressEnter(box));
        };
        steps.push_back([&, refused](HWND box) {
          EXPECT_EQ(text(box, resource::kSolidMessage), refusal) << '"' << refused << '"';
        });
      }
      steps.back() = [previous = steps.back(), length = c.length](HWND box) {
        previous(box);
        ASSERT_TRUE(input::ReplaceText(box, resource::kSolidLength, length));
      };
      steps.push_back([&](HWND box) {
        EXPECT_EQ(text(box, resource::kSolidMessage), "") << "the reason outlived its length";
      });
    }
    steps.back() = [previous = steps.back(), &checked, upright = c.upright](HWND box) {
      previous(box);
      if (checked(box, resource::kSolidUpright) != upright) {
        ASSERT_TRUE(input::ClickControl(box, resource::kSolidUpright));
      }
      ASSERT_TRUE(input::ClickControl(box, IDOK));
    };
    std::size_t next = 0;
    headless::SetModalHook([&](HWND box) {
      ASSERT_LT(next, steps.size()) << "the dialog is still open after its last step";
      steps[next++](box);
    });
    Answer(c.name, c.filterIndex);
    Choose(resource::kCommandExportSolid);
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(LastRequest().title, "Export Solid");
    const double length = c.length != nullptr ? std::stod(c.length) : 80.0;
    const Extent extent = ExtentOfSolidFile(scratch_.Path() / c.name);
    const auto axis = static_cast<std::size_t>(c.axis);
    // Upright, the default solid's two cones, apex to apex along the axis, stand side by side
    // on their bases, each half as high as the solid is long.
    const double along = c.axis == 2 ? length / 2 : length;
    EXPECT_NEAR(extent.high[axis] - extent.low[axis], along, 1e-4 * length);
    EXPECT_NEAR(extent.low[axis], c.axis == 2 ? 0.0 : -length / 2, 1e-4 * length);
    shownLength = c.length != nullptr ? c.length : shownLength;
    shownUpright = c.upright;
  }
  EXPECT_TRUE(headless::MessageBoxes().empty());

  // Cancel in the dialog writes nothing and keeps the placement accepted last.
  headless::SetModalHook([](HWND box) { ASSERT_TRUE(input::PressEscape(box)); });
  Answer("cancelled.stl", 0);
  Choose(resource::kCommandExportSolid);
  EXPECT_FALSE(fs::exists(scratch_.Path() / "cancelled.stl"));
  headless::SetModalHook([&](HWND box) {
    EXPECT_EQ(text(box, resource::kSolidLength), "1");
    EXPECT_FALSE(checked(box, resource::kSolidUpright));
    ASSERT_TRUE(input::PressEscape(box));
  });
  Choose(resource::kCommandExportSolid);

  // Graph mode's flat area keeps the model's coordinates: no placement is asked.
  viewSettings.drawMode = 2;
  headless::SetModalHook(nullptr);
  Answer("graph.obj", 0);
  Choose(resource::kCommandExportSolid);
  EXPECT_TRUE(fs::exists(scratch_.Path() / "graph.obj"));
}

}  // namespace
}  // namespace scenario
