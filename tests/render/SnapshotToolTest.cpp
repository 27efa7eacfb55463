// lathora-snapshot run as a program: good runs write exactly what the viewer draws in process for
// the same settings; bad runs exit with status 2, say what is wrong in one line and leave no file.
#include <gtest/gtest.h>
#include <png.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Silhouette.h"
#include "app/FrameCycle.h"
#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"
#include "vb/VBManager.h"

namespace {

namespace fs = std::filesystem;

class RenderSnapshotTool : public ::testing::Test {
 protected:
  // Runs the tool through the shell, in the test's folder when inFolder is set; its output is
  // kept outside the folder, so that the folder holds only what the tool wrote.
  ToolRun Snapshot(const std::string& arguments, bool inFolder = false) const {
    const fs::path out = scratch_.Path().string() + ".stdout";
    const fs::path err = scratch_.Path().string() + ".stderr";
    const std::string command =
        (inFolder ? "cd '" + scratch_.Path().string() + "' && " : std::string()) +
        std::string(LATHORA_SNAPSHOT) + " " + arguments + " >" + out.string() + " 2>" +
        err.string();
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
  }

  std::string Path(const char* name) const { return (scratch_.Path() / name).string(); }

  bool DirectoryEmpty() const { return fs::is_empty(scratch_.Path()); }

  ScratchFolder scratch_{"lathora-snapshot-test"};
};

struct GoodCase {
  const char* arguments;
  int profile, approximation, drawMode, cylinders, sectors, rotX, rotY, rotZ, brightness, revealed,
      automatic;
};

class RenderSnapshotToolRuns : public RenderSnapshotTool,
                               public ::testing::WithParamInterface<GoodCase> {};

void PrintTo(const GoodCase& c, std::ostream* os) {
  *os << c.arguments;
}

// Each case runs in a process of its own, where the viewer is started once, as the tool starts it.
const GoodCase kGoodCases[] = {
    {"--profile 2 --approximation 1 --cylinders 12 --sectors 9 --rot 30 40 20 --brightness 20 "
     "--revealed 6",
     2, 1, 0, 12, 9, 30, 40, 20, 20, 6, 0},
    {"--draw-mode 1 --profile 1 --automatic", 1, 0, 1, 10, 7, 0, 0, 0, 5, 7, 1},
    // Every sector revealed, the last value taken.
    {"--sectors 5 --revealed 5", 0, 0, 0, 10, 5, 0, 0, 0, 5, 5, 0},
    {"--draw-mode 2 --profile 3 --rot 0 150 0", 3, 0, 2, 10, 7, 0, 150, 0, 5, 7, 0},
    {"", 0, 0, 0, 10, 7, 0, 0, 0, 5, 7, 0},
    // Numbers are decimal whatever their leading zeros; a flag given twice keeps its last value.
    {"--cylinders 012 --sectors 09 --profile 0 --profile 1 --rot 1 2 3 --rot 0 40 300", 1, 0, 0, 12,
     9, 0, 40, 300, 5, 9, 0},
};

TEST_P(RenderSnapshotToolRuns, WriteTheFrameAndMeshTheViewerDraws) {
  const GoodCase& c = GetParam();
  const ToolRun run = Snapshot(std::string(c.arguments) + " --indices " + Path("f.pgm") +
                               " --png " + Path("f.png") + " --obj " + Path("f.obj"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  platform::InstallResources(&platform::ProgramResources());
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(c.profile);
  s.approximation = static_cast<std::int16_t>(c.approximation);
  s.drawMode = static_cast<std::int16_t>(c.drawMode);
  s.cylinders = s.targetCylinders = static_cast<std::int16_t>(c.cylinders);
  s.sectors = static_cast<std::int16_t>(c.sectors);
  s.revealedSectors = static_cast<std::int16_t>(c.revealed);
  s.rotX = static_cast<std::int16_t>(c.rotX);
  s.rotY = static_cast<std::int16_t>(c.rotY);
  s.rotZ = static_cast<std::int16_t>(c.rotZ);
  s.brightness = static_cast<std::int16_t>(c.brightness);
  s.automatic = c.automatic;
  GenerateVertices();
  RenderFrame();
  const platform::headless::PresentedImage image =
      platform::headless::LastImage(viewerWindows.mainWindow);
  ASSERT_EQ(image.width, 400);
  ASSERT_EQ(image.height, 300);
  // What was presented is the main VB as RenderScene left it.
  const std::uint8_t* pixels = vbManager.GetAddress(viewerState.mainVB);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      ASSERT_EQ(image.indices[static_cast<std::size_t>(y * 400 + x)],
                pixels[y * vbManager.GetWidth(viewerState.mainVB) + x]);
    }
  }

  EXPECT_EQ(ReadFile(Path("f.pgm")),
            "P5\n400 300\n255\n" + std::string(image.indices.begin(), image.indices.end()));

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&png, Path("f.png").c_str()), 0) << png.message;
  ASSERT_EQ(png.width, 400u);
  ASSERT_EQ(png.height, 300u);
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  ASSERT_NE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr), 0) << png.message;
  EXPECT_EQ(rgb, image.rgb);

  std::istringstream obj(ReadFile(Path("f.obj")));
  std::string line;
  int v = 0;
  int vn = 0;
  std::vector<std::vector<int>> written;
  while (std::getline(obj, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v" || kind == "vn") {
      std::string text[3];
      fields >> text[0] >> text[1] >> text[2];
      const int index = kind == "v" ? v++ : vn++;
      ASSERT_LT(index, vertexCount);
      const double* expected = kind == "v" ? vertices[index].pos : vertices[index].normal;
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::strtod(text[i].c_str(), nullptr), expected[i]) << line;
      }
    } else if (kind == "f") {
      std::vector<int> corners;
      for (std::string item; fields >> item;) {
        const int corner = std::stoi(item);
        EXPECT_EQ(item, std::to_string(corner) + "//" + std::to_string(corner));
        corners.push_back(corner - 1);
      }
      written.push_back(corners);
    }
  }
  EXPECT_EQ(v, vertexCount);
  EXPECT_EQ(vn, vertexCount);
  // Every face of the mesh once, with its distinct corners: no face twice (the Graph mode's
  // front and back are one face) and no quad with a corner twice.
  const auto cornersOf = [](std::vector<int> corners) {
    std::sort(corners.begin(), corners.end());
    return corners;
  };
  std::set<std::vector<int>> inMesh;
  for (int m = 0; m < faceCount; ++m) {
    const std::vector<int> corners =
        cornersOf({faces[m].corner0, faces[m].corner1, faces[m].corner2, faces[m].corner3});
    std::vector<int> distinct = corners;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() >= 3) {
      inMesh.insert(distinct);
    }
  }
  std::set<std::vector<int>> inFile;
  for (const std::vector<int>& face : written) {
    const std::vector<int> corners = cornersOf(face);
    EXPECT_EQ(std::adjacent_find(corners.begin(), corners.end()), corners.end())
        << "a face with a corner twice";
    EXPECT_TRUE(inFile.insert(corners).second) << "a face written twice";
  }
  EXPECT_EQ(inFile, inMesh);
}

