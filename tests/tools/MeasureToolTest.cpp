// lathora-measure run in-process: a good run prints the table the measure library gives for the
// state and writes the ledger and the plot it draws; a bad run exits with status 2, says what is
// wrong in one line and leaves no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "measure/Convergence.h"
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
            measure::LedgerCsv(measure::BuildLedger(table)));
  std::string png;
  std::string error;
  ASSERT_TRUE(measure::DrawConvergencePlot(measure::ComputeConvergence(1, 8),
                                           measure::PlotFormat::Png, &png, &error));
  EXPECT_EQ(ReadFile(Path("p.png")), png);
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

TEST_F(MeasureTool, HelpSaysWhatEachFlagTakes) {
  const ToolRun run = Measure("--help --cylinders 500");
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"--profile 0..3", "--function EXPR", "--scale-to-fit",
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
       "--function: no value at x = -1.00; the profile must be defined from -1 to 1"},
      {"--function x --profile 2", "--profile excludes --function"},
      {"--cylinders 0x10", "--cylinders: must be a whole number in 1..99, not '0x10'"},
      {"--sectors 2", "--sectors: must be a whole number in 3..99, not '2'"},
      {"--plot " + Path("p.pdf"), "--plot: must name a .svg or .png file, not '" + Path("p.pdf") + "'"},
      {"--ledger " + ledger + " --plot " + Path("missing/p.svg"),
       "--plot: cannot write '" + Path("missing/p.svg") + "': No such file or directory"},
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

}  // namespace
