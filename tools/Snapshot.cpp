// lathora-snapshot: one frame exactly as the viewer draws it, rendered headlessly. The viewer is
// started as usual (windows, palette, first frame), the settings are then set from the flags,
// the mesh is generated and the frame drawn through RenderFrame, and the image presented in the
// main window is written out: its palette indices (PGM), the colours a person would see (PNG),
// the mesh (OBJ), an animation of the viewer from that state (GIF) and its closed solid (STL).
//
// Every argument is checked before anything is drawn or written. Each output goes to a
// temporary file beside its target and is renamed into place only when every output has been
// written in full, so a failed run leaves no file behind. Bad input exits with status 2.
#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CaptionView.h"
#include "app/FrameCycle.h"
#include "frame/ViewerWindows.h"
#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/ObjFile.h"
#include "export/PgmFile.h"
#include "export/PngFile.h"
#include "export/Saving.h"
#include "export/Sequence.h"
#include "export/Solid.h"
#include "drawing/CaptionStrip.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"
#include "tools/Snapshot.h"
#include "cli/ApproximationFlags.h"
#include "cli/Arguments.h"
#include "cli/ErrorLine.h"
#include "cli/OutputFiles.h"
#include "cli/StateFlags.h"
#include "cli/TypedProfileFlags.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailure = 1;

struct Options {
  cli::StateFlags state;
  std::vector<int> size = {kMainWidth, kMainHeight};
  std::string indices;
  std::string png;
  std::string obj;
  std::string gif;
  std::string sequence;
  std::string stl;
  int length = kSolidLengthDefaultMm;
  bool keepAxes = false;
  bool caption = false;
};

// The picture drawn at --size: a VB of that size stands in as the main VB, and the renderer
// draws at that size, until the run ends.
class SizedPicture {
 public:
  SizedPicture(int width, int height) : windowVB_(viewerState.mainVB) {
    vb_ = vbManager.New(width, height);
    if (vb_ >= 0) {
      viewerState.mainVB = vb_;
      SetPictureSize(width, height);
    }
  }
  ~SizedPicture() {
    if (vb_ >= 0) {
      viewerState.mainVB = windowVB_;
      SetPictureSize(kMainWidth, kMainHeight);
      vbManager.Delete(vb_);
    }
  }
  SizedPicture(const SizedPicture&) = delete;
  SizedPicture& operator=(const SizedPicture&) = delete;

  bool Made() const { return vb_ >= 0; }

  // The frame drawn into the VB, with the colours of the screen palette as the window shows them.
  platform::headless::PresentedImage Draw() const {
    DrawFrame();
    const FrameImage frame = CaptureMainFrame();
    platform::headless::PresentedImage image;
    image.width = frame.width;
    image.height = frame.height;
    image.indices = frame.indices;
    image.rgb.reserve(frame.indices.size() * 3);
    for (const std::uint8_t index : frame.indices) {
      const Rgb& colour = frame.palette[index];
      image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
    }
    return image;
  }

 private:
  int windowVB_;
  int vb_ = -1;
};

// The progress of the GIF shows on stderr when it is a terminal. Ctrl+C ends the run as it ends
// any other: the pending outputs go with it (files/SignalCleanup).
ExportResult WriteGif(std::FILE* file, Sequence sequence, std::string* error) {
  const bool showProgress = isatty(STDERR_FILENO) != 0;
  return WriteAnimatedGif(
      file, sequence,
      [showProgress](int written, int total) {
        if (showProgress) {
          std::fprintf(stderr, "\rlathora-snapshot: --gif: frame %d of %d", written, total);
          if (written == total) {
            std::fputc('\n', stderr);
          }
        }
        return true;
      },
      error);
}

void DescribeArguments(CLI::App* app, Options* o) {
  app->description(
      "Renders one frame of the viewer headlessly, exactly as its main window shows it, and\n"
      "writes it out. Settings not given keep the viewer's start values.\n");
  app->footer(
      "FILE may be - for standard output, for one of the outputs.\n"
      "Bad input (a value out of range or malformed, a missing value, an unknown flag, an\n"
      "unwritable file) exits with status 2 and writes no file. Ctrl+C, SIGTERM or SIGHUP\n"
      "while the files are written ends the run with status 128 + the signal and writes no\n"
      "file.");
  app->get_formatter()->column_width(26);
  cli::AddHelpFlag(app);

  cli::AddStateFlags(app, &o->state);
  cli::AddPictureSize(app, &o->size, " (default 400 300)");
  app->add_flag("--caption", o->caption,
                "the caption under the picture, as View > Caption shows it: the\n"
                "state and its volume in a line of text, in every output picture")
      ->disable_flag_override()
      ->trigger_on_parse();
  cli::AddFile(app, "--indices", &o->indices, "FILE.pgm",
          "the palette indices, binary PGM of --size, maxval 255");
  cli::AddFile(app, "--png", &o->png, "FILE.png",
          "the colours on the emulated 256-colour screen, RGB PNG");
  cli::AddFile(app, "--obj", &o->obj, "FILE.obj",
          "the mesh: positions and normals that read back as the same\n"
          "doubles, each face once with its distinct corners (1-based)");
  cli::AddFile(app, "--gif", &o->gif, "FILE.gif",
               "an animated GIF of the sequence --sequence names, from this\n"
               "state, each frame as the viewer draws it, 100 ms apart, looping");
  cli::AddChoice(app, "--sequence", &o->sequence, {"spin", "growth", "reveal"},
                 "spin: one full turn (180 frames); growth: 1 to --cylinders\n"
                 "cylinders; reveal: 1 to --sectors sectors  (with --gif)");
  cli::AddFile(app, "--stl", &o->stl, "FILE.stl",
               "the closed, outward solid as binary STL, standing upright on\n"
               "z = 0 (not in Graph mode, which shows no solid)");
  cli::AddWhole(app, "--length", &o->length, kSolidLengthMinMm, kSolidLengthMaxMm,
                "the solid's largest extent in millimetres, whichever direction\n"
                "it lies in  (with --stl, default " + std::to_string(kSolidLengthDefaultMm) + ")")
      ->option_text("MM");
  app->add_flag("--keep-axes", o->keepAxes,
                "the solid keeps the viewer's axes, its axis along x, centred\n"
                "where the viewer has it  (with --stl)")
      ->disable_flag_override()
      ->trigger_on_parse();
}