INSTANTIATE_TEST_SUITE_P(States, RenderSnapshotToolRuns, ::testing::ValuesIn(kGoodCases));

TEST_F(RenderSnapshotTool, BadInputExitsWithTwoAndWritesNoFile) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--profile 4", "--profile: must be a whole number in 0..3, not '4'"},
      {"--approximation -1", "--approximation: must be a whole number in 0..2, not '-1'"},
      {"--draw-mode x", "--draw-mode: must be a whole number in 0..2, not 'x'"},
      {"--cylinders 0", "--cylinders: must be a whole number in 1..99"},
      {"--cylinders 10.5", "--cylinders: must be a whole number in 1..99, not '10.5'"},
      {"--cylinders 0x10", "--cylinders: must be a whole number in 1..99, not '0x10'"},
      {"--sectors 100", "--sectors: must be a whole number in 3..99"},
      {"--brightness 64", "--brightness: must be a whole number in 0..63"},
      {"--rot 10 20", "--rot: 3 required 0..359 missing"},
      {"--rot 10 360 0", "--rot: must be a whole number in 0..359, not '360'"},
      {"--sectors 5 --revealed 6", "--revealed: must be a whole number in 1..5"},
      {"--revealed 0", "--revealed: must be a whole number in 1..99"},
      {"--typical-piece 1.5", "--typical-piece: must be a number in the interval [-1, 1], not '1.5'"},
      {"--function x --from 0 --to 4 --typical-piece -0.1",
       "--typical-piece: must be a number in the interval [0, 4], not '-0.1'"},
      {"--typical-piece half", "--typical-piece: must be a number in the interval [-1, 1], not 'half'"},
      {"--function x --inner x^2 --axis x=2 --typical-piece -1.5",
       "--typical-piece: must be a number in the interval [0, 1], not '-1.5'"},
      {"--profile", "--profile: 1 required 0..3 missing"},
      {"--profile ' 1'", "--profile: must be a whole number in 0..3, not ' 1'"},
      {"--frobnicate", "not expected: --frobnicate"},
      {"--png", "--png: 1 required FILE missing"},
      {"--png --automatic", "--png: needs a file name"},
      {"--png ''", "--png: needs a file name"},
      {"--rot 10 20 --automatic", "--rot: needs a value in 0..359"},
      {"--gif a.gif", "--gif: needs --sequence spin, growth or reveal"},
      {"--sequence spin", "--sequence: needs --gif"},
      {"--gif a.gif --sequence twirl", "--sequence: must be spin, growth or reveal, not 'twirl'"},
      {"--gif a.gif --sequence --stl a.stl", "--sequence: needs a value: spin, growth or reveal"},
      {"--draw-mode 2 --stl a.stl", "--stl: the Graph mode (--draw-mode 2) shows a flat area"},
      {"--length 40", "--length: needs --stl FILE.stl"},
      {"--keep-axes", "--keep-axes: needs --stl FILE.stl"},
      {"--stl a.stl --length 0", "--length: must be a whole number in 1..1000"},
      // Arguments are taken in order: the bad value comes before --help.
      {"--profile 9 --help", "--profile: must be a whole number in 0..3, not '9'"},
      {"--bogus --help", "not expected: --bogus"},
      {"extra --help", "not expected: extra"},
      // What is echoed is escaped: the error stays one line and no control byte reaches the
      // terminal.
      {"\"$(printf 'a\\nb\\033[2J\\r')\"", "not expected: a\\nb\\x1b[2J\\r"},
      {"--cylinders \"$(printf '1\\t2')\"", "not '1\\t2'"},
      // A typed profile is refused with the dialog's reason.
      {"--function 'x +'", "--function: \"+\" at character 3 has nothing after it"},
      {"--function 'sqrt(x)'",
       "--function: has no value at x = -1: sqrt at character 1 is given numbers below 0; the "
       "curve must be finite from a to b"},
      {"--function x --inner 'x^2' --from 0 --to 2",
       "--inner: the curves cross: g(x) is above f(x) at x = 1"},
      {"--function x --from 1 --to 0", "--to: b must be greater than a"},
      // A region bounded by its curves: the crossings it found, and the pair picked.
      {"--function 'x^3 - x' --inner 0",
       "--between: f and g cross 3 times, at x = -1, x = 0 and x = 1: pick two of them by their "
       "numbers from the left, #1 to #3, as a and b"},
      {"--function 'x^3 - x' --between 2,4",
       "--between: f crosses the x axis 3 times, at x = -1, x = 0 and x = 1: pick two of them by "
       "their numbers from the left, the first before the second, #1 to #3"},
      {"--function 'x^2 + 1' --between 1,2",
       "--between: f never crosses the x axis between x = -64 and x = 64; give the ends of the "
       "interval"},
      {"--function x --inner x^2 --between 1", "--between: two crossings' numbers I,J, such as 1,2, not '1'"},
      {"--function x --inner x^2 --to 1 --between 1,2",
       "--between: picks the ends among the crossings, so --from and --to are left out"},
      {"--between 1,2", "--between requires --function"},
      {"--function x --axis y", "--from: about the y axis the region must lie on one side of it"},
      {"--function x --from 0 --axis x,y", "--axis: must be x, y, y=K or x=H, not 'x,y'"},
      {"--axis y=1", "--axis: a region is revolved about a line; give it with --function"},
      {"--function x --axis 'y = x'", "--axis: y = x: the line's height is a number, such as -1 or pi/2"},
      {"--function x --inner x^2 --axis y=0.5",
       "--function: about y = 0.5 the region must lie on one side of the line, its radii finite, "
       "and that could not be shown: f(x) is above the line at x = 0.5; the region must stay on "
       "one side of it"},
      {"--function x --inner x^2 --axis x=0.5",
       "--axis: about x = 0.5 the region must lie on one side of the line (a >= 0.5 or b <= 0.5), "
       "but it runs from x = 0 to x = 1"},
      {"--function x --variable y", "--function: x at character 1: the curves are in y, x = f(y)"},
      {"--function y --inner y^2 --variable y --axis y=1/2",
       "--axis: about y = 1/2 the region must lie on one side of the line (a >= 1/2 or b <= 1/2), "
       "but it runs from y = 0 to y = 1"},
      {"--function x^2 --from 0 --to 1 --method shells",
       "--method: disks are what curves in x make about that axis; for shells give the curves in y "
       "with --variable y"},
      {"--function y --variable y --from 0 --to 1 --axis y --method shells",
       "--method: disks are what curves in y make about that axis; for shells give the curves in x"},
      {"--function 'x^2 + 5' --axis y=1 --between 1,2",
       "--between: f never crosses the line y = 1 between x = -64 and x = 64; give the ends of the "
       "interval"},
      {"--function x --from 'x'", "--from: x at character 1: an end is a number"},
      {"--inner x", "--inner requires --function"},
      {"--function \"$(printf 'x\\n+ 1')\"",
       "--function: the invisible character 0x0A at character 2 cannot be used in a formula"},
      {"--function '2(x,1)'",
       "--function: \",\" at character 4 only separates the two values of min(a, b) and max(a, "
       "b)"},
      {"--function x --profile 1", "--profile excludes --function"},
      {"--scale-to-fit", "--scale-to-fit requires --function"},
      {"--size 47 300", "--size: must be a whole number in 48..4000, not '47'"},
      {"--size 800 4001", "--size: must be a whole number in 48..4000, not '4001'"},
      {"--size 800", "--size: 2 required 48..4000 missing"},
      {"--size 800 600 700", "--size: "},
      {"--size 800 -600", "--size: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run =
        Snapshot("--indices " + Path("a.pgm") + " --obj " + Path("a.obj") + " " + c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(std::count_if(run.err.begin(), run.err.end(),
                            [](char byte) { return byte != '\n' && (byte < ' ' || byte == 0x7f); }),
              0)
        << run.err;
    EXPECT_TRUE(DirectoryEmpty());
  }
}

