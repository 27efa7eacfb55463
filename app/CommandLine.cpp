#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr int kBadInput = 2;

// A plain decimal whole number in low..high, rewritten in canonical form for CLI11 to read:
// CLI11 alone would take leading blanks and base prefixes (010 as octal 8, 0x2).
CLI::Validator WholeNumber(int low, int high) {
  const std::string range = std::to_string(low) + ".." + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        if (text.rfind("--", 0) == 0) {
          return "needs a value in " + range;
        }
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc{} || last != end || value < low || value > high) {
          return "must be a whole number in " + range + ", not '" + text + "'";
        }
        text = std::to_string(value);
        return {};
      },
      "");
}

}  // namespace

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
  app.set_help_flag();
  app.add_flag_callback(
         "--help", [] { throw CLI::CallForHelp(); }, "this text")
      ->trigger_on_parse();
  app.add_flag_callback(
         "--version", [] { throw CLI::CallForVersion(); }, "the version")
      ->trigger_on_parse();
  const std::string range = std::to_string(kMinZoom) + ".." + std::to_string(kMaxZoom);
  app.add_option("--zoom", options->zoom,
                 "show each pixel of the 400 x 300 picture as an N x N block\n(default 1; "
                 "View > Zoom changes it later)")
      ->type_name("N")
      ->option_text("N")
      ->transform(WholeNumber(kMinZoom, kMaxZoom))
      ->trigger_on_parse();
  try {
    app.parse(std::string(commandLine != nullptr ? commandLine : ""), false);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("lathora %s\n", LATHORA_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "lathora: %s\n", e.what());
    return kBadInput;
  }
  return std::nullopt;
}
