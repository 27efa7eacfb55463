// lathora-measure run in-process: a good run prints the table the measure library gives for the
// state and writes the ledger and the plot it draws; a bad run exits with status 2, says what is
// wrong in one line and leaves no file.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/CsvFile.h"
#include "drawing/ConvergencePlot.h"
#include "measure/Ledger.h"
#include "measure/Table.h"
#include "settings/ViewSettings.h"
#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"
#include "tools/Measure.h"

namespace {

namespace fs = std::filesystem;

class MeasureTool : public ::testing::Test {
 protected:
  // The arguments split at spaces, as a shell would split these.
  static ToolRun Measure(const std::string& arguments) {
    std::vector<std::string> words = {"lathora-measure"};
    std::istringstream split(arguments);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    ToolRun run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.status = RunMeasure(static_cast<int>(words.size()), argv.data());
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
  }

  std::string Path(const char* name) const { return (scratch_.Path() / name).string(); }

  ScratchFolder scratch_{"lathora-measure-test"};
};

TEST_F(MeasureTool, PrintsTheTableAndWritesLedgerAndPlot) {
  const ToolRun run = Measure("--profile 1 --approximation 2 --cylinders 24 --sectors 8 --ledger " +
                              Path("l.csv") + " --plot " + Path("p.png"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  viewSettings.profile = 1;
  viewSettings.approximation = 2;
  viewSettings.cylinders = 24;
  viewSettings.sectors = 8;
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_EQ(run.out, measure::FormatTable(table));
  EXPECT_EQ(ReadFile(Path("l.csv")),
            CsvText(measure::LedgerRows(measure::BuildLedger(table))));
  drawing::PlotPixels plot;
  std::string error;
  ASSERT_TRUE(drawing::DrawConvergencePixels(measure::ComputeConvergence(1, 8), &plot, &error));
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&png, Path("p.png").c_str()), 0) << png.message;
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  ASSERT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0) << png.message;
  EXPECT_EQ(static_cast<int>(png.width), plot.width);
  EXPECT_EQ(static_cast<int>(png.height), plot.height);
  EXPECT_TRUE(pixels == plot.rgb);
}

// --sum names any rule: the table and the ledger of that one, the dialog's three by name too.
TEST_F(MeasureTool, ASumByItsName) {
  for (const auto& [name, approximation] :
       {std::pair{"midpoint", kMidpointSum}, {"upper", kUpperSum}, {"centered", kCenteredApproximation}}) {
    const ToolRun run = Measure(std::string("--function sin(pi*x) --from 0 --to 1 --cylinders 3 --sum ") +
                                name + " --ledger -");
    ASSERT_EQ(run.status, 0) << run.err;
    viewSettings.approximation = approximation;
    viewSettings.cylinders = 3;
    EXPECT_EQ(run.out, CsvText(measure::LedgerRows(measure::BuildLedger(measure::MeasureCurrentState()))))
        << name;
  }
}

// The typical piece's term closes the table, as the caption writes it.
TEST_F(MeasureTool, TheTypicalPiecesTermClosesTheTable) {
  const ToolRun run = Measure("--function 2 --inner sqrt(2) --from 0 --to 4 --sum midpoint "
                              "--typical-piece 1");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string term =
      "\nPiece 3 of 10: \u03c0 (R\u00b2 - r\u00b2) dx = \u03c0 (2.00\u00b2 - 1.41\u00b2) 0.400 = "
      "2.51, \u03a3 1..3 = 7.54\n";
  ASSERT_GE(run.out.size(), term.size());
  EXPECT_EQ(run.out.substr(run.out.size() - term.size()), term);
}

TEST_F(MeasureTool, TheStartValuesWithoutArguments) {
  const ToolRun run = Measure("");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("y = | x |; Frustums, 10 cylinders, 7 sectors\n", 0), 0u) << run.out;
}