// Two outputs naming one file would leave only one of them: refused before anything is written,
// however the name is spelt.
TEST_F(RenderSnapshotTool, TwoOutputsNamingOneFileAreRefused) {
  std::ofstream(scratch_.Path() / "same.out") << "kept";
  fs::create_directory(scratch_.Path() / "sub");
  fs::create_symlink("same.out", scratch_.Path() / "link.out");
  fs::create_hard_link(scratch_.Path() / "same.out", scratch_.Path() / "hard.out");
  fs::create_symlink("new.png", scratch_.Path() / "dangling.out");
  const std::string same = Path("same.out");
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--indices same.out --obj same.out", "--obj: 'same.out' is the same file as --indices"},
      {"--png same.out --obj ./same.out", "--obj: './same.out' is the same file as --png"},
      {"--png sub/../same.out --indices " + same,
       "--png: 'sub/../same.out' is the same file as --indices '" + same + "'"},
      {"--obj link.out --png same.out", "--obj: 'link.out' is the same file as --png 'same.out'"},
      // Files that do not exist yet.
      {"--png a.png --obj ./a.png", "--obj: './a.png' is the same file as --png 'a.png'"},
      {"--png " + Path("b.png") + " --gif b.png --sequence growth",
       "--gif: 'b.png' is the same file as --png '" + Path("b.png") + "'"},
      {"--png - --obj -", "--obj: standard output is already taken by --png"},
      // One file under two names that only the system can tell apart.
      {"--png hard.out --indices same.out",
       "--png: 'hard.out' is the same file as --indices 'same.out'"},
      {"--png new.png --obj dangling.out",
       "--obj: 'dangling.out' is the same file as --png 'new.png'"},
      // Standard output is a file here, the one the test reads it from.
      {"--png - --indices /dev/stdout",
       "--png: standard output is the same file as --indices '/dev/stdout'"},
      {"--png a.png --png b.png", "--png: given twice; each output goes to one file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = Snapshot(c.arguments, true);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"dangling.out", "hard.out", "link.out", "same.out",
                                              "sub"}));
    EXPECT_EQ(ReadFile(scratch_.Path() / "same.out"), "kept");
  }
}