int Fail(int status, const std::string& message) {
  return cli::Fail("lathora-snapshot", status, message);
}

}  // namespace

int RunSnapshot(int argc, char** argv) {
  Options options;
  std::optional<TypedProfile> typed;
  std::string error;
  bool lengthGiven = false;
  {
    CLI::App app(std::string(), "lathora-snapshot");
    DescribeArguments(&app, &options);
    if (const std::optional<int> status = cli::Parse(&app, argc, argv)) {
      return *status;
    }
    if (!cli::CheckStateFlags(app, options.state, &typed, &error)) {
      return Fail(kBadInput, error);
    }
    lengthGiven = app.count("--length") > 0;
  }

  if (!options.gif.empty() && options.sequence.empty()) {
    return Fail(kBadInput, "--gif: needs --sequence spin, growth or reveal");
  }
  if (options.gif.empty() && !options.sequence.empty()) {
    return Fail(kBadInput, "--sequence: needs --gif FILE.gif to write the sequence to");
  }
  if (options.stl.empty() && (lengthGiven || options.keepAxes)) {
    return Fail(kBadInput, std::string(options.keepAxes ? "--keep-axes" : "--length") +
                               ": needs --stl FILE.stl to place the solid in");
  }
  if (!options.stl.empty() && options.state.drawMode == kGraphMode &&
      DescriptionOf(SolidFormat::Stl).writeArea == nullptr) {
    return Fail(kBadInput,
                "--stl: the Graph mode (--draw-mode 2) shows a flat area, not a solid; --obj "
                "writes its mesh");
  }

  // Every target must take a file before anything is drawn.
  cli::OutputFiles outputs;
  outputs.Add("--indices", options.indices);
  outputs.Add("--png", options.png);
  outputs.Add("--obj", options.obj);
  outputs.Add("--gif", options.gif);
  outputs.Add("--stl", options.stl);
  if (!outputs.Open(&error)) {
    return Fail(kBadInput, error);
  }

  platform::InstallResources(&platform::ProgramResources());
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  cli::ApplyStateFlags(options.state);
  cli::SelectTypedProfile(&typed);
  GenerateVertices();
  if (options.caption) {
    ShowCaption(true);
  }
  // The start size is the frame the window presents; any other is drawn beside it. Either way
  // the caption's strip, when shown, stands under the picture at the picture's width.
  std::optional<SizedPicture> sized;
  const int width = options.size[0];
  const int height = options.size[1];
  if (width != kMainWidth || height != kMainHeight) {
    sized.emplace(width, height);
    if (!sized->Made()) {
      return Fail(kFailure, "--size: no image buffer of " + std::to_string(width) + " x " +
                                std::to_string(height) + " could be made");
    }
  } else {
    RenderFrame();
  }
  const platform::headless::PresentedImage image =
      sized ? sized->Draw() : platform::headless::LastImage(viewerWindows.mainWindow);
  const int captionRows = options.caption ? drawing::CaptionRows(width) : 0;
  if (image.width != width || image.height != height + captionRows) {
    return Fail(kFailure, "the main window presented no " + std::to_string(width) + " x " +
                              std::to_string(height) + " frame");
  }

  if (std::FILE* file = outputs.File("--indices")) {
    WriteIndexPgm(file, image.width, image.height, image.indices);
  }
  if (std::FILE* file = outputs.File("--png");
      file != nullptr &&
      !WriteColourPng(file, ColourPicture{image.width, image.height, PngChannels::Rgb, image.rgb},
                      PngCompression::Small, &error)) {
    return Fail(kFailure, error);
  }
  if (std::FILE* file = outputs.File("--obj")) {
    WriteMeshObj(file, vertices, vertexCount, faces, faceCount);
  }
  if (std::FILE* file = outputs.File("--stl")) {
    SolidMesh solid;
    if (!PrintableSolid(viewSettings, SolidPlacement{options.length, !options.keepAxes}, &solid,
                        &error)) {
      return Fail(kFailure, "--stl: " + error);
    }
    WriteSolid(file, SolidFormat::Stl, solid);
  }
  if (std::FILE* file = outputs.File("--gif")) {
    // The frame above is drawn; the animation starts from the same state and puts it back.
    if (WriteGif(file, *SequenceNamed(options.sequence), &error) != ExportResult::Written) {
      return Fail(kFailure, "--gif: " + error);
    }
  }
  if (!outputs.Commit(&error)) {
    return Fail(kBadInput, error);
  }
  return 0;
}
