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
#include <iterator>
#include <optional>
#include <string>

#include "export/CsvFile.h"
#include "export/PngFile.h"
#include "drawing/ConvergencePlot.h"
#include "measure/Ledger.h"
#include "measure/PieceTerm.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Profiles.h"
#include "settings/ViewSettings.h"
#include "cli/ApproximationFlags.h"
#include "cli/Arguments.h"
#include "cli/ErrorLine.h"
#include "cli/OutputFiles.h"
#include "cli/TypedProfileFlags.h"
#include "cli/TypicalPieceFlag.h"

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
  std::string typicalPiece;
};

void DescribeArguments(CLI::App* app, Options* o) {
  app->description(
      "Measures the solid of revolution as the viewer approximates it: the exact volume and\n"
      "side area, and for each approximation the volume and the area (sides and step rings)\n"
      "with their errors, for circular sections and for the drawn polygon sections. Prints\n"
      "the table; writes the ledger and the convergence plot when asked. Settings not given\n"
      "keep the viewer's start values.\n");
  app->footer(
      "FILE may be - for standard output, for one of the outputs; the table is then not\n"
      "printed.\n"
      "Bad input (a value out of range or malformed, a missing value, an unknown flag, a plot\n"
      "that is neither .svg nor .png, an unwritable file) exits with status 2 and writes no file.\n"
      "Ctrl+C, SIGTERM or SIGHUP while the files are written ends the run with status 128 +\n"
      "the signal and writes no file.");
  app->get_formatter()->column_width(26);
  cli::AddHelpFlag(app);

  CLI::Option* profile = cli::AddProfileFlag(app, &o->profile);
  cli::AddTypedProfileFlags(app, profile, &o->typed);
  cli::AddApproximationFlags(app, &o->approximation, ": the one of the\nledger  (default 0)");
  cli::AddWhole(app, "--cylinders", &o->cylinders, kCylindersMin, kCylindersMax,
                "cylinders along the x axis  (default 10)");
  cli::AddWhole(app, "--sectors", &o->sectors, kSectorsMin, kSectorsMax,
                "sectors around the axis: corners of the drawn\nsections  (default 7)");
  cli::AddTypicalPieceFlag(app, &o->typicalPiece,
                           "after the table, the term of the piece whose slice\n"
                           "holds X with the sum up to it, as View > Typical Piece\n"
                           "writes it (X within the interval)");
  cli::AddFile(app, "--ledger", &o->ledger, "FILE.csv",
               "the state measured, then one row per cylinder of the\n"
               "approximation: interval, radius rule, radii, volume term,\n"
               "running sum, side and step area terms, running area; then\n"
               "the totals and the exact volume and area (about the y\n"
               "axis: per shell, with the book's term; then the surfaces)");
  cli::AddFile(app, "--plot", &o->plot, "FILE.svg|.png",
               "relative error of volume and area against 1..99\n"
               "cylinders, log-log, one line per approximation; SVG\n"
               "on standard output");
}

void Apply(const Options& o) {
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(o.profile);
  s.approximation = static_cast<std::int16_t>(o.approximation);
  s.cylinders = static_cast<std::int16_t>(o.cylinders);
  s.targetCylinders = s.cylinders;
  s.sectors = static_cast<std::int16_t>(o.sectors);
  s.revealedSectors = s.sectors;
  s.typicalPiece = o.typicalPiece.empty() ? 0 : 1;
  s.typicalPieceX = cli::TypicalPieceX(o.typicalPiece);
}

// The typical piece's line after the table, where one was asked for.
std::string TypicalPieceLine() {
  return viewSettings.typicalPiece != 0 ? "\n" + measure::TypicalPieceText() + "\n" : "";
}

int Fail(int status, const std::string& message) {
  return cli::Fail("lathora-measure", status, message);
}

}  // namespace

bool WriteConvergencePlot(std::FILE* file, const measure::ConvergenceSeries& series,
                          drawing::PlotFormat format, std::string* error) {
  if (format == drawing::PlotFormat::Svg) {
    std::string svg;
    if (!drawing::DrawConvergenceSvg(series, &svg, error)) {
      return false;
    }
    std::fwrite(svg.data(), 1, svg.size(), file);
    return true;
  }
  drawing::PlotPixels pixels;
  return drawing::DrawConvergencePixels(series, &pixels, error) &&
         WriteColourPng(file,
                        ColourPicture{pixels.width, pixels.height, PngChannels::Rgb, pixels.rgb},
                        PngCompression::Fast, error);
}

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
    if (!cli::CheckTypedProfileFlags(app, options.typed, &typed, &error) ||
        !cli::CheckTypicalPieceFlag(app, options.typicalPiece, typed, &error)) {
      return Fail(kBadInput, error);
    }
  }
  drawing::PlotFormat format = drawing::PlotFormat::Svg;
  // Standard output has no extension to tell the format by; it takes the default, SVG.
  if (!options.plot.empty() && options.plot != "-" &&
      !drawing::PlotFormatOf(options.plot, &format)) {
    return Fail(kBadInput, "--plot: must name a .svg or .png file, not '" + options.plot + "'");
  }
  if (!options.plot.empty() && options.typed.axis == "y") {
    return Fail(kBadInput, "--plot: the convergence plot is drawn about the x axis only");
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
  if (RegionAxis() == RevolutionAxis::kY) {
    const measure::ShellTable shells = measure::MeasureCurrentShells();
    if (std::FILE* file = outputs.File("--ledger")) {
      WriteCsv(file, measure::ShellLedgerRows(shells, ProfileLabel(viewSettings.profile)));
    }
    if (!outputs.Commit(&error)) {
      return Fail(kBadInput, error);
    }
    if (!outputs.WritesToStandardOutput()) {
      std::fputs((measure::FormatShellTable(shells) + TypicalPieceLine()).c_str(), cli::Output());
    }
    return 0;
  }
  const measure::MeasureTable table = measure::MeasureCurrentState();
  if (std::FILE* file = outputs.File("--ledger")) {
    WriteCsv(file, measure::LedgerRows(measure::BuildLedger(table)));
  }
  if (std::FILE* file = outputs.File("--plot");
      file != nullptr &&
      !WriteConvergencePlot(file, measure::ComputeConvergence(table.profile, table.sectors), format,
                            &error)) {
    return Fail(kFailure, error);
  }
  // A short write shows as the error of the file's Commit.
  if (!outputs.Commit(&error)) {
    return Fail(kBadInput, error);
  }
  if (!outputs.WritesToStandardOutput()) {
    std::fputs((measure::FormatTable(table) + TypicalPieceLine()).c_str(), cli::Output());
  }
  return 0;
}
