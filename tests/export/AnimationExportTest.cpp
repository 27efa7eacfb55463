// The animated GIF of each sequence, written by lathora-snapshot and decoded with giflib, shows
// frame for frame the images the viewer presents while it runs that animation itself, driven as
// a person would drive it; and writing a GIF from the viewer leaves the viewer as it was.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Saving.h"
#include "frame/FrameSeam.h"
#include "model/Mesh.h"
#include "process/FreshProcess.h"
#include "tools/Snapshot.h"
#include "resources/ResourceIds.h"
#include "tests/export/ExportTestSupport.h"

namespace exporttest {
namespace {

namespace headless = platform::headless;
namespace input = platform::input;

struct DecodedGif {
  int width = 0;
  int height = 0;
  std::vector<std::vector<std::uint8_t>> frames;  // composed: each the whole picture
  std::vector<int> delays;                        // hundredths of a second
  std::vector<std::uint8_t> colours;              // 256 x RGB of the global colour table
  bool loops = false;
};

DecodedGif Decode(const std::string& path) {
  DecodedGif decoded;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
    return decoded;
  }
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(gif, [](GifFileType* g) {
    int ignored = 0;
    DGifCloseFile(g, &ignored);
  });
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "giflib cannot decode " << path << ": " << GifErrorString(gif->Error);
    return decoded;
  }
  decoded.width = gif->SWidth;
  decoded.height = gif->SHeight;
  if (gif->SColorMap == nullptr || gif->SColorMap->ColorCount != 256) {
    ADD_FAILURE() << "no global colour table of 256 entries";
    return decoded;
  }
  for (int i = 0; i < 256; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    decoded.colours.insert(decoded.colours.end(), {c.Red, c.Green, c.Blue});
  }
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
          next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0) {
        decoded.loops = true;
      }
    }
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << "frame " << i;
    EXPECT_NE(control.DisposalMode, DISPOSE_BACKGROUND) << "frame " << i;
    EXPECT_NE(control.DisposalMode, DISPOSE_PREVIOUS) << "frame " << i;
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR) << "frame " << i;
    decoded.delays.push_back(control.DelayTime);
    const GifImageDesc& d = image.ImageDesc;
    EXPECT_EQ(d.ColorMap, nullptr) << "frame " << i << " has a colour table of its own";
    if (i == 0) {
      EXPECT_TRUE(d.Left == 0 && d.Top == 0 && d.Width == gif->SWidth && d.Height == gif->SHeight)
          << "the first frame must cover the picture";
    }
    for (int row = 0; row < d.Height; ++row) {
      std::memcpy(canvas.data() + (d.Top + row) * gif->SWidth + d.Left,
                  image.RasterBits + row * d.Width, static_cast<std::size_t>(d.Width));
    }
    decoded.frames.push_back(canvas);
  }
  return decoded;
}

auto Fields(const ViewSettings& s) {
  return std::make_tuple(s.profile, s.rotX, s.rotY, s.rotZ, s.automatic, s.showPalette,
                         s.approximation, s.drawMode, s.cylinders, s.targetCylinders, s.sectors,
                         s.revealedSectors, s.brightness, s.displaySpeed, s.frameTrigger,
                         s.framesPerSecond);
}

class AnimationExport : public ExportTest {
 protected:
  // The state every sequence starts from: small, rotated, and Centered so that it has steps.
  void ShowStart(std::int16_t drawMode = kSolidMode) {
    Start();
    Show(/*profile*/ 2, /*approximation*/ 1, drawMode, /*cylinders*/ 4, /*sectors*/ 5, 20, 30,
         40);
    before_ = viewSettings;
    shown_ = headless::LastImage(Main());
  }

