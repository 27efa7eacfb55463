// lathora-snapshot: one frame exactly as the viewer draws it, rendered headlessly. The viewer is
// started as usual (windows, palette, first frame), the settings are then set from the flags,
// the mesh is generated and the frame drawn through RenderFrame, and the image presented in the
// main window is written out: its palette indices (PGM), the colours a person would see (PNG),
// the mesh (OBJ), an animation of the viewer from that state (GIF) and its closed solid (STL).
//
// Every argument is checked before anything is drawn or written. Each output goes to a
// temporary file beside its target and is renamed into place only when every output has been
// written in full, so a failed run leaves no file behind. Bad input exits with status 2.
#include <png.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/FrameCycle.h"
#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Saving.h"
#include "export/Sequence.h"
#include "export/Solid.h"
#include "export/SolidFile.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "vb/VBManager.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "tools/Snapshot.h"
#include "tools/cli/Arguments.h"
#include "tools/cli/ErrorLine.h"
#include "tools/cli/OutputFiles.h"
#include "tools/cli/TypedProfileFlags.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailure = 1;

struct Options {
  int profile = 0;
  cli::TypedProfileFlags typed;
  int approximation = 0;
  int drawMode = 0;
  int cylinders = 10;
  int sectors = 7;
  std::array<int, 3> rot = {0, 0, 0};
  int brightness = 5;
  int revealed = 0;  // 0: every sector
  bool automatic = false;
  std::vector<int> size = {kMainWidth, kMainHeight};
  std::string indices;
  std::string png;
  std::string obj;
  std::string gif;
  std::string sequence;
  std::string stl;
};

constexpr std::int16_t kGraphMode = 2;

