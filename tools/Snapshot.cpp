// lathora-snapshot: one frame exactly as the viewer draws it, rendered headlessly. The viewer is
// started as usual (windows, palette, first frame), the settings are then set from the flags,
// the mesh is generated and the frame drawn through RenderFrame, and the image presented in the
// main window is written out: its palette indices (PGM), the colours a person would see (PNG),
// and the mesh (OBJ).
//
// Every argument is checked before anything is drawn or written. Each output goes to a
// temporary file beside its target and is renamed into place only when every output has been
// written in full, so a failed run leaves no file behind. Bad input exits with status 2.
#include <png.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/FrameCycle.h"
#include "app/StartUp.h"
#include "app/ViewSettings.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailure = 1;

constexpr char kUsage[] =
    "usage: lathora-snapshot [options]\n"
    "\n"
    "Renders one frame of the viewer headlessly, exactly as its main window shows it, and\n"
    "writes it out. Settings not given keep the viewer's start values.\n"
    "\n"
    "  --profile 0..3          0 \"y = | x |\", 1 \"y = x^2\", 2 \"y = SQRT(1-x^2)\",\n"
    "                          3 \"y = SQRT( | x | )\"                           (0)\n"
    "  --approximation 0..2    0 \"Frustums\", 1 \"Centered\", 2 \"Minimum\"        (0)\n"
    "  --draw-mode 0..2        0 \"Solid\", 1 \"Wireframe\", 2 \"Graph\"            (0)\n"
    "  --cylinders 1..99       cylinders along the x axis                      (10)\n"
    "  --sectors 3..99         sectors around the axis                         (7)\n"
    "  --rot X Y Z             rotation about X, Y and Z, each 0..359 degrees  (0 0 0)\n"
    "  --brightness 0..63      ambient brightness                              (5)\n"
    "  --revealed 1..sectors   sectors drawn, as during the revolution         (all)\n"
    "  --automatic             automatic spin on (hides the profile curve)\n"
    "  --indices FILE.pgm      the palette indices, binary PGM 400 x 300, maxval 255\n"
    "  --png FILE.png          the colours on the emulated 256-colour screen, RGB PNG\n"
    "  --obj FILE.obj          the mesh: positions and normals that read back as the same\n"
    "                          doubles, faces with their four corners (1-based)\n"
    "  --help                  this text\n"
    "\n"
    "Bad input (a value out of range or malformed, an unknown flag, an unwritable file)\n"
    "exits with status 2 and writes no file.\n";

struct Options {
  int profile = 0;
  int approximation = 0;
  int drawMode = 0;
  int cylinders = 10;
  int sectors = 7;
  int rot[3] = {0, 0, 0};
  int brightness = 5;
  int revealed = 0;  // 0: every sector
  bool automatic = false;
  std::string indices;
  std::string png;
  std::string obj;
};

// A whole decimal integer, nothing before or after it.
bool ParseInteger(std::string_view text, int* value) {
  if (text.empty()) {
    return false;
  }
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc{} && last == end;
}

class ArgumentReader {
 public:
  ArgumentReader(int argc, char** argv) : argc_(argc), argv_(argv) {}

  bool Done() const { return next_ >= argc_; }
  // The next argument is a flag rather than a value (or there is none).
  bool ValueMissing() const {
    return Done() || std::string_view(argv_[next_]).substr(0, 2) == "--";
  }
  std::string_view Take() { return argv_[next_++]; }

  // The integer value of flag, within low..high; otherwise error says which and why.
  bool Integer(std::string_view flag, int low, int high, int* value, std::string* error) {
    const std::string range = std::to_string(low) + ".." + std::to_string(high);
    if (ValueMissing()) {
      *error = std::string(flag) + " needs a value in " + range;
      return false;
    }
    const std::string_view text = Take();
    if (!ParseInteger(text, value) || *value < low || *value > high) {
      *error = std::string(flag) + " must be a whole number in " + range + ", not '" +
               std::string(text) + "'";
      return false;
    }
    return true;
  }

  bool Path(std::string_view flag, std::string* path, std::string* error) {
    if (ValueMissing() || argv_[next_][0] == '\0') {
      *error = std::string(flag) + " needs a file name";
      return false;
    }
    *path = Take();
    return true;
  }

 private:
  int argc_;
  char** argv_;
  int next_ = 1;
};

enum class Parsed { kRun, kHelp, kBad };