// "-" is standard output, for any one of the outputs, the others still going to their files.
TEST_F(RenderSnapshotTool, StandardOutputTakesOneOutput) {
  const std::string state = "--profile 2 --rot 30 40 20 ";
  ToolRun run = Snapshot(state + "--png " + Path("f.png") + " --obj " + Path("f.obj"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string png = ReadFile(Path("f.png"));
  const std::string obj = ReadFile(Path("f.obj"));
  fs::remove_all(scratch_.Path());
  fs::create_directories(scratch_.Path());

  run = Snapshot(state + "--png - --obj " + Path("f.obj"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, png);
  EXPECT_EQ(ReadFile(Path("f.obj")), obj);
  fs::remove(Path("f.obj"));
  run = Snapshot(state + "--obj -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, obj);
  EXPECT_TRUE(DirectoryEmpty());
}

// /dev/stdout and /dev/fd/1 are links to whatever standard output is; to a pipe they name no
// file, and the tool writes through them as a shell does. Standard output that cannot take the
// bytes (a full device) fails the run with the system's reason.
TEST_F(RenderSnapshotTool, StandardOutputByAnyNameIsWrittenOrFailsAloud) {
  ASSERT_EQ(Snapshot("--png " + Path("f.png")).status, 0);
  const std::string png = ReadFile(Path("f.png"));
  fs::remove(Path("f.png"));
  const std::string log = scratch_.Path().string() + ".log";
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "-"}) {
    SCOPED_TRACE(name);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const pid_t child = StartTool({LATHORA_SNAPSHOT, "--png", name}, log, ends[1]);
    ASSERT_GT(child, 0);
    close(ends[1]);
    std::string received;
    char bytes[4096];
    for (ssize_t got = 0; (got = read(ends[0], bytes, sizeof bytes)) > 0;) {
      received.append(bytes, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw << ": " << ReadFile(log);
    EXPECT_EQ(received, png);
    EXPECT_TRUE(DirectoryEmpty());
  }
  fs::remove(log);
  for (const char* flag : {"--png", "--indices", "--obj"}) {
    SCOPED_TRACE(flag);
    const std::string err = scratch_.Path().string() + ".stderr";
    const std::string command =
        std::string(LATHORA_SNAPSHOT) + " " + flag + " - >/dev/full 2>" + err;
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_EQ(ReadFile(err), "lathora-snapshot: " + std::string(flag) +
                                 ": cannot write to standard output: No space left on device\n");
    fs::remove(err);
  }
}

// A signal that ends the run while the GIF is being written takes the pending files with it, and
// the run ends as that signal ends a process (a shell shows 128 + the signal). A run that ends
// before the signal reaches it shows nothing and is made again.
TEST_F(RenderSnapshotTool, SignalsWhileTheGifIsWrittenLeaveNoFile) {
  const std::string log = scratch_.Path().string() + ".log";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    bool interrupted = false;
    for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
      const pid_t child = StartTool({LATHORA_SNAPSHOT, "--cylinders", "99", "--sectors", "99",
                                     "--gif", Path("g.gif"), "--sequence", "spin"},
                                    log);
      ASSERT_GT(child, 0);
      // Frames are in the temporary file once it holds any bytes.
      int raw = 0;
      pid_t ended = 0;
      for (;;) {
        ended = waitpid(child, &raw, WNOHANG);
        const auto pending = PendingTemporaries(scratch_.Path());
        if (ended != 0 || (!pending.empty() && pending.front().second > 0)) {
          break;
        }
        usleep(200);
      }
      if (ended == 0) {
        kill(child, signal);
        ASSERT_EQ(waitpid(child, &raw, 0), child);
      }
      if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) {
        fs::remove(Path("g.gif"));
        continue;
      }
      interrupted = true;
      EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw << ": " << ReadFile(log);
      EXPECT_TRUE(DirectoryEmpty());
    }
    EXPECT_TRUE(interrupted) << "every run ended before the signal came";
  }
  fs::remove(log);
}

// The signals that come from what the output meets rather than from a kill: a reader that goes
// away (SIGPIPE) and a file-size limit (SIGXFSZ) end the run as they end any program, and take
// the pending GIF with them. Under nohup a SIGHUP is ignored and the GIF is written whole.
TEST_F(RenderSnapshotTool, PipesLimitsAndNohupLeaveWholeFilesOrNone) {
  const std::string log = scratch_.Path().string() + ".log";
  const std::vector<std::string> gif = {"--cylinders", "99", "--sectors", "99",
                                        "--gif",       Path("g.gif"), "--sequence", "spin"};
  const auto wait = [&log](pid_t child) {
    int raw = 0;
    EXPECT_EQ(waitpid(child, &raw, 0), child);
    return raw;
  };
  {
    SCOPED_TRACE("a reader that reads ten bytes of the frame and goes");
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    std::vector<std::string> words = {LATHORA_SNAPSHOT};
    words.insert(words.end(), gif.begin(), gif.end());
    words.insert(words.end(), {"--indices", "-"});
    const pid_t child = StartTool(words, log, ends[1]);
    ASSERT_GT(child, 0);
    close(ends[1]);
    char bytes[10];
    EXPECT_EQ(read(ends[0], bytes, sizeof bytes), 10);
    close(ends[0]);
    const int raw = wait(child);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGPIPE) << raw << ": " << ReadFile(log);
    EXPECT_TRUE(DirectoryEmpty());
  }
  {
    SCOPED_TRACE("files of at most 4 blocks, SIGXFSZ at its default");
    std::vector<std::string> words = {"/bin/sh", "-c", "ulimit -f 4; exec \"$0\" \"$@\"",
                                      LATHORA_SNAPSHOT};
    words.insert(words.end(), gif.begin(), gif.end());
    const int raw = wait(StartTool(words, log));
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ) << raw << ": " << ReadFile(log);
    EXPECT_TRUE(DirectoryEmpty());
  }
  {
    SCOPED_TRACE("SIGHUP under nohup");
    std::vector<std::string> words = {"/usr/bin/nohup", LATHORA_SNAPSHOT, "--size", "800", "600"};
    words.insert(words.end(), gif.begin(), gif.end());
    const pid_t child = StartTool(words, log);
    ASSERT_GT(child, 0);
    int raw = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &raw, WNOHANG)) == 0 &&
           PendingTemporaries(scratch_.Path()).empty()) {
      usleep(200);
    }
    if (ended == 0) {
      kill(child, SIGHUP);
      raw = wait(child);
    }
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw << ": " << ReadFile(log);
    EXPECT_TRUE(PendingTemporaries(scratch_.Path()).empty());
    const std::string written = ReadFile(Path("g.gif"));
    EXPECT_EQ(written.substr(0, 6), "GIF89a");
    EXPECT_EQ(written.back(), ';');  // the GIF's trailer: the last frame is in
  }
  fs::remove(log);
}

