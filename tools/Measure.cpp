// lathora-measure: the numbers behind the picture for any state. Prints the table of exact and
// approximated volumes and areas, writes the ledger of the chosen approximation (CSV) and draws
// the convergence plot over 1..99 cylinders (SVG or PNG). It needs no window: the settings are
// set from the flags and measured as the viewer's Measures window measures them.
//
// Every argument is checked before anything is measured or written. Each output goes to a
// temporary file beside its target and is renamed into place only when every output has been
// written in full, so a failed run leaves no file behind. Bad input exits with status 2.
#include "tools/Measure.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "measure/Convergence.h"
#include "measure/Ledger.h"
#include "measure/Table.h"
#include "settings/ViewSettings.h"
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
  int cylinders = 10;
  int sectors = 7;
  std::string ledger;
  std::string plot;
};

void DescribeArguments(CLI::App* app, Options* o) {
  app->description(
      "Measures the solid of revolution as the viewer approximates it: the exact volume and\n"
      "side area, and for each approximation the volume and the area (sides and step rings)\n"
      "with their errors, for circular sections and for the drawn polygon sections. Prints\n"
      "the table; writes the ledger and the convergence plot when asked. Settings not given\n"
      "keep the viewer's start values.\n");
  app->footer(
      "Bad input (a value out of range or malformed, a missing value, an unknown flag, a plot\n"
      "that is neither .svg nor .png, an unwritable file) exits with status 2 and writes no file.");
  app->get_formatter()->column_width(26);
  cli::AddHelpFlag(app);

  CLI::Option* profile = cli::AddWhole(app, "--profile", &o->profile, 0, 3,
                                       "0 \"y = | x |\", 1 \"y = x^2\", 2 \"y = SQRT(1-x^2)\",\n"
                                       "3 \"y = SQRT( | x | )\"  (default 0)");
  cli::AddTypedProfileFlags(app, profile, &o->typed);
  cli::AddWhole(app, "--approximation", &o->approximation, 0, 2,
                "0 \"Frustums\", 1 \"Centered\", 2 \"Minimum\": the one of the\n"
                "ledger  (default 0)");
  cli::AddWhole(app, "--cylinders", &o->cylinders, 1, 99,
                "cylinders along the x axis  (default 10)");
  cli::AddWhole(app, "--sectors", &o->sectors, 3, 99,
                "sectors around the axis: corners of the drawn\nsections  (default 7)");
  cli::AddFile(app, "--ledger", &o->ledger, "FILE.csv",
               "the state measured, then one row per cylinder of the\n"
               "approximation: interval, radius rule, radii, volume term,\n"
               "running sum; then the total and the exact volume");
  cli::AddFile(app, "--plot", &o->plot, "FILE.svg|.png",
               "relative error of volume and area against 1..99\n"
               "cylinders, log-log, one line per approximation");
}

void Apply(const Options& o) {
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(o.profile);
  s.approximation = static_cast<std::int16_t>(o.approximation);
  s.cylinders = static_cast<std::int16_t>(o.cylinders);
  s.targetCylinders = s.cylinders;
  s.sectors = static_cast<std::int16_t>(o.sectors);
  s.revealedSectors = s.sectors;
}

int Fail(int status, const std::string& message) {
  return cli::Fail("lathora-measure", status, message);
}

bool Write(std::FILE* file, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

int RunMeasure(int argc, char** argv) {
  Options options;
  std::optional<TypedProfile> typed;
  std::string error;
  {
    CLI::App app(std::string(), "lathora-measure");
    DescribeArguments(&app, &options);
    if (const std::optional<int> status = cli::Parse(&app, argc, argv)) {
      return *status;
    }
    if (!cli::CheckTypedProfileFlags(app, options.typed, &typed, &error)) {
      return Fail(kBadInput, error);
    }
  }
  measure::PlotFormat format = measure::PlotFormat::Svg;
  if (!options.plot.empty() && !measure::PlotFormatOf(options.plot, &format)) {
    return Fail(kBadInput, "--plot: must name a .svg or .png file, not '" + options.plot + "'");
  }

  // Every target must take a file before anything is measured.
  cli::OutputFiles outputs;
  outputs.Add("--ledger", options.ledger);
  outputs.Add("--plot", options.plot);
  if (!outputs.Open(&error)) {
    return Fail(kBadInput, error);
  }

  Apply(options);
  cli::SelectTypedProfile(&typed);
  const measure::MeasureTable table = measure::MeasureCurrentState();
  if (std::FILE* file = outputs.File("--ledger")) {
    const measure::Ledger ledger =
        measure::BuildLedger(table);
    Write(file, measure::LedgerCsv(ledger));
  }
  if (std::FILE* file = outputs.File("--plot")) {
    std::string bytes;
    if (!measure::DrawConvergencePlot(measure::ComputeConvergence(table.profile, table.sectors),
                                      format, &bytes, &error)) {
      return Fail(kFailure, error);
    }
    Write(file, bytes);
  }
  // A short write shows as the error of the file's Commit.
  if (!outputs.Commit(&error)) {
    return Fail(kBadInput, error);
  }
  std::fputs(measure::FormatTable(table).c_str(), cli::Output());
  return 0;
}