// The picture drawn at --size: a VB of that size stands in as the main VB, and the renderer
// draws at that size, until the run ends.
class SizedPicture {
 public:
  SizedPicture(int width, int height) : windowVB_(shellState.mainVB) {
    vb_ = vbManager.New(width, height);
    if (vb_ >= 0) {
      shellState.mainVB = vb_;
      SetPictureSize(width, height);
    }
  }
  ~SizedPicture() {
    if (vb_ >= 0) {
      shellState.mainVB = windowVB_;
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

  CLI::Option* profile = cli::AddWhole(app, "--profile", &o->profile, 0, 3,
                                       "0 \"y = | x |\", 1 \"y = x^2\", 2 \"y = SQRT(1-x^2)\",\n"
                                       "3 \"y = SQRT( | x | )\"  (default 0)");
  cli::AddTypedProfileFlags(app, profile, &o->typed);
  cli::AddWhole(app, "--approximation", &o->approximation, 0, 2,
           "0 \"Frustums\", 1 \"Centered\", 2 \"Minimum\"  (default 0)");
  cli::AddWhole(app, "--draw-mode", &o->drawMode, 0, 2,
           "0 \"Solid\", 1 \"Wireframe\", 2 \"Graph\"  (default 0)");
  cli::AddWhole(app, "--cylinders", &o->cylinders, 1, 99, "cylinders along the x axis  (default 10)");
  cli::AddWhole(app, "--sectors", &o->sectors, 3, 99, "sectors around the axis  (default 7)");
  cli::AddWhole(app, "--rot", &o->rot, 0, 359,
           "rotation about X, Y and Z, each 0..359 degrees  (default 0 0 0)")
      ->option_text("X Y Z");
  cli::AddWhole(app, "--brightness", &o->brightness, 0, 63, "ambient brightness  (default 5)");
  // Checked against the number of sectors once every argument is read.
  cli::AddWhole(app, "--revealed", &o->revealed, 1, 99,
           "sectors drawn, as during the revolution  (default all)")
      ->option_text("1..sectors");
  app->add_flag("--automatic", o->automatic, "automatic spin on (hides the profile curve)")
      ->disable_flag_override()
      ->trigger_on_parse();
  cli::AddWhole(app, "--size", &o->size, kMinPictureSide, kMaxPictureSide,
                "the picture's width and height in pixels, each " +
                    std::to_string(kMinPictureSide) + ".." + std::to_string(kMaxPictureSide) +
                    "; the view\nis scaled to the largest 4:3 picture that fits, centred "
                    "(default 400 300)")
      ->type_size(2)
      ->expected(1)
      ->option_text("W H");
  cli::AddFile(app, "--indices", &o->indices, "FILE.pgm",
          "the palette indices, binary PGM of --size, maxval 255");
  cli::AddFile(app, "--png", &o->png, "FILE.png",
          "the colours on the emulated 256-colour screen, RGB PNG");
  cli::AddFile(app, "--obj", &o->obj, "FILE.obj",
          "the mesh: positions and normals that read back as the same\n"
          "doubles, faces with their four corners (1-based)");
  cli::AddFile(app, "--gif", &o->gif, "FILE.gif",
               "an animated GIF of the sequence --sequence names, from this\n"
               "state, each frame as the viewer draws it, 100 ms apart, looping");
  cli::AddChoice(app, "--sequence", &o->sequence, {"spin", "growth", "reveal"},
                 "spin: one full turn (180 frames); growth: 1 to --cylinders\n"
                 "cylinders; reveal: 1 to --sectors sectors  (with --gif)");
  cli::AddFile(app, "--stl", &o->stl, "FILE.stl",
               "the closed, outward solid as binary STL, model coordinates\n"
               "(not in Graph mode, which shows no solid)");
}

void Apply(const Options& o) {
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(o.profile);
  s.approximation = static_cast<std::int16_t>(o.approximation);
  s.drawMode = static_cast<std::int16_t>(o.drawMode);
  s.cylinders = static_cast<std::int16_t>(o.cylinders);
  s.targetCylinders = s.cylinders;
  s.sectors = static_cast<std::int16_t>(o.sectors);
  s.revealedSectors = static_cast<std::int16_t>(o.revealed == 0 ? o.sectors : o.revealed);
  s.rotX = static_cast<std::int16_t>(o.rot[0]);
  s.rotY = static_cast<std::int16_t>(o.rot[1]);
  s.rotZ = static_cast<std::int16_t>(o.rot[2]);
  s.brightness = static_cast<std::int16_t>(o.brightness);
  s.automatic = o.automatic ? 1 : 0;
}

void WriteIndices(std::FILE* file, const platform::headless::PresentedImage& image) {
  std::fprintf(file, "P5\n%d %d\n255\n", image.width, image.height);
  std::fwrite(image.indices.data(), 1, image.indices.size(), file);
}

bool WritePng(std::FILE* file, const platform::headless::PresentedImage& image,
              std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (png_image_write_to_stdio(&png, file, 0, image.rgb.data(), 0, nullptr) == 0) {
    *error = std::string("cannot encode the PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

// %.17g gives every double back exactly when it is read again.
void WriteObj(std::FILE* file) {
  std::fprintf(file, "# lathora-snapshot mesh: %d vertices, %d faces\n", vertexCount, faceCount);
  for (int i = 0; i < vertexCount; ++i) {
    const double* p = vertices[i].pos;
    std::fprintf(file, "v %.17g %.17g %.17g\n", p[0], p[1], p[2]);
  }
  for (int i = 0; i < vertexCount; ++i) {
    const double* n = vertices[i].normal;
    std::fprintf(file, "vn %.17g %.17g %.17g\n", n[0], n[1], n[2]);
  }
  for (int m = 0; m < faceCount; ++m) {
    const MeshFace& f = faces[m];
    const int corners[4] = {f.corner0 + 1, f.corner1 + 1, f.corner2 + 1, f.corner3 + 1};
    std::fprintf(file, "f");
    for (int c : corners) {
      std::fprintf(file, " %d//%d", c, c);
    }
    std::fprintf(file, "\n");
  }
}

int Fail(int status, const std::string& message) {
  return cli::Fail("lathora-snapshot", status, message);
}

}  // namespace

int RunSnapshot(int argc, char** argv) {
  Options options;
  std::optional<TypedProfile> typed;
  std::string error;
  {
    CLI::App app(std::string(), "lathora-snapshot");
    DescribeArguments(&app, &options);
    if (const std::optional<int> status = cli::Parse(&app, argc, argv)) {
      return *status;
    }
    if (!cli::CheckTypedProfileFlags(app, options.typed, &typed, &error)) {
      return Fail(kBadInput, error);
    }
    if (app.count("--revealed") > 0 && options.revealed > options.sectors) {
      return Fail(kBadInput,
                  "--revealed: must be a whole number in 1.." + std::to_string(options.sectors) +
                      " (the number of sectors), not '" + std::to_string(options.revealed) + "'");
    }
  }

  if (!options.gif.empty() && options.sequence.empty()) {
    return Fail(kBadInput, "--gif: needs --sequence spin, growth or reveal");
  }
  if (options.gif.empty() && !options.sequence.empty()) {
    return Fail(kBadInput, "--sequence: needs --gif FILE.gif to write the sequence to");
  }
  if (!options.stl.empty() && options.drawMode == kGraphMode) {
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
  Apply(options);
  cli::SelectTypedProfile(&typed);
  GenerateVertices();
  // The start size is the frame the window presents; any other is drawn beside it.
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
      sized ? sized->Draw() : platform::headless::LastImage(shellState.mainWindow);
  if (image.width != width || image.height != height) {
    return Fail(kFailure, "the main window presented no " + std::to_string(width) + " x " +
                              std::to_string(height) + " frame");
  }

  if (std::FILE* file = outputs.File("--indices")) {
    WriteIndices(file, image);
  }
  if (std::FILE* file = outputs.File("--png"); file != nullptr && !WritePng(file, image, &error)) {
    return Fail(kFailure, error);
  }
  if (std::FILE* file = outputs.File("--obj")) {
    WriteObj(file);
  }
  if (std::FILE* file = outputs.File("--stl")) {
    const SolidMesh solid = ClosedSolid(viewSettings);
    if (solid.triangles.empty()) {
      return Fail(kFailure, "--stl: the solid of this state has no volume");
    }
    WriteBinaryStl(file, solid, "solid: " + StateTitle(viewSettings));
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