  // The tool run in this process for the state ShowStart shows; then the viewer starts over
  // from a new process's state and shows that state itself.
  // With the caption, the viewer shows it too (View > Caption) before the test goes on.
  DecodedGif ExportWithTool(Sequence sequence, std::int16_t drawMode = kSolidMode,
                            bool caption = false) {
    const std::string path = Path("sequence.gif");
    std::vector<std::string> arguments = {
        "lathora-snapshot", "--profile", "2", "--approximation", "1", "--draw-mode",
        std::to_string(drawMode), "--cylinders", "4", "--sectors", "5", "--rot", "20", "30", "40",
        "--gif", path, "--sequence", SequenceName(sequence)};
    if (caption) {
      arguments.emplace_back("--caption");
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    EXPECT_EQ(RunSnapshot(static_cast<int>(argv.size()), argv.data()), 0);
    ResetToFreshProcess();
    ShowStart(drawMode);
    if (caption) {
      SendMessageA(Main(), WM_COMMAND, resource::kCommandCaption, 0);
      shown_ = headless::LastImage(Main());
    }
    return Decode(path);
  }

  // The settings are those of before, and the main VB holds the frame shown before.
  void ExpectViewerAsBefore() const {
    EXPECT_EQ(Fields(viewSettings), Fields(before_)) << "the settings changed";
    std::vector<std::uint8_t> now;
    ASSERT_TRUE(ReadMainVB(&now));
    EXPECT_EQ(now, shown_.indices) << "the main VB no longer holds the current view";
  }

  void Capture() { reference_.push_back(headless::LastImage(Main())); }

  // The viewer's own growth from one cylinder to the start state's four, as a person starts it
  // in the Parameters dialog, each frame it shows captured.
  void CaptureTheGrowthInTheViewer() {
    OpenDialog();
    ASSERT_TRUE(input::ReplaceText(Dialog(), resource::kCylindersField, "1"));
    ASSERT_TRUE(input::ClickControl(Dialog(), resource::kApply));
    Deliver();
    Capture();
    ASSERT_TRUE(input::ReplaceText(Dialog(), resource::kCylindersField, "4"));
    ASSERT_TRUE(input::ClickControl(Dialog(), resource::kApply));
    ASSERT_TRUE(input::ClickControl(Dialog(), resource::kAnimation));
    Deliver();
    Capture();
    while (viewSettings.cylinders < 4) {
      Pass();
      Capture();
    }
  }

  // Each decoded frame against the viewer's own: the same indices, and through the GIF's colour
  // table the same colours as a person saw.
  void ExpectFramesEqual(const DecodedGif& gif) const {
    ASSERT_EQ(gif.frames.size(), reference_.size());
    EXPECT_EQ(gif.width, 400);
    EXPECT_EQ(gif.height, reference_.front().height);
    EXPECT_TRUE(gif.loops) << "no loop extension";
    for (std::size_t f = 0; f < reference_.size(); ++f) {
      const headless::PresentedImage& image = reference_[f];
      ASSERT_EQ(image.indices.size(), gif.frames[f].size()) << "frame " << f;
      EXPECT_EQ(gif.delays[f], kAnimationDelay) << "frame " << f;
      if (gif.frames[f] != image.indices) {
        int differing = 0;
        int first = -1;
        for (std::size_t p = 0; p < image.indices.size(); ++p) {
          if (gif.frames[f][p] != image.indices[p]) {
            first = first < 0 ? static_cast<int>(p) : first;
            ++differing;
          }
        }
        ADD_FAILURE() << "frame " << f << " differs from the viewer's in " << differing
                      << " pixels, the first at column " << first % 400 << ", row "
                      << first / 400;
        return;
      }
      for (std::size_t p = 0; p < image.indices.size(); ++p) {
        const std::size_t colour = 3u * image.indices[p];
        if (std::memcmp(&gif.colours[colour], &image.rgb[3 * p], 3) != 0) {
          ADD_FAILURE() << "frame " << f << " pixel " << p << " shows another colour";
          return;
        }
      }
    }
  }

  ViewSettings before_{};
  headless::PresentedImage shown_;
  std::vector<headless::PresentedImage> reference_;
};

TEST_F(AnimationExport, SpinIsOneFullTurnOfTheAutomaticSpin) {
  const DecodedGif gif = ExportWithTool(Sequence::Spin);

  OpenDialog();
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kAutomatic));
  Deliver();
  std::vector<headless::PresentedImage> passes;
  for (int pass = 1; pass <= 180; ++pass) {
    const int frames = Frames();
    Pass();
    ASSERT_EQ(Frames(), frames + 1) << "pass " << pass;
    passes.push_back(headless::LastImage(Main()));
  }
  // The GIF starts at the current view, where the spin arrives again after its 180th step.
  reference_.push_back(passes.back());
  reference_.insert(reference_.end(), passes.begin(), passes.end() - 1);
  ExpectFramesEqual(gif);
}