// Any name the system takes works, up to the longest; one byte more is refused with its reason.
TEST_F(RenderSnapshotTool, LongestFileNamesAreWritten) {
  const std::string longest(255, 'n');
  ToolRun run = Snapshot("--png " + Path(longest.c_str()) + " --obj " +
                         Path((longest.substr(4) + ".obj").c_str()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(scratch_.Path() / longest));
  EXPECT_TRUE(fs::exists(scratch_.Path() / (longest.substr(4) + ".obj")));
  fs::remove_all(scratch_.Path());
  fs::create_directories(scratch_.Path());

  // Refused before anything is written, also when another output could be written.
  run = Snapshot("--png " + Path("f.png") + " --obj " + Path((longest + "n").c_str()));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--obj: cannot write"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("File name too long"), std::string::npos) << run.err;
  EXPECT_TRUE(DirectoryEmpty());
}

TEST_F(RenderSnapshotTool, UnwritableTargetsExitWithTwoAndLeaveNothingBehind) {
  fs::create_directory(scratch_.Path() / "taken");
  struct Case {
    std::string arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--png " + Path("missing/f.png"), "--png: cannot write"},
      // The temporary file can be made, the target cannot be replaced by it.
      {"--indices " + Path("f.pgm") + " --obj " + Path("taken"), "--obj: cannot write"},
      {"--png " + Path("f.png") + " --gif " + Path("taken") + " --sequence spin",
       "--gif: cannot write"},
      {"--stl " + Path("missing/s.stl"), "--stl: cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = Snapshot(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_empty(scratch_.Path() / "taken"));
  }
}

// A write that fails once the file is open (a full disk; here a file-size limit) names the flag,
// the file and the system's reason, exits with the status of every unwritable file, and leaves
// no file, for every output.
TEST_F(RenderSnapshotTool, AWriteThatFailsAfterOpeningLeavesNoFileAndSaysWhy) {
  const struct {
    const char* flag;
    const char* name;
    const char* more;
  } cases[] = {{"--png", "f.png", ""},           {"--indices", "f.pgm", ""},
               {"--obj", "f.obj", ""},           {"--stl", "f.stl", ""},
               {"--gif", "f.gif", "--sequence"}, {"--gif", "g.gif", "--sequence"}};
  const char* sequences[] = {"reveal", "spin"};
  int gifs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    std::vector<std::string> words = {LATHORA_SNAPSHOT, c.flag, Path(c.name)};
    if (*c.more != '\0') {
      words.push_back(c.more);
      words.push_back(sequences[gifs++]);
    }
    const ToolRun run = RunWithFileSizeLimit(1000, [&words] {
      std::vector<char*> argv;
      for (std::string& word : words) {
        argv.push_back(word.data());
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      return 127;
    });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "lathora-snapshot: " + std::string(c.flag) + ": cannot write '" +
                           Path(c.name) + "': File too large\n");
    EXPECT_TRUE(DirectoryEmpty());
  }
}

// The animation and the solid come out beside the frame, all renamed into place together; the
// files' contents are checked against the viewer by the export tests.
TEST_F(RenderSnapshotTool, GifAndStlAreWrittenBesideTheFrame) {
  const ToolRun run = Snapshot("--profile 1 --approximation 2 --cylinders 5 --sectors 6 --png " +
                               Path("p.png") + " --gif " + Path("g.gif") +
                               " --sequence growth --stl " + Path("s.stl"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "no progress is shown when stderr is no terminal";
  const std::string gif = ReadFile(scratch_.Path() / "g.gif");
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.back(), ';') << "the GIF's trailer";
  const std::string stl = ReadFile(scratch_.Path() / "s.stl");
  ASSERT_GE(stl.size(), 84u);
  std::uint32_t triangles = 0;
  std::memcpy(&triangles, stl.data() + 80, 4);
  EXPECT_GT(triangles, 0u);
  EXPECT_EQ(stl.size(), 84 + 50 * std::size_t{triangles});
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"g.gif", "p.png", "s.stl"}));
}