Parsed ParseArguments(int argc, char** argv, Options* options, std::string* error) {
  ArgumentReader reader(argc, argv);
  bool revealedGiven = false;
  while (!reader.Done()) {
    const std::string_view flag = reader.Take();
    bool ok = true;
    if (flag == "--help") {
      return Parsed::kHelp;
    } else if (flag == "--profile") {
      ok = reader.Integer(flag, 0, 3, &options->profile, error);
    } else if (flag == "--approximation") {
      ok = reader.Integer(flag, 0, 2, &options->approximation, error);
    } else if (flag == "--draw-mode") {
      ok = reader.Integer(flag, 0, 2, &options->drawMode, error);
    } else if (flag == "--cylinders") {
      ok = reader.Integer(flag, 1, 99, &options->cylinders, error);
    } else if (flag == "--sectors") {
      ok = reader.Integer(flag, 3, 99, &options->sectors, error);
    } else if (flag == "--rot") {
      for (int axis = 0; axis < 3 && ok; ++axis) {
        ok = reader.Integer(flag, 0, 359, &options->rot[axis], error);
      }
      if (!ok) {
        *error += " (--rot takes three angles X Y Z)";
      }
    } else if (flag == "--brightness") {
      ok = reader.Integer(flag, 0, 63, &options->brightness, error);
    } else if (flag == "--revealed") {
      // Checked against the number of sectors once every flag is read.
      ok = reader.Integer(flag, 1, 99, &options->revealed, error);
      revealedGiven = true;
    } else if (flag == "--automatic") {
      options->automatic = true;
    } else if (flag == "--indices") {
      ok = reader.Path(flag, &options->indices, error);
    } else if (flag == "--png") {
      ok = reader.Path(flag, &options->png, error);
    } else if (flag == "--obj") {
      ok = reader.Path(flag, &options->obj, error);
    } else {
      *error = "unknown flag '" + std::string(flag) + "' (see --help)";
      ok = false;
    }
    if (!ok) {
      return Parsed::kBad;
    }
  }
  if (revealedGiven && options->revealed > options->sectors) {
    *error = "--revealed must be a whole number in 1.." + std::to_string(options->sectors) +
             " (the number of sectors), not '" + std::to_string(options->revealed) + "'";
    return Parsed::kBad;
  }
  return Parsed::kRun;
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

// An output being written: a temporary file beside the target, renamed onto it by Commit and
// removed otherwise.
class PendingFile {
 public:
  PendingFile(std::string flag, std::string target)
      : flag_(std::move(flag)), target_(std::move(target)) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (file_ != nullptr) {
      std::fclose(file_);
    }
    if (!temporary_.empty()) {
      std::remove(temporary_.c_str());
    }
  }

  // Creates the temporary file; exclusive, so that an existing file is never taken over.
  bool Open(std::string* error) {
    // Renaming onto a directory would fail only after the other outputs were in place.
    std::error_code ignored;
    if (std::filesystem::is_directory(target_, ignored)) {
      *error = flag_ + ": cannot write '" + target_ + "': it is a directory";
      return false;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::string name = target_ + ".partial-" + std::to_string(random());
      file_ = std::fopen(name.c_str(), "wbx");
      if (file_ != nullptr) {
        temporary_ = name;
        return true;
      }
      if (errno != EEXIST) {
        break;
      }
    }
    *error = Problem();
    return false;
  }

  std::FILE* File() { return file_; }

  // Closes the temporary file, reporting any error left from writing it.
  bool Finish(std::string* error) {
    const bool written = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
      *error = Problem();
      return false;
    }
    return true;
  }

  bool Commit(std::string* error) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      *error = Problem();
      return false;
    }
    temporary_.clear();
    return true;
  }

 private:
  std::string Problem() const {
    return flag_ + ": cannot write '" + target_ + "': " + std::strerror(errno);
  }

  std::string flag_;
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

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
  std::fprintf(stderr, "lathora-snapshot: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  switch (ParseArguments(argc, argv, &options, &error)) {
    case Parsed::kHelp:
      std::fputs(kUsage, stdout);
      return 0;
    case Parsed::kBad:
      return Fail(kBadInput, error);
    case Parsed::kRun:
      break;
  }

  // Every target must take a file before anything is drawn.
  std::vector<PendingFile*> outputs;
  PendingFile indices("--indices", options.indices);
  PendingFile png("--png", options.png);
  PendingFile obj("--obj", options.obj);
  if (!options.indices.empty()) {
    outputs.push_back(&indices);
  }
  if (!options.png.empty()) {
    outputs.push_back(&png);
  }
  if (!options.obj.empty()) {
    outputs.push_back(&obj);
  }
  for (PendingFile* output : outputs) {
    if (!output->Open(&error)) {
      return Fail(kBadInput, error);
    }
  }

  platform::InstallResources(&platform::ProgramResources());
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  Apply(options);
  GenerateVertices();
  RenderFrame();
  const platform::headless::PresentedImage image =
      platform::headless::LastImage(shellState.mainWindow);
  if (image.width != kMainWidth || image.height != kMainHeight) {
    return Fail(kFailure, "the main window presented no 400 x 300 frame");
  }

  if (!options.indices.empty()) {
    WriteIndices(indices.File(), image);
  }
  if (!options.png.empty() && !WritePng(png.File(), image, &error)) {
    return Fail(kFailure, error);
  }
  if (!options.obj.empty()) {
    WriteObj(obj.File());
  }
  for (PendingFile* output : outputs) {
    if (!output->Finish(&error)) {
      return Fail(kBadInput, error);
    }
  }
  for (PendingFile* output : outputs) {
    if (!output->Commit(&error)) {
      return Fail(kBadInput, error);
    }
  }
  return 0;
}
