// The viewer's command line, as WinMain receives it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One command line and the result expected from it. An empty status means the viewer starts, and
// only then are zoom and size compared; the 1 and {} in the rows with a status are never checked.
struct Case {
  const char* name;
  const char* commandLine;
  std::optional<int> status;  // nothing: the viewer starts
  int zoom;                   // when it starts
  std::vector<int> size;      // when it starts
  const char* output;         // the start of what it prints on stdout
  const char* error;          // what it prints on stderr
};

TEST(ViewerCommandLine, StartsStopsOrRefusesWithOneLine) {
  // Whichever of --zoom and --size comes later wins and clears the other: after "--zoom 2 --size
  // 800 600" zoom is back at 0, and after the reverse order size is empty.
  const Case cases[] = {
      {"nothing", "", std::nullopt, 0, {}, "", ""},
      {"zoom", "--zoom 3", std::nullopt, 3, {}, "", ""},
      {"zoom with =", "--zoom=4", std::nullopt, 4, {}, "", ""},
      {"the last zoom counts", "--zoom 2 --zoom 1", std::nullopt, 1, {}, "", ""},
      {"size", "--size 1024 768", std::nullopt, 0, {1024, 768}, "", ""},
      {"the later of size and zoom counts", "--zoom 2 --size 800 600", std::nullopt, 0,
       {800, 600}, "", ""},
      {"the later of zoom and size counts", "--size 800 600 --zoom 2", std::nullopt, 2, {}, "",
       ""},
      {"size too small", "--size 47 300", 2, 1, {}, "",
       "lathora: --size: must be a whole number in 48..4000, not '47'\n"},
      {"size with one number", "--size 800", 2, 1, {}, "", "lathora: --size: 2 required 48..4000 missing\n"},
      {"help", "--help", 0, 1, {}, "Shows a surface of revolution", ""},
      {"version", "--version", 0, 1, {}, "lathora " LATHORA_TEST_VERSION "\n", ""},
      {"zoom too large", "--zoom 5", 2, 1, {}, "",
       "lathora: --zoom: must be a whole number in 1..4, not '5'\n"},
      {"zoom in another base", "--zoom 0x2", 2, 1, {}, "",
       "lathora: --zoom: must be a whole number in 1..4, not '0x2'\n"},
      {"zoom without a value", "--zoom", 2, 1, {}, "", "lathora: --zoom: 1 required N missing\n"},
      {"zoom followed by a flag", "--zoom --help", 2, 1, {}, "",
       "lathora: --zoom: needs a value in 1..4\n"},
      {"unknown flag", "--fullscreen", 2, 1, {}, "",
       "lathora: The following argument was not expected: --fullscreen\n"},
      {"a file name", "\"my solid.obj\"", 2, 1, {}, "",
       "lathora: The following argument was not expected: my solid.obj\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerOptions options;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both captures are ended before the first expectation, so that a failure report reaches the
    // real stdout and does not end up in the text under test.
    const std::optional<int> status = ReadCommandLine(c.commandLine, &options);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    if (!status) {
      EXPECT_EQ(options.zoom, c.zoom);
      EXPECT_EQ(options.size, c.size);
    }
    // Only as many characters as the row gives are compared, so the help text may go on after its
    // first words. An empty row matches anything here, which is why the next check requires that
    // nothing was printed.
    EXPECT_EQ(output.substr(0, std::string(c.output).size()), c.output);
    EXPECT_EQ(output.empty(), std::string(c.output).empty());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