TEST_F(AnimationExport, GrowthRunsFromOneCylinderToTheChosenCount) {
  const DecodedGif gif = ExportWithTool(Sequence::Growth);

  ASSERT_NO_FATAL_FAILURE(CaptureTheGrowthInTheViewer());
  ExpectFramesEqual(gif);
}

// Each frame carries the caption of its own step, as the window shows it while the cylinders
// grow: the count and the volume change from frame to frame.
TEST_F(AnimationExport, GrowthWithTheCaptionShowsEachStepsNumbers) {
  const DecodedGif gif = ExportWithTool(Sequence::Growth, kSolidMode, /*caption*/ true);
  ASSERT_EQ(shown_.height, 320);

  ASSERT_NO_FATAL_FAILURE(CaptureTheGrowthInTheViewer());
  ExpectFramesEqual(gif);
  ASSERT_GE(gif.frames.size(), 2u);
  const std::size_t strip = 400u * 300u;
  EXPECT_FALSE(std::equal(gif.frames[0].begin() + strip, gif.frames[0].end(),
                          gif.frames[1].begin() + strip))
      << "the caption of 1 cylinder and of 2 cylinders are the same";
}

TEST_F(AnimationExport, RevealRunsFromOneSectorToAll) {
  const DecodedGif gif = ExportWithTool(Sequence::Reveal);

  OpenDialog();
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kRevolution));
  Deliver();
  // The Revolution command draws nothing; a drag that turns nothing draws the first step.
  ASSERT_TRUE(input::PressLeftButton(Main(), 50, 50));
  ASSERT_TRUE(input::MoveMouse(Main(), 50, 50));
  Deliver();
  ASSERT_EQ(viewSettings.revealedSectors, 1);
  Capture();
  ASSERT_TRUE(input::ReleaseLeftButton(Main(), 50, 50));
  Deliver();
  while (viewSettings.revealedSectors < viewSettings.sectors) {
    Pass();
    Capture();
  }
  ExpectFramesEqual(gif);
}

// The Graph mode has no sectors: the reveal shows the solid, as the Revolution command switches
// to "Solid" before its first step.
TEST_F(AnimationExport, RevealFromTheGraphModeShowsTheSolidAsTheViewerDoes) {
  const DecodedGif gif = ExportWithTool(Sequence::Reveal, kGraphMode);

  OpenDialog();
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kRevolution));
  Deliver();
  ASSERT_EQ(viewSettings.drawMode, kSolidMode);
  ASSERT_EQ(viewSettings.revealedSectors, 1);
  Capture();
  while (viewSettings.revealedSectors < viewSettings.sectors) {
    Pass();
    Capture();
  }
  ExpectFramesEqual(gif);
}

TEST_F(AnimationExport, WritingFromTheViewerReportsEveryFrameAndLeavesItAsItWas) {
  ShowStart();
  std::string error;
  int reports = 0;
  const ExportResult result = SaveAnimation(
      Path("reveal.gif"), Sequence::Reveal,
      [&](int written, int total) {
        EXPECT_EQ(written, ++reports);
        EXPECT_EQ(total, 5);
        return true;
      },
      &error);
  EXPECT_EQ(result, ExportResult::Written) << error;
  EXPECT_EQ(reports, 5);
  EXPECT_EQ(Listing(), "reveal.gif");
  ExpectViewerAsBefore();
}