// --cut-away opens the pictures and the animation of a washer and of shells, and the solid for
// a printer and the mesh come out whole, byte for byte.
TEST_F(RenderSnapshotTool, TheCutAwayOpensThePicturesAndLeavesTheSolidWhole) {
  const std::string states[] = {
      "--function '1 + sqrt(x)' --inner 1 --from 0 --to 4 --rot 20 300 10",
      "--function 'x(3 - x)' --from 0.5 --to 3 --axis y --cylinders 4",
  };
  for (const std::string& state : states) {
    SCOPED_TRACE(state);
    for (const char* cut : {"", " --cut-away"}) {
      const std::string prefix = *cut == 0 ? "whole" : "cut";
      const ToolRun run = Snapshot(state + cut + " --indices " + Path((prefix + ".pgm").c_str()) +
                                   " --gif " + Path((prefix + ".gif").c_str()) +
                                   " --sequence reveal --stl " + Path((prefix + ".stl").c_str()) +
                                   " --obj " + Path((prefix + ".obj").c_str()));
      ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_NE(ReadFile(Path("cut.pgm")), ReadFile(Path("whole.pgm")));
    EXPECT_NE(ReadFile(Path("cut.gif")), ReadFile(Path("whole.gif")));
    EXPECT_EQ(ReadFile(Path("cut.stl")), ReadFile(Path("whole.stl")));
    EXPECT_EQ(ReadFile(Path("cut.obj")), ReadFile(Path("whole.obj")));
  }
}

// A typed profile draws as the viewer draws it: twins of the built-in profiles give their
// frames where the continuation beyond the ends agrees, and scaling to fit divides by the
// largest value.
TEST_F(RenderSnapshotTool, TypedProfilesDrawAsTheViewerDrawsThem) {
  struct Case {
    std::string typed;
    std::string same;
  };
  // A typed region opens with its axes numbered, a built-in profile without them.
  const Case cases[] = {
      {"--function 'abs(x)' --rot 30 40 20 --no-axis-numbers", "--profile 0 --rot 30 40 20"},
      {"--function 'x^2' --draw-mode 2", "--profile 1 --draw-mode 2 --axis-numbers"},
      {"--function 'abs(x)' --rot 30 40 20", "--profile 0 --rot 30 40 20 --axis-numbers"},
      // Scaled to fit, the picture is the same; its numbers are the values as typed.
      {"--function=-x --scale-to-fit --approximation 1 --no-axis-numbers",
       "--function '-x' --approximation 1 --no-axis-numbers"},
      {"--function '2*x' --scale-to-fit --draw-mode 1 --no-axis-numbers",
       "--function 'x' --draw-mode 1 --no-axis-numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ToolRun run = Snapshot(c.typed + " --indices " + Path("typed.pgm"));
    ASSERT_EQ(run.status, 0) << run.err;
    run = Snapshot(c.same + " --indices " + Path("same.pgm"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("typed.pgm")), ReadFile(Path("same.pgm")));
  }
  // And not merely the start frame.
  ASSERT_EQ(Snapshot("--indices " + Path("start.pgm")).status, 0);
  EXPECT_NE(ReadFile(Path("start.pgm")), ReadFile(Path("same.pgm")));
}

// --size draws the frame at that size: the start frame's picture scaled, written as it is drawn;
// at the start size the very frame the window presents; the animation at that size too.
TEST_F(RenderSnapshotTool, SizeWritesThePictureAtThatSize) {
  const auto indices = [](const std::string& file) {
    std::istringstream in(file);
    std::string magic;
    render_test::Indices frame;
    int maxval = 0;
    in >> magic >> frame.width >> frame.height >> maxval;
    in.get();
    const std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    frame.pixels.assign(rest.begin(), rest.end());
    return frame;
  };
  for (const char* state : {"--rot 30 40 20", "--profile 2 --draw-mode 1", "--draw-mode 2"}) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Snapshot(std::string(state) + " --indices " + Path("start.pgm")).status, 0);
    const ToolRun run =
        Snapshot(std::string(state) + " --size 1200 900 --indices " + Path("large.pgm"));
    ASSERT_EQ(run.status, 0) << run.err;
    const render_test::Indices start = indices(ReadFile(Path("start.pgm")));
    const render_test::Indices large = indices(ReadFile(Path("large.pgm")));
    ASSERT_EQ(large.width, 1200);
    ASSERT_EQ(large.height, 900);
    ASSERT_EQ(large.pixels.size(), std::size_t{1200} * 900);
    EXPECT_EQ(render_test::SilhouetteMismatch(large, start, 3, 0, 0, backgroundColour), "");

    ASSERT_EQ(Snapshot(std::string(state) + " --size 400 300 --indices " + Path("sized.pgm")).status,
              0);
    EXPECT_EQ(ReadFile(Path("sized.pgm")), ReadFile(Path("start.pgm")));
  }

  ASSERT_EQ(Snapshot("--cylinders 3 --size 200 150 --gif " + Path("g.gif") + " --sequence growth")
                .status,
            0);
  const std::string gif = ReadFile(Path("g.gif"));
  ASSERT_GE(gif.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8, 200);
  EXPECT_EQ(static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8, 150);
}