// A typed profile is measured with the rules of the dialog: the table of the profile as the
// viewer measures it, named as typed.
TEST_F(MeasureTool, MeasuresATypedProfile) {
  const ToolRun run = Measure("--function 2*x^2 --scale-to-fit --cylinders 12");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("y = 2*x^2 (scaled to fit); Frustums, 12 cylinders, 7 sectors\n", 0), 0u)
      << run.out;
  // Scaled by 2, it is the built-in x^2.
  const ToolRun builtIn = Measure("--profile 1 --cylinders 12");
  ASSERT_EQ(builtIn.status, 0) << builtIn.err;
  const auto rows = [](const std::string& table) { return table.substr(table.find('\n')); };
  EXPECT_EQ(rows(run.out), rows(builtIn.out));
}

// The textbook's regions: y = sqrt(x) on [0, 4] revolves into 8 pi and pi / 6 (17^1.5 - 1) of
// side; y = x over y = x^2 on [0, 1] into 2 pi / 15.
TEST_F(MeasureTool, MeasuresARegionInItsOwnUnits) {
  // The row of the exact values, whatever the widths of the columns.
  const auto exactRow = [](const std::string& table) {
    const std::size_t start = table.find("\nexact ");
    return start == std::string::npos
               ? std::string()
               : table.substr(start + 1, table.find('\n', start + 1) - start - 1);
  };
  const ToolRun disks = Measure("--function sqrt(x) --from 0 --to 4");
  EXPECT_EQ(disks.status, 0) << disks.err;
  EXPECT_EQ(disks.out.substr(0, disks.out.find('\n')),
            "y = sqrt(x) from 0 to 4; Frustums, 10 cylinders, 7 sectors");
  const std::string disksExact = exactRow(disks.out);
  EXPECT_NE(disksExact.find(" 25.1327 "), std::string::npos) << disks.out;
  EXPECT_NE(disksExact.find(" 36.1769 "), std::string::npos) << disks.out;
  EXPECT_NE(disks.out.find("\nthe exact volume: 8 pi = 25.1327\n"), std::string::npos) << disks.out;
  const ToolRun washers = Measure("--function x --inner x^2 --from 0 --to 1");
  EXPECT_EQ(washers.status, 0) << washers.err;
  EXPECT_NE(exactRow(washers.out).find(" 0.418879 "), std::string::npos) << washers.out;
}

// "The region bounded by y = x^2 and y = x": no interval given, the crossings are its ends and x
// is the outer curve, whatever order they were typed in; of three crossings two are picked.
TEST_F(MeasureTool, MeasuresARegionBoundedByItsCurves) {
  const ToolRun washers = Measure("--function x^2 --inner x");
  ASSERT_EQ(washers.status, 0) << washers.err;
  EXPECT_EQ(washers.out.rfind("y = x over y = x^2 from 0 to 1; Frustums, 10 cylinders, 7 sectors\n"
                              "f and g cross at x = 0 and x = 1; y = x is the outer curve, farther "
                              "from the axis\n"
                              "the exact volume: 2 pi / 15 = 0.418879\n",
                              0),
            0u)
      << washers.out;
  // 2 pi * integral of x (x - x^3) over [0, 1] = 2 pi (1/3 - 1/5), the region below the axis.
  const ToolRun shells = Measure("--function x^3-x --between 2,3 --axis y");
  ASSERT_EQ(shells.status, 0) << shells.err;
  EXPECT_NE(shells.out.find("\nf crosses the x axis at x = 0 and x = 1 (crossings 2 and 3 of 3)\n"
                            "exact volume 2 pi * integral of |x| h(x) dx: 0.837758 = 4 pi / 15 "),
            std::string::npos)
      << shells.out;
}