// Each step is drawn from a mesh of its own: the viewer's arrays are the very ones it had, its
// settings the same, and the next frame it draws is the one it drew before.
TEST_F(AnimationExport, EverySequenceLeavesTheViewersMeshSettingsAndNextFrameAlone) {
  for (const Sequence sequence : {Sequence::Spin, Sequence::Growth, Sequence::Reveal}) {
    SCOPED_TRACE(SequenceName(sequence));
    ShowStart();
    const MeshVertex* const viewerVertices = vertices;
    const std::vector<MeshVertex> vertexRecords(vertices, vertices + vertexCount);
    const MeshFace* const viewerFaces = faces;
    const std::vector<MeshFace> faceRecords(faces, faces + faceCount);
    std::string error;
    ASSERT_EQ(SaveAnimation(Path("sequence.gif"), sequence, nullptr, &error),
              ExportResult::Written)
        << error;
    EXPECT_EQ(Fields(viewSettings), Fields(before_)) << "the settings changed";
    ASSERT_EQ(vertices, viewerVertices);
    ASSERT_EQ(faces, viewerFaces);
    ASSERT_EQ(static_cast<std::size_t>(vertexCount), vertexRecords.size());
    ASSERT_EQ(static_cast<std::size_t>(faceCount), faceRecords.size());
    EXPECT_EQ(std::memcmp(vertices, vertexRecords.data(), vertexRecords.size() * sizeof(MeshVertex)),
              0);
    EXPECT_EQ(std::memcmp(faces, faceRecords.data(), faceRecords.size() * sizeof(MeshFace)), 0);
    RequestFrame();
    EXPECT_EQ(headless::LastImage(Main()).indices, shown_.indices) << "the viewer's next frame";
    ResetToFreshProcess();
  }
}

// Saved while the growth runs, the animation still grows from one cylinder to the count the
// growth runs toward, not to the count shown at that moment.
TEST_F(AnimationExport, GrowthSavedWhileTheGrowthRunsHasEveryStep) {
  ShowStart();
  OpenDialog();
  ASSERT_TRUE(input::ReplaceText(Dialog(), resource::kCylindersField, "9"));
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kApply));
  ASSERT_TRUE(input::ClickControl(Dialog(), resource::kAnimation));
  Deliver();
  for (int pass = 0; pass < 100 && viewSettings.cylinders < 3; ++pass) {
    Pass();
  }
  ASSERT_GE(viewSettings.cylinders, 3);
  ASSERT_LT(viewSettings.cylinders, 9) << "the growth ended before the save";
  std::string error;
  int totals = 0;
  const ExportResult result = SaveAnimation(
      Path("growing.gif"), Sequence::Growth,
      [&](int, int total) {
        totals = total;
        return true;
      },
      &error);
  ASSERT_EQ(result, ExportResult::Written) << error;
  EXPECT_EQ(totals, 9);
  EXPECT_EQ(Decode(Path("growing.gif")).frames.size(), 9u);
}

TEST_F(AnimationExport, CancelLeavesNoFileAndTheViewerAsItWas) {
  ShowStart();
  std::string error;
  int reports = 0;
  const ExportResult result = SaveAnimation(
      Path("cancelled.gif"), Sequence::Growth,
      [&](int, int) { return ++reports < 3; }, &error);
  EXPECT_EQ(result, ExportResult::Cancelled);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(Listing(), "");
  ExpectViewerAsBefore();
}

TEST_F(AnimationExport, UnwritableTargetGivesTheReasonAndLeavesNothing) {
  ShowStart();
  std::filesystem::create_directory(scratch_.Path() / "folder.gif");
  std::string error;
  EXPECT_EQ(SaveAnimation(Path("folder.gif"), Sequence::Spin, nullptr, &error),
            ExportResult::Failed);
  EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
  EXPECT_EQ(SaveAnimation(Path("missing/a.gif"), Sequence::Spin, nullptr, &error),
            ExportResult::Failed);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(Listing(), "folder.gif");
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path() / "folder.gif"));
  ExpectViewerAsBefore();
}

}  // namespace
}  // namespace exporttest