TEST_F(RenderSnapshotTool, HelpExplainsEveryFlag) {
  // Arguments are taken in order: what follows --help is not looked at.
  for (const char* arguments : {"--help", "--help --profile 9 --frobnicate"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Snapshot(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* flag :
         {"--profile 0..3", "--approximation 0..2", "--draw-mode 0..2", "--cylinders 1..99",
          "--sectors 3..99", "--rot X Y Z", "--brightness 0..63", "--revealed 1..sectors",
          "--automatic", "--function EXPR", "--scale-to-fit", "--indices FILE.pgm",
          "--png FILE.png", "--obj FILE.obj", "--gif FILE.gif", "--sequence spin|growth|reveal",
          "--stl FILE.stl", "--size W H", "each 48..4000",
          "exits with status 2 and writes no file"}) {
      EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
    EXPECT_TRUE(DirectoryEmpty());
  }
}

}  // namespace

// --length and --keep-axes reach the solid: upright, the solid's length lies along z from 0;
// with the viewer's axes it lies along x, centred on 0.
TEST_F(RenderSnapshotTool, TheSolidTakesTheLengthAndTheAxesAskedFor) {
  struct Extent {
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};
  };
  const auto extentOf = [](const std::string& stl) {
    Extent extent;
    std::uint32_t count = 0;
    std::memcpy(&count, stl.data() + 80, sizeof count);
    for (std::uint32_t t = 0; t < count; ++t) {
      for (int corner = 0; corner < 3; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
          float value = 0.0f;
          std::memcpy(&value, stl.data() + 84 + 50 * t + 12 * (corner + 1) + 4 * axis,
                      sizeof value);
          extent.low[axis] = std::min(extent.low[axis], value);
          extent.high[axis] = std::max(extent.high[axis], value);
        }
      }
    }
    return extent;
  };
  ASSERT_EQ(Snapshot("--profile 2 --stl " + Path("up.stl") + " --length 40").status, 0);
  const Extent upright = extentOf(ReadFile(Path("up.stl")));
  EXPECT_NEAR(upright.low[2], 0.0f, 1e-4f);
  EXPECT_NEAR(upright.high[2], 40.0f, 1e-3f);

  ASSERT_EQ(Snapshot("--profile 2 --stl " + Path("kept.stl") + " --keep-axes").status, 0);
  const Extent kept = extentOf(ReadFile(Path("kept.stl")));
  EXPECT_NEAR(kept.low[0], -40.0f, 1e-3f);
  EXPECT_NEAR(kept.high[0], 40.0f, 1e-3f);
}

// The caption's strip stands under a picture of any size, as tall as a twentieth of its width.
TEST_F(RenderSnapshotTool, TheCaptionStandsUnderAPictureOfAnySize) {
  const auto pngSize = [](const std::string& png) {
    // The IHDR chunk's width and height, big-endian, follow the signature and the chunk's head.
    const auto word = [&png](std::size_t at) {
      return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 |
                              static_cast<unsigned char>(png[at + 1]) << 16 |
                              static_cast<unsigned char>(png[at + 2]) << 8 |
                              static_cast<unsigned char>(png[at + 3]));
    };
    return std::make_pair(word(16), word(20));
  };
  ASSERT_EQ(Snapshot("--size 800 600 --caption --png " + Path("c.png")).status, 0);
  EXPECT_EQ(pngSize(ReadFile(Path("c.png"))), std::make_pair(800, 640));
  ASSERT_EQ(Snapshot("--caption --png " + Path("s.png")).status, 0);
  EXPECT_EQ(pngSize(ReadFile(Path("s.png"))), std::make_pair(400, 320));
}