// The worked check of the shells: the region under y = x - x^2 on [0, 1] about the y axis holds
// pi / 6; the ledger has a row per shell from the axis outward whose running sum ends at the total.
TEST_F(MeasureTool, MeasuresShellsAboutTheYAxisWithTheirLedger) {
  const ToolRun run = Measure("--function x-x^2 --from 0 --to 1 --axis y --cylinders 4 --ledger " +
                              Path("l.csv"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("exact volume 2 pi * integral of |x| h(x) dx: 0.523599 = pi / 6 "),
            std::string::npos)
      << run.out;
  // The midpoint shells, 11 pi / 64, and the upper ones above the exact volume.
  EXPECT_NE(run.out.find("Midpoint      0.539961"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Upper         0.687223     +31.25 upper"), std::string::npos) << run.out;
  std::istringstream ledger(ReadFile(Path("l.csv")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(ledger, line);) {
    lines.push_back(line);
  }
  // The shells, the totals and the exact volume, then the surfaces: a blank line, their header
  // and three rows; then the curve's surface about the axis: a blank line, a header and a row.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[1], "y = x-x^2 from 0 to 1 about the y axis,y,Frustums,4,7");
  EXPECT_EQ(lines[4].rfind("1,0,0.25,0,0.25,sloped top from h(x0) to h(x1),0,0.1875,", 0), 0u)
      << lines[4];
  EXPECT_EQ(lines[7].rfind("4,0.75,1,0.75,1,", 0), 0u) << lines[7];
  // Its last two cells: the running volume and the book's trapezoid term.
  const std::string beforeBook = lines[7].substr(0, lines[7].rfind(','));
  const std::string lastRunning = beforeBook.substr(beforeBook.rfind(',') + 1);
  EXPECT_EQ(lines[8].rfind("total,,,,,,,,," + lastRunning + ",", 0), 0u) << lines[8];
  EXPECT_EQ(lines[9].rfind("exact,,,,,,,,,0.523598775598298", 0), 0u) << lines[9];
  EXPECT_EQ(lines[10], "exact in closed form,,,,,,,,,pi / 6,");
  EXPECT_EQ(lines[12], "surface,shells,exact");
  EXPECT_EQ(lines[15].rfind("whole boundary,", 0), 0u) << lines[15];
}

TEST_F(MeasureTool, HelpSaysWhatEachFlagTakes) {
  const ToolRun run = Measure("--help --cylinders 500");
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"--profile 0..3", "--function EXPR", "--inner EXPR", "--from A",
                           "--to B", "--between I,J", "--scale-to-fit", "--axis x|y",
                           "--approximation 0..2",
                           "--sum frustums|centered|minimum|left|right|midpoint|lower|upper",
                           "--cylinders 1..99", "--sectors 3..99",
                           "--ledger FILE.csv", "--plot FILE.svg|.png"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

TEST_F(MeasureTool, BadInputExitsWithTwoAndWritesNoFile) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::string ledger = Path("l.csv");
  const Case cases[] = {
      {"--profile 4", "--profile: must be a whole number in 0..3, not '4'"},
      {"--function sqrt(x)",
       "--function: has no value at x = -1: sqrt at character 1 is given numbers below 0; the "
       "curve must be finite from a to b"},
      {"--function x --profile 2", "--profile excludes --function"},
      {"--cylinders 0x10", "--cylinders: must be a whole number in 1..99, not '0x10'"},
      {"--sectors 2", "--sectors: must be a whole number in 3..99, not '2'"},
      {"--plot " + Path("p.pdf"), "--plot: must name a .svg or .png file, not '" + Path("p.pdf") + "'"},
      {"--ledger " + ledger + " --plot " + Path("missing/p.svg"),
       "--plot: cannot write '" + Path("missing/p.svg") + "': No such file or directory"},
      {"--ledger - --plot -", "--plot: standard output is already taken by --ledger"},
      {"--axis z", "--axis: must be x, y, y=K or x=H, not 'z'"},
      {"--axis y",
       "--axis: about the y axis the region must lie on one side of it; give it with --function, "
       "--from and --to"},
      {"--function x --axis y",
       "--from: about the y axis the region must lie on one side of it (a >= 0 or b <= 0), but it "
       "runs from x = -1 to x = 1"},
      {"--function x --from 0 --axis y --plot " + Path("p.svg"),
       "--plot: the convergence plot is drawn about the x axis only"},
      // The named sums by name only; the numbers stay the dialog's three.
      {"--approximation 3", "--approximation: must be a whole number in 0..2, not '3'"},
      {"--sum Left",
       "--sum: must be frustums, centered, minimum, left, right, midpoint, lower or upper, not "
       "'Left'"},
      {"--sum --cylinders 3", "--sum: needs a value: frustums, centered, minimum, left, right, midpoint, lower "
                "or upper"},
      {"--sum left --approximation 1", "--approximation excludes --sum"},
      {"--function x --from 0 --to 4 --typical-piece 4.5",
       "--typical-piece: must be a number in the interval [0, 4], not '4.5'"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Measure(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, "lathora-measure: " + c.message + "\n") << c.arguments;
    EXPECT_TRUE(fs::is_empty(scratch_.Path())) << c.arguments;
  }
  const ToolRun missing = Measure("--ledger");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("lathora-measure: --ledger", 0), 0u) << missing.err;
}

// Standard output takes the file asked for in place of the table, so that a pipe gets the file
// alone; a plot there is SVG, having no extension to tell another format by.
TEST_F(MeasureTool, StandardOutputTakesTheFileInPlaceOfTheTable) {
  const ToolRun ledger = Measure("--profile 2 --cylinders 6 --ledger -");
  ASSERT_EQ(ledger.status, 0) << ledger.err;
  viewSettings.profile = 2;
  viewSettings.cylinders = 6;
  const measure::MeasureTable table = measure::MeasureCurrentState();
  EXPECT_EQ(ledger.out, CsvText(measure::LedgerRows(measure::BuildLedger(table))));

  const ToolRun plot = Measure("--profile 2 --sectors 5 --plot - --ledger " + Path("l.csv"));
  ASSERT_EQ(plot.status, 0) << plot.err;
  // cairo numbers the glyphs of each drawing in a process anew: the bytes cannot be compared.
  EXPECT_EQ(plot.out.rfind("<?xml", 0), 0u);
  EXPECT_EQ(plot.out.substr(plot.out.size() - 7), "</svg>\n");
  EXPECT_TRUE(fs::exists(Path("l.csv")));
}

// A signal that ends the run takes the pending files with it. The run is held while it opens
// its outputs, by a FIFO that nobody reads, after the ledger's temporary file was made.
// A write that fails once the file is open (a full disk; here a file-size limit) names the flag,
// the file and the system's reason, exits with status 2 and leaves no file, for every output.
TEST_F(MeasureTool, AWriteThatFailsAfterOpeningLeavesNoFileAndSaysWhy) {
  for (const auto& [flag, name] : {std::pair{"--ledger", "l.csv"}, std::pair{"--plot", "p.svg"},
                                   std::pair{"--plot", "p.png"}}) {
    SCOPED_TRACE(name);
    const std::string arguments = std::string("--cylinders 99 ") + flag + " " + Path(name);
    const ToolRun run = RunWithFileSizeLimit(1000, [&arguments] {
      const ToolRun inside = Measure(arguments);
      std::fputs(inside.err.c_str(), stderr);
      return inside.status;
    });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "lathora-measure: " + std::string(flag) + ": cannot write '" + Path(name) +
                           "': File too large\n");
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path()));
  }
}

TEST_F(MeasureTool, SignalsLeaveNoPendingFile) {
  const fs::path fifo = scratch_.Path() / "p.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string log = scratch_.Path().string() + ".log";
  for (const int signal : kEndingSignals) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t child =
        StartTool({LATHORA_MEASURE, "--ledger", Path("l.csv"), "--plot", fifo.string()}, log);
    ASSERT_GT(child, 0);
    while (PendingTemporaries(scratch_.Path()).empty()) {
      usleep(200);
    }
    kill(child, signal);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw << ": " << ReadFile(log);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()),
              std::vector<fs::path>{fifo});
  }
  fs::remove(log);
}

}  // namespace
