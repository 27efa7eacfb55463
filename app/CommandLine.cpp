#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/ErrorLine.h"
#include "resources/ProgramVersion.h"
#include "settings/ViewSettings.h"

namespace {

constexpr int kBadInput = 2;

}  // namespace

// The viewer reads its arguments as the command-line tools do (cli/): in order, the first
// bad one or --help deciding, an error in one printable line.
std::optional<int> ReadCommandLine(const char* commandLine, ViewerOptions* options) {
  CLI::App app(std::string(), "lathora");
  app.description(
      "Shows a surface of revolution: a profile y = f(x) on [-1, 1] turned about the x axis,\n"
      "built from cylinders and sectors and drawn by the viewer's own renderer. Drag with the\n"
      "left mouse button, or use the arrow keys, Page Up and Page Down, to turn it; Space starts\n"
      "and stops the spin; Options > Parameters... sets everything else.\n");
  app.footer(
      "An unknown argument or a bad value exits with status 2. The viewer reads no files and no\n"
      "configuration, and stores nothing.");
  app.get_formatter()->column_width(20);
  cli::AddHelpFlag(&app);
  app.add_flag_callback(
         "--version", [] { throw CLI::CallForVersion(); }, "the version")
      ->disable_flag_override()
      ->trigger_on_parse();
  // Each of --zoom and --size sets one way to start; the later one on the line wins.
  cli::AddWhole(&app, "--zoom", &options->zoom, kMinZoom, kMaxZoom,
                "show each pixel of the " + std::to_string(kMainWidth) + " x " +
                    std::to_string(kMainHeight) + " picture as an N x N block\n"
                "(View > Enlarged Pixels; View > Zoom changes the size later)")
      ->type_name("N")
      ->option_text("N")
      ->each([options](const std::string&) { options->size.clear(); });
  cli::AddPictureSize(&app, &options->size,
                      "\n(default 400 300; the window's picture, drawn sharp at that size)")
      ->each([options](const std::string&) { options->zoom = 0; });
  try {
    app.parse(std::string(commandLine != nullptr ? commandLine : ""), false);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("lathora %s\n", resource::kProgramVersion);
    return 0;
  } catch (const CLI::ParseError& e) {
    return cli::Fail("lathora", kBadInput, e.what());
  }
  return std::nullopt;
}
